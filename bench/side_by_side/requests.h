// Counting the X requests and round trips (requests answered by a reply)
// of every client but the harness, through the RECORD extension. Recording
// slows the server, so counts are taken in runs of their own, never while
// timing.
#pragma once

#include <X11/Xlib.h>

struct RequestCount {
  long long requests = 0;
  long long roundTrips = 0;
};

class RequestCounter {
 public:
  // Throws std::runtime_error when the server has no RECORD extension.
  explicit RequestCounter(Display* harness);
  ~RequestCounter();
  RequestCounter(const RequestCounter&) = delete;
  RequestCounter& operator=(const RequestCounter&) = delete;

  // Takes in everything recorded until nothing more has come for quietMs.
  RequestCount Collect(int quietMs);

 private:
  Display* control_ = nullptr;
  Display* data_ = nullptr;
  unsigned long context_ = 0;
  unsigned long ownBases_[3] = {};
  RequestCount count_;
};
