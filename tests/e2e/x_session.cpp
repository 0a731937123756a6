// The tests' X connection, and waiting on it: for a condition, or for the
// screen to stop changing.
#include "x_session.h"

#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Windows come and go under the tests' feet (a message box closes, the
// program exits); a request on a vanished window must read as "nothing
// there", not end the test run as Xlib's default handler would.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

int MillisecondsUntil(Deadline deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

}  // namespace

XSession::XSession() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    throw std::runtime_error(std::string("cannot open X display \"") + XDisplayName(nullptr) + "\"");
  }
  XSetErrorHandler(IgnoreError);
  root_ = DefaultRootWindow(display_);
  screenWidth_ = DisplayWidth(display_, DefaultScreen(display_));
  screenHeight_ = DisplayHeight(display_, DefaultScreen(display_));

  int base = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display_, &base, &base, &major, &minor)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no XTest extension");
  }
  int damageErrorBase = 0;
  if (!XDamageQueryExtension(display_, &damageEventBase_, &damageErrorBase)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  // Drawing into any window shows as damage of the root window, so one
  // damage object sees every repaint the program makes.
  damage_ = XDamageCreate(display_, root_, XDamageReportNonEmpty);
  // Client list and active window changes, and windows appearing.
  XSelectInput(display_, root_, PropertyChangeMask | SubstructureNotifyMask);
  XSync(display_, False);
  lastDrawing_ = Clock::now();
}

XSession::~XSession() {
  XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

Atom XSession::Intern(const char* name) const { return XInternAtom(display_, name, False); }

void XSession::Watch(Window window) {
  XSelectInput(display_, window, PropertyChangeMask | StructureNotifyMask | FocusChangeMask);
  XFlush(display_);
}

void XSession::DrainEvents() {
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type == damageEventBase_ + XDamageNotify) {
      // Re-arms the report: the next drawing anywhere sends a new event.
      XDamageSubtract(display_, damage_, 0, 0);
      lastDrawing_ = Clock::now();
    }
  }
}

bool XSession::WaitUntil(const std::function<bool()>& condition, Deadline deadline, int extraFd) {
  for (;;) {
    DrainEvents();
    if (condition()) {
      return true;
    }
    XFlush(display_);
    if (XPending(display_) > 0) {
      continue;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {extraFd, POLLIN, 0}};
    poll(fds, extraFd >= 0 ? 2 : 1, MillisecondsUntil(deadline));
    if (extraFd >= 0 && fds[1].revents != 0) {
      // It stays readable: waiting on would spin.
      DrainEvents();
      return condition();
    }
  }
}

bool XSession::Settle(std::chrono::milliseconds quiet, Deadline deadline) {
  // Everything asked of the server so far has happened before the quiet
  // time starts counting.
  XSync(display_, False);
  const Clock::time_point start = Clock::now();
  for (;;) {
    DrainEvents();
    const Clock::time_point now = Clock::now();
    const Clock::time_point quietSince = std::max(start, lastDrawing_);
    if (now - quietSince >= quiet) {
      return true;
    }
    if (now >= deadline) {
      return false;
    }
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, MillisecondsUntil(std::min(deadline, quietSince + quiet)));
  }
}
