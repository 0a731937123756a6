// The tests' X connection: properties, XTest input, screen capture and
// event-driven waiting.
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <bit>
#include <sstream>
#include <stdexcept>

namespace {

// Windows come and go under the tests' feet (a message box closes, the
// program exits); a request on a vanished window must read as "nothing
// there", not end the test run as Xlib's default handler would.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// Reads a property of 32-bit items (Xlib hands them over as longs).
std::vector<unsigned long> LongProperty(Display* display, Window window, Atom property, Atom type) {
  Atom actualType = 0;
  int actualFormat = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &actualFormat, &count,
                         &remaining, &data) == Success &&
      data != nullptr) {
    if (actualFormat == 32) {
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      items.assign(values, values + count);
    }
    XFree(data);
  }
  return items;
}

int MillisecondsUntil(Deadline deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

int Shift(unsigned long mask) { return mask == 0 ? 0 : std::countr_zero(mask); }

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

std::vector<Window> XSession::ClientList() {
  std::vector<Window> clients;
  for (unsigned long id : LongProperty(display_, root_, Intern("_NET_CLIENT_LIST"), XA_WINDOW)) {
    clients.push_back(static_cast<Window>(id));
  }
  return clients;
}

std::optional<std::string> XSession::TextProperty(Window window, const char* name) {
  XTextProperty text{};
  if (XGetTextProperty(display_, window, &text, Intern(name)) == 0 || text.value == nullptr) {
    return std::nullopt;
  }
  std::string value(reinterpret_cast<const char*>(text.value), text.nitems);
  XFree(text.value);
  return value;
}

std::optional<std::pair<std::string, std::string>> XSession::Class(Window window) {
  XClassHint hint{};
  if (XGetClassHint(display_, window, &hint) == 0) {
    return std::nullopt;
  }
  std::pair<std::string, std::string> names(hint.res_name != nullptr ? hint.res_name : "",
                                            hint.res_class != nullptr ? hint.res_class : "");
  XFree(hint.res_name);
  XFree(hint.res_class);
  return names;
}

Window XSession::TransientFor(Window window) {
  Window owner = 0;
  if (XGetTransientForHint(display_, window, &owner) == 0) {
    return 0;
  }
  return owner;
}

std::optional<XSizeHints> XSession::NormalHints(Window window) {
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display_, window, &hints, &supplied) == 0) {
    return std::nullopt;
  }
  return hints;
}

std::optional<MotifHints> XSession::Motif(Window window) {
  const Atom atom = Intern("_MOTIF_WM_HINTS");
  const std::vector<unsigned long> items = LongProperty(display_, window, atom, atom);
  if (items.size() < 3) {
    return std::nullopt;
  }
  return MotifHints{items[0], items[1], items[2]};
}

Window XSession::ActiveWindow() {
  const auto items = LongProperty(display_, root_, Intern("_NET_ACTIVE_WINDOW"), XA_WINDOW);
  return items.empty() ? 0 : static_cast<Window>(items[0]);
}

std::optional<Rect> XSession::Placement(Window window) {
  Window rootReturn = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  if (XGetGeometry(display_, window, &rootReturn, &x, &y, &width, &height, &border, &depth) == 0) {
    return std::nullopt;
  }
  Window child = 0;
  if (XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child) == 0) {
    return std::nullopt;
  }
  return Rect{x, y, static_cast<int>(width), static_cast<int>(height)};
}

void XSession::Watch(Window window) {
  XSelectInput(display_, window, PropertyChangeMask | StructureNotifyMask);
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

void XSession::MovePointer(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

void XSession::Click(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

void XSession::PressKey(const char* keysymName) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

bool XSession::MoveWindowTo(Window window, int x, int y, Deadline deadline) {
  Watch(window);
  int requestX = x;
  int requestY = y;
  // A window manager may place the frame, not the window, at the requested
  // point; the second request makes up for the offset the first one showed.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::optional<Rect> before = Placement(window);
    if (!before) {
      return false;
    }
    if (before->x == x && before->y == y) {
      return true;
    }
    XMoveWindow(display_, window, requestX, requestY);
    const bool moved = WaitUntil(
        [&] {
          const std::optional<Rect> now = Placement(window);
          return !now || now->x != before->x || now->y != before->y;
        },
        deadline);
    const std::optional<Rect> after = Placement(window);
    if (!moved || !after) {
      return false;
    }
    requestX += x - after->x;
    requestY += y - after->y;
  }
  const std::optional<Rect> last = Placement(window);
  return last && last->x == x && last->y == y;
}

void XSession::RequestClose(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern("WM_PROTOCOLS");
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

std::string XSession::DescribeWindows() {
  std::ostringstream text;
  const auto check = LongProperty(display_, root_, Intern("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
  text << "window manager: " << (check.empty() ? "none" : "present") << "; clients:";
  for (Window client : ClientList()) {
    text << " 0x" << std::hex << client << std::dec << " \"" << TextProperty(client, "WM_NAME").value_or("")
         << "\"";
  }
  text << "\ntop-level windows:\n";
  Window rootReturn = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count) == 0) {
    return text.str();
  }
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, children[i], &attributes) == 0 || attributes.map_state == IsUnmapped) {
      continue;
    }
    std::optional<std::string> name = TextProperty(children[i], "WM_NAME");
    Window* inner = nullptr;
    unsigned innerCount = 0;
    if (!name && XQueryTree(display_, children[i], &rootReturn, &parent, &inner, &innerCount) != 0) {
      for (unsigned j = 0; j < innerCount && !name; ++j) {
        name = TextProperty(inner[j], "WM_NAME");
      }
    }
    if (inner != nullptr) {
      XFree(inner);
    }
    text << "  0x" << std::hex << children[i] << std::dec << " " << attributes.width << "x"
         << attributes.height << "+" << attributes.x << "+" << attributes.y
         << (attributes.map_state == IsViewable ? " viewable" : " unviewable")
         << (attributes.override_redirect ? " override-redirect" : "") << " \"" << name.value_or("")
         << "\"\n";
  }
  XFree(children);
  return text.str();
}

Image XSession::Capture(const Rect& area) {
  XImage* shot = XGetImage(display_, root_, area.x, area.y, static_cast<unsigned>(area.width),
                           static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (shot == nullptr) {
    throw std::runtime_error("XGetImage failed");
  }
  Image image(area.width, area.height);
  const int redShift = Shift(shot->red_mask);
  const int greenShift = Shift(shot->green_mask);
  const int blueShift = Shift(shot->blue_mask);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      image.Set(x, y,
                Rgb{static_cast<std::uint8_t>((pixel & shot->red_mask) >> redShift),
                    static_cast<std::uint8_t>((pixel & shot->green_mask) >> greenShift),
                    static_cast<std::uint8_t>((pixel & shot->blue_mask) >> blueShift)});
    }
  }
  XDestroyImage(shot);
  return image;
}
