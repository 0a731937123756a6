// The tests' X connection: which windows there are (clients, frames, the
// active one) and where they are.
#include "x_session.h"

#include <X11/Xatom.h>

#include <sstream>

#include "x_reading.h"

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

std::vector<Window> XSession::Children(Window window) {
  const std::optional<TreeLinks> links = QueryTree(display_, window);
  return links ? links->children : std::vector<Window>{};
}

std::vector<Window> XSession::TopLevelWindows() { return Children(root_); }

Window XSession::ClientIn(Window top) {
  // A managed client has WM_STATE; a frame holds it at most two levels down.
  std::vector<Window> level{top};
  for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
    std::vector<Window> next;
    for (Window window : level) {
      if (HasProperty(window, "WM_STATE")) {
        return window;
      }
      const std::vector<Window> children = Children(window);
      next.insert(next.end(), children.begin(), children.end());
    }
    level = std::move(next);
  }
  // Unmanaged (no window manager): the top-level window is the client if it
  // says what it is.
  return HasProperty(top, "WM_NAME") || HasProperty(top, "WM_CLASS") ? top : 0;
}

Window XSession::TopLevelOf(Window window) {
  for (;;) {
    const std::optional<TreeLinks> links = QueryTree(display_, window);
    if (!links) {
      return 0;
    }
    if (links->parent == root_ || links->parent == 0) {
      return window;
    }
    window = links->parent;
  }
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

std::string XSession::DescribeWindows() {
  std::ostringstream text;
  const auto check = LongProperty(display_, root_, Intern("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW);
  text << "window manager: " << (check.empty() ? "none" : "present") << "; clients:";
  for (Window client : ClientList()) {
    text << " 0x" << std::hex << client << std::dec << " \"" << TextProperty(client, "WM_NAME").value_or("")
         << "\"";
  }
  text << "\ntop-level windows:\n";
  for (Window top : TopLevelWindows()) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, top, &attributes) == 0 || attributes.map_state == IsUnmapped) {
      continue;
    }
    // A frame goes by its client's name.
    std::optional<std::string> name = TextProperty(top, "WM_NAME");
    const std::vector<Window> children = name ? std::vector<Window>{} : Children(top);
    for (auto child = children.begin(); !name && child != children.end(); ++child) {
      name = TextProperty(*child, "WM_NAME");
    }
    text << "  0x" << std::hex << top << std::dec << " " << attributes.width << "x" << attributes.height
         << "+" << attributes.x << "+" << attributes.y
         << (attributes.map_state == IsViewable ? " viewable" : " unviewable")
         << (attributes.override_redirect ? " override-redirect" : "") << " \"" << name.value_or("")
         << "\"\n";
  }
  return text.str();
}
