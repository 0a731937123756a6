// Where the keyboard goes: the focus requests the layer makes, and the
// window that stands in for a disabled one.
#include "winapi/layer/focus.h"

#include "winapi/layer/display.h"

namespace layer {

namespace {

Time inputTime = CurrentTime;

bool TakesKeys(const Wnd& wnd) { return (wnd.style & WS_VISIBLE) != 0 && (wnd.style & WS_DISABLED) == 0; }

// Whether one of the layer's windows has the keyboard now. With the focus
// on the root (or following the pointer) the window under the pointer has
// it; a window manager's frame there is not the layer's.
bool FocusIsOurs(Connection& c) {
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(c.display, &focus, &revert);
  if (focus == PointerRoot || focus == c.root) {
    ::Window root = 0;
    ::Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(c.display, c.root, &root, &child, &rootX, &rootY, &x, &y, &mask);
    focus = child;
  }
  return focus != None && FindWndByX(focus) != nullptr;
}

void Focus(Connection& c, const Wnd& wnd, Time time) {
  // The window may be going away meanwhile; then the focus stays put.
  ErrorTrap trap;
  XSetInputFocus(c.display, XWindowOf(wnd.handle), RevertToParent, time);
}

}  // namespace

Wnd& KeyboardWindowFor(Wnd& top) {
  if ((top.style & WS_DISABLED) == 0) {
    return top;
  }
  const std::vector<HWND>& windows = TopLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    Wnd* owned = FindWnd(*it);
    if (owned != nullptr && owned->owner == top.handle && (owned->style & WS_VISIBLE) != 0) {
      return KeyboardWindowFor(*owned);
    }
  }
  return top;
}

void NoteInputTime(Time time) { inputTime = time; }

void OnMapped(Wnd& wnd) {
  Wnd* owner = FindWnd(wnd.owner);
  // Only a box that answers for its disabled owner, and only with the time
  // of the input that opened it: never CurrentTime.
  if (owner == nullptr || &KeyboardWindowFor(*owner) != &wnd || !TakesKeys(wnd) || inputTime == CurrentTime) {
    return;
  }
  Connection& c = OpenConnection();
  if (FocusIsOurs(c)) {
    Focus(c, wnd, inputTime);
  }
}

void OnTakeFocus(Wnd& wnd, Time time) {
  Wnd& keyboard = KeyboardWindowFor(TopLevelOf(wnd));
  if (TakesKeys(keyboard)) {
    Focus(OpenConnection(), keyboard, time);
  }
}

void OnUnmapping(Wnd& wnd) {
  Wnd* owner = FindWnd(wnd.owner);
  if (owner == nullptr || LiveXWindowOf(wnd.handle) == 0 || inputTime == CurrentTime) {
    return;
  }
  // The owner of a closing box is enabled by now; while it is still
  // disabled, the next box in line (or none) stands in for it.
  Wnd& next = KeyboardWindowFor(*owner);
  if (&next == &wnd || !TakesKeys(next)) {
    return;
  }
  // Left to X, the focus would revert to the window's parent: the window
  // manager's frame, which goes with it, and then to nothing. A window
  // manager whose focus follows the pointer gives it out again only when the
  // pointer crosses into a window, so a still pointer over the owner would
  // leave the owner, and any box it opens next, deaf to keys.
  Connection& c = OpenConnection();
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(c.display, &focus, &revert);
  if (focus == XWindowOf(wnd.handle)) {
    Focus(c, next, inputTime);
  }
}

}  // namespace layer
