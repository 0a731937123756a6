// Where the core draws a window: on the window's own surface, at its
// corner, while each window (children too) has one.
#include "winapi/core/window_targets.h"

#include "winapi/layer/window_table.h"

namespace {

bool Shown(const layer::Wnd& wnd) { return (wnd.style & WS_VISIBLE) != 0; }

}  // namespace

namespace core {

DrawTarget DrawTargetOf(HWND hwnd) {
  layer::Wnd* wnd = layer::FindWnd(hwnd);
  if (wnd == nullptr || wnd->surface.pixels == nullptr) {
    return DrawTarget{};
  }
  // The surface may be smaller than the window when a larger one was
  // refused; drawing stays within what there is.
  return DrawTarget{&wnd->surface, POINT{0, 0}, SIZE{wnd->surface.width, wnd->surface.height}};
}

HWND WindowShownAt(HWND hwnd, POINT& point) {
  layer::Wnd* wnd = layer::FindWnd(hwnd);
  return wnd != nullptr ? layer::DeepestAt(*wnd, point, Shown).handle : hwnd;
}

}  // namespace core
