// The harness's X connection.
#include "screen.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Programs come and go; a request on a window that has just gone reads as
// "nothing there".
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

constexpr int TARGET_WIDTH = 40;
constexpr int TARGET_HEIGHT = 20;
// The part of the target's top edge that is never under the close button.
constexpr int TOP_EDGE_CHECKED = 25;

// Overlap test with exclusive far edges: a box at x 0 of width 10 and a rectangle starting at x 10
// only touch, so 0 < 20 holds but 10 < 10 fails and the result is false.
bool Intersects(const Box& a, int x, int y, int width, int height) {
  return a.x < x + width && x < a.x + a.width && a.y < y + height && y < a.y + a.height;
}

}  // namespace

// Opens the display named by the DISPLAY environment variable. The error handler goes in before
// any request, because Xlib's default handler ends the process on the first X error, such as one
// about a window that has already been destroyed.
XView::XView() {
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open the X display");
  }
  XSetErrorHandler(IgnoreError);
  root_ = DefaultRootWindow(display_);
  int base = 0;
  int major = 0;
  int minor = 0;
  int damageError = 0;
  // Both extensions are required. The display is closed here by hand because the destructor never
  // runs for an object whose constructor throws.
  if (!XTestQueryExtension(display_, &base, &base, &major, &minor) ||
      !XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
    XCloseDisplay(display_);
    throw std::runtime_error("the X server lacks XTest or DAMAGE");
  }
  // Drawing in any window shows as damage of the root window.
  damage_ = XDamageCreate(display_, root_, XDamageReportRawRectangles);
  // SubstructureNotifyMask on the root brings a MapNotify for every top-level window that is
  // mapped, which is what WaitForWindow watches for.
  XSelectInput(display_, root_, SubstructureNotifyMask);
  // The round trip makes the server hold the damage object and the event selection before the
  // constructor returns, so a program launched right after cannot map or draw unseen.
  XSync(display_, False);
}

XView::~XView() {
  XDamageDestroy(display_, damage_);
  XCloseDisplay(display_);
}

// Queued events come first. Only while the queue is empty does it wait on the connection's socket,
// in slices of at most one second, and it gives up at the deadline. An event already queued is
// returned even after the deadline. poll's result is ignored because XPending reads whatever
// arrived and the loop checks the queue again.
bool XView::NextEvent(XEvent& event, Clock::time_point deadline) {
  while (XPending(display_) == 0) {
    // The remaining time is cut to whole milliseconds, so 0.4 ms left counts as 0 and ends the
    // wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long long>(left, 1000)));
  }
  XNextEvent(display_, &event);
  return true;
}

// Every event read here is consumed, including damage. Override-redirect windows, which no window
// manager frames, are skipped. The title is the WM_NAME from XFetchName, compared exactly.
std::optional<Window> XView::WaitForWindow(const char* title, Clock::time_point deadline) {
  XEvent event;
  while (NextEvent(event, deadline)) {
    if (event.type != MapNotify || event.xmap.override_redirect) {
      continue;
    }
    char* name = nullptr;
    if (XFetchName(display_, event.xmap.window, &name) != 0 && name != nullptr) {
      const bool match = std::strcmp(name, title) == 0;
      XFree(name);
      if (match) {
        return event.xmap.window;
      }
    }
  }
  return std::nullopt;
}

// The window's origin is translated to root coordinates; the size is the one XGetWindowAttributes
// reports. Nothing is returned when either call fails, for example because the window is gone.
std::optional<Box> XView::Placement(Window window) {
  XWindowAttributes attributes{};
  Window child = 0;
  int x = 0;
  int y = 0;
  if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
      XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child) == 0) {
    return std::nullopt;
  }
  return Box{x, y, attributes.width, attributes.height};
}

Pixels XView::Read(const Box& area) {
  Pixels pixels{area.width, area.height, {}};
  // Every pixel starts as 2, so a failed XGetImage returns an area with no white and no black, in
  // which FindClientArea and FindTarget find nothing.
  pixels.ink.assign(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height), 2);
  XImage* image = XGetImage(display_, root_, area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return pixels;
  }
  // Only the bits of the three colour masks count, so padding bits never stop a pixel from reading
  // as white. With masks 0xff0000, 0xff00 and 0xff, white is 0xffffff.
  const unsigned long white = image->red_mask | image->green_mask | image->blue_mask;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y) & white;
      pixels.ink[pixels.Index(x, y)] = pixel == white ? 0 : (pixel == 0 ? 1 : 2);
    }
  }
  XDestroyImage(image);
  return pixels;
}

// The time returned is when the event was read, not when the server drew. Damage rectangles are in
// root coordinates because the damage object watches the root, which is why the area is too.
// Events of any other kind are dropped.
std::optional<Clock::time_point> XView::WaitForDamage(const Box& area, Clock::time_point deadline) {
  XEvent event;
  while (NextEvent(event, deadline)) {
    if (event.type != damageEvent_ + XDamageNotify) {
      continue;
    }
    // XEvent has no member for DAMAGE events, so the event is read through the extension's own
    // struct.
    const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
    if (Intersects(area, notify.area.x, notify.area.y, notify.area.width, notify.area.height)) {
      return Clock::now();
    }
  }
  return std::nullopt;
}

// XSync makes the server deliver everything still outstanding; then the whole queue is thrown
// away, MapNotify events included, not only damage.
void XView::DropDamage() {
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
  }
}

// Coordinates are absolute on the default screen. Passing flush as false lets a caller queue many
// moves and send them together.
void XView::Move(int x, int y, bool flush) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  if (flush) {
    XFlush(display_);
  }
}

void XView::Click() {
  XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
  XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
  XFlush(display_);
}

// For each row it finds the longest run of white. Every row whose run reaches minimum stretches
// the box: the first such row is its top, the last such row plus one is its bottom, and the runs'
// leftmost start and rightmost end are its sides. Rows in between that fall short still lie inside
// the box. Example: with minimum 300 and runs from x 8 to 407 on rows 30 to 329, the result is
// Box{8, 30, 400, 300}.
std::optional<Box> FindClientArea(const Pixels& window, int minimum) {
  int top = -1;
  int bottom = -1;
  int left = window.width;
  int right = 0;
  for (int y = 0; y < window.height; ++y) {
    int run = 0;
    int best = 0;
    int bestEnd = 0;
    for (int x = 0; x < window.width; ++x) {
      run = window.At(x, y) == 0 ? run + 1 : 0;
      if (run > best) {
        best = run;
        bestEnd = x + 1;
      }
    }
    if (best >= minimum) {
      top = top < 0 ? y : top;
      bottom = y + 1;
      left = std::min(left, bestEnd - best);
      right = std::max(right, bestEnd);
    }
  }
  if (top < 0 || bottom - top < minimum) {
    return std::nullopt;
  }
  return Box{left, top, right - left, bottom - top};
}

// Scans rows from the top and, within a row, from the left. It returns the first point where two
// black columns run down 20 rows and a black top edge runs 25 pixels to the right. The box it
// reports takes its size from the constants; it is not measured.
std::optional<Box> FindTarget(const Pixels& client) {
  for (int y = 0; y + TARGET_HEIGHT <= client.height; ++y) {
    for (int x = 0; x + TOP_EDGE_CHECKED <= client.width; ++x) {
      bool frame = true;
      for (int i = 0; i < TARGET_HEIGHT && frame; ++i) {
        frame = client.At(x, y + i) == 1 && client.At(x + 1, y + i) == 1;
      }
      for (int i = 0; i < TOP_EDGE_CHECKED && frame; ++i) {
        frame = client.At(x + i, y) == 1;
      }
      if (frame) {
        return Box{x, y, TARGET_WIDTH, TARGET_HEIGHT};
      }
    }
  }
  return std::nullopt;
}
