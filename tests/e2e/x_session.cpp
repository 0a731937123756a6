// The tests' X connection: properties, XTest input, screen capture and
// event-driven waiting.
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <array>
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

// Turns the screen's pixel values into colours, whatever its depth: channel
// masks of any width on a true-colour screen, the colormap's entries on a
// PseudoColor one.
class PixelReader {
 public:
  explicit PixelReader(Display* display) {
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    trueColor_ = visual->c_class == TrueColor || visual->c_class == DirectColor;
    masks_ = {visual->red_mask, visual->green_mask, visual->blue_mask};
    if (!trueColor_) {
      std::vector<XColor> cells(static_cast<std::size_t>(visual->map_entries));
      for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].pixel = i;
      }
      XQueryColors(display, DefaultColormap(display, DefaultScreen(display)), cells.data(),
                   static_cast<int>(cells.size()));
      for (const XColor& cell : cells) {
        colormap_.push_back(Rgb{static_cast<std::uint8_t>(cell.red >> 8),
                                static_cast<std::uint8_t>(cell.green >> 8),
                                static_cast<std::uint8_t>(cell.blue >> 8)});
      }
    }
  }

  Rgb operator()(unsigned long pixel) const {
    if (!trueColor_) {
      return pixel < colormap_.size() ? colormap_[pixel] : Rgb{};
    }
    return Rgb{Channel(pixel, masks_[0]), Channel(pixel, masks_[1]), Channel(pixel, masks_[2])};
  }

 private:
  // A channel of any width scaled to 8 bits, full intensity staying 255.
  static std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
      return 0;
    }
    const unsigned long maximum = mask >> std::countr_zero(mask);
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    return static_cast<std::uint8_t>((value * 255 + maximum / 2) / maximum);
  }

  bool trueColor_ = true;
  std::array<unsigned long, 3> masks_{};
  std::vector<Rgb> colormap_;
};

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
  if (HasProperty(root_, "_NET_CLIENT_LIST")) {
    for (unsigned long id : LongProperty(display_, root_, Intern("_NET_CLIENT_LIST"), XA_WINDOW)) {
      clients.push_back(static_cast<Window>(id));
    }
    return clients;
  }
  // No window manager publishes a list (twm, or none at all): the clients
  // are the mapped top-level windows, or the windows inside frames.
  for (Window top : TopLevelWindows()) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, top, &attributes) != 0 && attributes.map_state == IsViewable &&
        !attributes.override_redirect) {
      if (const Window client = ClientIn(top)) {
        clients.push_back(client);
      }
    }
  }
  return clients;
}

std::vector<Window> XSession::TopLevelWindows() {
  Window rootReturn = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> tops;
  if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count) != 0) {
    tops.assign(children, children + count);
    XFree(children);
  }
  return tops;
}

bool XSession::HasProperty(Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display_, window, Intern(name), 0, 0, False, AnyPropertyType, &type,
                                        &format, &count, &remaining, &data) == Success &&
                     type != None;
  if (data != nullptr) {
    XFree(data);
  }
  return found;
}

Window XSession::ClientIn(Window top) {
  // A managed client has WM_STATE; a frame holds it at most two levels down.
  std::vector<Window> level{top};
  for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
    std::vector<Window> next;
    for (Window window : level) {
      if (HasProperty(window, "WM_STATE")) {
        return window;
      }
      Window rootReturn = 0;
      Window parent = 0;
      Window* children = nullptr;
      unsigned count = 0;
      if (XQueryTree(display_, window, &rootReturn, &parent, &children, &count) != 0) {
        next.insert(next.end(), children, children + count);
        XFree(children);
      }
    }
    level = std::move(next);
  }
  // Unmanaged (no window manager): the top-level window is the client if it
  // says what it is.
  return HasProperty(top, "WM_NAME") || HasProperty(top, "WM_CLASS") ? top : 0;
}

Window XSession::TopLevelOf(Window window) {
  for (;;) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, window, &rootReturn, &parent, &children, &count) == 0) {
      return 0;
    }
    if (children != nullptr) {
      XFree(children);
    }
    if (parent == root_ || parent == 0) {
      return window;
    }
    window = parent;
  }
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
  if (HasProperty(root_, "_NET_ACTIVE_WINDOW")) {
    const auto items = LongProperty(display_, root_, Intern("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    return items.empty() ? 0 : static_cast<Window>(items[0]);
  }
  // Without the window manager's word, the client holding the keyboard
  // focus; with the focus following the pointer, the one under it.
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  if (focus == PointerRoot) {
    Window rootReturn = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display_, root_, &rootReturn, &focus, &rootX, &rootY, &x, &y, &mask);
  }
  if (focus == None || focus == root_) {
    return 0;
  }
  const Window top = TopLevelOf(focus);
  return top != 0 ? ClientIn(top) : 0;
}

std::optional<Rect> XSession::FramePlacement(Window window) {
  const Window top = TopLevelOf(window);
  if (top == 0) {
    return std::nullopt;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display_, top, &attributes) == 0) {
    return std::nullopt;
  }
  const int border = attributes.border_width;
  return Rect{attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border};
}

std::vector<std::uint32_t> XSession::TranslucentFrame(Window window) {
  const Window top = TopLevelOf(window);
  XWindowAttributes attributes{};
  constexpr int ALPHA_DEPTH = 32;
  if (top == 0 || top == window || XGetWindowAttributes(display_, top, &attributes) == 0 ||
      attributes.depth != ALPHA_DEPTH) {
    return {};
  }
  // Without a compositor the screen shows a frame's pixels as they are, its
  // alpha channel unused: the frame is then as opaque as any window.
  const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display_));
  if (XGetSelectionOwner(display_, Intern(selection.c_str())) == None) {
    return {};
  }
  // A redirected window's image is its own contents, whatever lies on top.
  XImage* image = XGetImage(display_, top, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return {};
  }
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height));
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
    }
  }
  XDestroyImage(image);
  return pixels;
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

void XSession::RequestResize(Window window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

bool XSession::Supports(const char* hint) {
  const Atom atom = Intern(hint);
  return std::ranges::count(LongProperty(display_, root_, Intern("_NET_SUPPORTED"), XA_ATOM), atom) > 0;
}

void XSession::RequestClose(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.format = 32;
  if (Supports("_NET_CLOSE_WINDOW")) {
    // Through the window manager, as its close button does.
    event.xclient.window = window;
    event.xclient.message_type = Intern("_NET_CLOSE_WINDOW");
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // From a pager: the user's own request.
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  } else {
    // What a window manager without that hint (twm's f.delete) or the user's
    // own tool sends the client.
    event.xclient.window = window;
    event.xclient.message_type = Intern("WM_PROTOCOLS");
    event.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
  }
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
    std::ostringstream what;
    what << "XGetImage failed for " << area.width << "x" << area.height << "+" << area.x << "+" << area.y
         << " (the screen is " << screenWidth_ << "x" << screenHeight_ << ")";
    throw std::runtime_error(what.str());
  }
  const PixelReader read(display_);
  Image image(area.width, area.height);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      image.Set(x, y, read(XGetPixel(shot, x, y)));
    }
  }
  XDestroyImage(shot);
  return image;
}
