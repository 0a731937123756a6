// Request counting with RECORD: every request a client sends, and every
// reply the server sends back, arrives as one intercepted datum.
#include "requests.h"

#include <poll.h>

#include <stdexcept>

// Last: it defines min and max as macros.
#include <X11/Xlibint.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#undef min
#undef max

namespace {

struct Closure {
  const unsigned long* ownBases;
  RequestCount* count;
};

unsigned long ResourceBase(Display* display) { return reinterpret_cast<struct _XDisplay*>(display)->resource_base; }

void OnData(XPointer closure, XRecordInterceptData* data) {
  const auto* c = reinterpret_cast<const Closure*>(closure);
  const bool own = data->id_base == c->ownBases[0] || data->id_base == c->ownBases[1] ||
                   data->id_base == c->ownBases[2];
  if (!own && data->data != nullptr) {
    if (data->category == XRecordFromClient) {
      ++c->count->requests;
    } else if (data->category == XRecordFromServer && data->data[0] == X_Reply) {
      ++c->count->roundTrips;
    }
  }
  XRecordFreeData(data);
}

}  // namespace

RequestCounter::RequestCounter(Display* harness) {
  int major = 0;
  int minor = 0;
  if (!XRecordQueryVersion(harness, &major, &minor)) {
    throw std::runtime_error("the X server has no RECORD extension");
  }
  control_ = XOpenDisplay(nullptr);
  data_ = XOpenDisplay(nullptr);
  if (control_ == nullptr || data_ == nullptr) {
    throw std::runtime_error("cannot open the recording connections");
  }
  ownBases_[0] = ResourceBase(harness);
  ownBases_[1] = ResourceBase(control_);
  ownBases_[2] = ResourceBase(data_);

  XRecordRange* range = XRecordAllocRange();
  range->core_requests.first = 1;
  range->core_requests.last = 127;
  range->ext_requests.ext_major.first = 128;
  range->ext_requests.ext_major.last = 255;
  range->ext_requests.ext_minor.first = 0;
  range->ext_requests.ext_minor.last = 65535;
  range->core_replies.first = 1;
  range->core_replies.last = 127;
  range->ext_replies.ext_major.first = 128;
  range->ext_replies.ext_major.last = 255;
  range->ext_replies.ext_minor.first = 0;
  range->ext_replies.ext_minor.last = 65535;
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
  XFree(range);
  XSync(control_, False);
  static Closure closure;
  closure = Closure{ownBases_, &count_};
  if (context_ == 0 ||
      !XRecordEnableContextAsync(data_, context_, OnData, reinterpret_cast<XPointer>(&closure))) {
    throw std::runtime_error("cannot start recording");
  }
}

RequestCounter::~RequestCounter() {
  XRecordDisableContext(control_, context_);
  XSync(control_, False);
  XRecordFreeContext(control_, context_);
  XCloseDisplay(data_);
  XCloseDisplay(control_);
}

RequestCount RequestCounter::Collect(int quietMs) {
  XSync(control_, False);
  for (;;) {
    XRecordProcessReplies(data_);
    pollfd fd{ConnectionNumber(data_), POLLIN, 0};
    if (poll(&fd, 1, quietMs) <= 0) {
      break;
    }
  }
  const RequestCount taken = count_;
  count_ = RequestCount{};
  return taken;
}
