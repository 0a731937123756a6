// Where the core draws a window: on the window's own surface, at its
// corner, while each window (children too) has one.
#include "winapi/core/window_targets.h"

#include "winapi/core/window_tree.h"

namespace core {

namespace {

bool Shown(const WindowRecord& wnd) { return (wnd.style & WS_VISIBLE) != 0; }

}  // namespace

DrawTarget DrawTargetOf(HWND hwnd) {
  WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr || wnd->surface.pixels == nullptr) {
    return DrawTarget{};
  }
  // The surface may be smaller than the window when a larger one was
  // refused; drawing stays within what there is.
  return DrawTarget{&wnd->surface, POINT{0, 0}, SIZE{wnd->surface.width, wnd->surface.height}};
}

HWND WindowShownAt(HWND hwnd, POINT& point) {
  WindowRecord* wnd = FindWindowRecord(hwnd);
  return wnd != nullptr ? DeepestAt(*wnd, point, Shown).handle : hwnd;
}

}  // namespace core
