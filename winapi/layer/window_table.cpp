// The layer's windows in the core's table, their X state, and the X
// windows that are theirs.
#include "winapi/layer/window_table.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace layer {

namespace {

// Everything the module holds beyond the core's table: the driver's
// DestroyNativeWindow empties it as windows go.
struct XWindowMap {
  std::unordered_map<HWND, XWindowState> byHandle;
  std::unordered_map<::Window, HWND> byX;
  // X windows of ours another client destroyed, the most recent few: X
  // errors about them arrive for requests sent before the layer learnt of
  // it.
  std::deque<::Window> gone;
};

constexpr std::size_t GONE_WINDOWS_KEPT = 64;

XWindowMap& State() {
  static XWindowMap state;
  return state;
}

}  // namespace

Wnd* FindWnd(HWND hwnd) { return static_cast<Wnd*>(core::FindWindowRecord(hwnd)); }

Wnd& TopLevelOf(Wnd& wnd) { return static_cast<Wnd&>(core::TopLevelOf(wnd)); }

Wnd& DeepestAt(Wnd& wnd, POINT& point, bool (*admits)(const core::WindowRecord& child)) {
  return static_cast<Wnd&>(core::DeepestAt(wnd, point, admits));
}

Wnd* FindWndByX(::Window xwindow) {
  const auto found = State().byX.find(xwindow);
  return found != State().byX.end() ? FindWnd(found->second) : nullptr;
}

XWindowState* FindXState(HWND hwnd) {
  const auto found = State().byHandle.find(hwnd);
  return found != State().byHandle.end() ? &found->second : nullptr;
}

::Window XWindowOf(HWND hwnd) {
  const XWindowState* state = FindXState(hwnd);
  return state != nullptr ? state->window : 0;
}

::Window LiveXWindowOf(HWND hwnd) {
  const XWindowState* state = FindXState(hwnd);
  return state != nullptr && !state->gone ? state->window : 0;
}

XWindowState& AddXState(HWND hwnd, ::Window xwindow) {
  State().byX[xwindow] = hwnd;
  XWindowState& state = State().byHandle[hwnd];
  state = XWindowState{};
  state.window = xwindow;
  return state;
}

void RemoveXState(HWND hwnd) {
  const auto found = State().byHandle.find(hwnd);
  if (found == State().byHandle.end()) {
    return;
  }
  State().byX.erase(found->second.window);
  State().byHandle.erase(found);
}

void RememberGoneXWindow(::Window xwindow) {
  std::deque<::Window>& gone = State().gone;
  if (gone.size() == GONE_WINDOWS_KEPT) {
    gone.pop_front();
  }
  gone.push_back(xwindow);
}

bool IsOursOrGone(::Window xwindow) {
  return State().byX.contains(xwindow) || std::ranges::find(State().gone, xwindow) != State().gone.end();
}

}  // namespace layer
