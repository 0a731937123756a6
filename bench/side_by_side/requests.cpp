// Request counting with RECORD: every request a client sends, and every
// reply the server sends back, arrives as one intercepted datum.
#include "requests.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

// Last: it defines min and max as macros.
#include <X11/Xlibint.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#undef min
#undef max

namespace {

// OnData needs these two pointers: the resource bases to skip and the count to add to.
struct Closure {
  const unsigned long* ownBases;
  RequestCount* count;
};

// Every connection's resource ids share a base. RECORD reports that base as each datum's id_base,
// which is how the harness's own traffic is told apart.
unsigned long ResourceBase(Display* display) {
  return reinterpret_cast<struct _XDisplay*>(display)->resource_base;
}

// Traffic from the harness and from both recording connections is skipped. Server data counts only
// when its first byte marks a reply, which leaves out events and errors. Data with a null payload
// is skipped, but every datum is freed.
void OnData(XPointer closure, XRecordInterceptData* data) {
  const auto* c = reinterpret_cast<const Closure*>(closure);
  const bool own =
      data->id_base == c->ownBases[0] || data->id_base == c->ownBases[1] || data->id_base == c->ownBases[2];
  if (!own && data->data != nullptr) {
    if (data->category == XRecordFromClient) {
      ++c->count->requests;
    } else if (data->category == XRecordFromServer && data->data[0] == X_Reply) {
      ++c->count->replies;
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
  // These ranges cover every core and extension request and every reply.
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
  // XRecordAllClients also covers clients that connect after the context is made, which is how
  // programs launched later get counted.
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
  XFree(range);
  // The sync makes the context exist on the server before the other connection enables it.
  XSync(control_, False);
  // The closure is static so that its address stays valid for the callbacks after the constructor
  // returns.
  static Closure closure;
  closure = Closure{ownBases_, &count_};
  if (context_ == 0 ||
      !XRecordEnableContextAsync(data_, context_, OnData, reinterpret_cast<XPointer>(&closure))) {
    throw std::runtime_error("cannot start recording");
  }
}

// Recording is disabled and synced on the control connection before the context is freed and the
// data connection closed.
RequestCounter::~RequestCounter() {
  XRecordDisableContext(control_, context_);
  XSync(control_, False);
  XRecordFreeContext(control_, context_);
  XCloseDisplay(data_);
  XCloseDisplay(control_);
}

// The sync flushes everything queued on the control connection first. Data is then drained until
// nothing arrives for quietMs, and the count is reset, so each call returns only what came in
// since the previous one.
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

RoundTrips::RoundTrips() {
  // The file holds a single 8-byte zero, which the preloaded library maps and adds to.
  char path[] = "/tmp/flinkor-round-trips.XXXXXX";
  fd_ = mkstemp(path);
  const long long zero = 0;
  if (fd_ < 0 || pwrite(fd_, &zero, sizeof zero, 0) != sizeof zero) {
    throw std::runtime_error("cannot make the round trip counter");
  }
  path_ = path;
}

RoundTrips::~RoundTrips() {
  close(fd_);
  unlink(path_.c_str());
}

std::vector<std::string> RoundTrips::Environment() const {
  // The counter library sits next to the harness.
  char self[PATH_MAX] = "";
  // readlink does not NUL-terminate, so its length bounds the string. If the call fails, the
  // directory is empty and the library is named without a path.
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string directory(self, length > 0 ? static_cast<std::size_t>(length) : 0);
  directory = directory.substr(0, directory.rfind('/') + 1);
  return {"LD_PRELOAD=" + directory + "libround_trip_counter.so", "FLINKOR_BENCH_ROUND_TRIPS=" + path_};
}

// Only the change since the previous call is returned: totals of 40 and then 55 give 40, then 15.
// A failed read returns 0 and leaves taken_ as it was.
long long RoundTrips::Take() {
  long long total = 0;
  if (pread(fd_, &total, sizeof total, 0) != sizeof total) {
    return 0;
  }
  const long long since = total - taken_;
  taken_ = total;
  return since;
}
