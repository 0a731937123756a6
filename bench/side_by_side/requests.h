// Counting the X requests and replies of every client but the harness,
// through the RECORD extension, and the round trips of a program that has
// round_trip_counter preloaded. Recording slows the server, so counts are
// taken in runs of their own, never while timing.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

struct RequestCount {
  long long requests = 0;
  long long replies = 0;
};

// The shared counter a preloaded round_trip_counter adds to.
class RoundTrips {
 public:
  // Throws std::runtime_error when the counter file cannot be made.
  RoundTrips();
  ~RoundTrips();
  RoundTrips(const RoundTrips&) = delete;
  RoundTrips& operator=(const RoundTrips&) = delete;
  // The environment that makes a program count into this counter.
  std::vector<std::string> Environment() const;
  // Round trips since the last call.
  long long Take();

 private:
  std::string path_;
  int fd_ = -1;
  long long taken_ = 0;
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
