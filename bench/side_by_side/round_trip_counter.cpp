// Preloaded into a measured program: counts the times it waits for a reply
// from the X server, its round trips. The count goes to the 8-byte file
// named by FLINKOR_BENCH_ROUND_TRIPS, which the harness reads whenever it
// likes.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace {

long long* Counter() {
  static long long* counter = [] {
    const char* path = std::getenv("FLINKOR_BENCH_ROUND_TRIPS");
    const int fd = path != nullptr ? open(path, O_RDWR | O_CLOEXEC) : -1;
    if (fd < 0) {
      return static_cast<long long*>(nullptr);
    }
    void* shared = mmap(nullptr, sizeof(long long), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return shared == MAP_FAILED ? nullptr : static_cast<long long*>(shared);
  }();
  return counter;
}

void Count() {
  if (long long* counter = Counter()) {
    __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
  }
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Every request Xlib answers synchronously goes through _XReply, once for
// a batch (XInternAtoms) or a single request (XSync) alike; its waits on
// libxcb's xcb_wait_for_reply64 are not counted again.
extern "C" int _XReply(Display* display, void* reply, int extra, int discard) {
  static const auto next = Next<int (*)(Display*, void*, int, int)>("_XReply");
  Count();
  return next(display, reply, extra, discard);
}

// libxcb's own replies (BIG-REQUESTS, extension queries) are waited for here.
extern "C" void* xcb_wait_for_reply(xcb_connection_t* c, unsigned int request, xcb_generic_error_t** e) {
  static const auto next =
      Next<void* (*)(xcb_connection_t*, unsigned int, xcb_generic_error_t**)>("xcb_wait_for_reply");
  Count();
  return next(c, request, e);
}
