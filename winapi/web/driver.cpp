// What the core asks of the page: where each window's pixels are, which
// window shows at a point, and putting pixels on a window's canvas. Each
// window, children too, has a surface and a canvas of its own.
#include "winapi/core/driver.h"
#include "winapi/core/present.h"
#include "winapi/core/window_targets.h"
#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace core {

DrawTarget DrawTargetOf(HWND hwnd) {
  web::Wnd* wnd = web::FindWnd(hwnd);
  if (wnd == nullptr || wnd->surface.pixels == nullptr) {
    return DrawTarget{};
  }
  return DrawTarget{&wnd->surface, POINT{0, 0}, SIZE{wnd->surface.width, wnd->surface.height}};
}

HWND WindowShownAt(HWND hwnd, POINT& point) {
  const web::Wnd* wnd = web::FindWnd(hwnd);
  for (bool descended = wnd != nullptr; descended;) {
    descended = false;
    // The last child made is on top.
    for (auto it = wnd->children.rbegin(); it != wnd->children.rend(); ++it) {
      const web::Wnd* child = web::FindWnd(*it);
      if (child != nullptr && (child->style & WS_VISIBLE) != 0 &&
          RectContains(OffsetRectBy(web::ClientRectOf(*child), child->x, child->y), point.x, point.y)) {
        point.x -= child->x;
        point.y -= child->y;
        wnd = child;
        descended = true;
        break;
      }
    }
  }
  return wnd != nullptr ? wnd->handle : nullptr;
}

void Present(NativeWindow window, const Surface& surface, std::span<const RECT> rects) {
  for (const RECT& rect : rects) {
    flinkor_present(static_cast<int>(window), surface.pixels.get(), surface.width, rect.left, rect.top,
                    rect.right, rect.bottom);
  }
}

}  // namespace core

namespace web {

void PresentDrawn(Wnd& wnd, const RECT& area) {
  core::PresentChanges(static_cast<core::NativeWindow>(PageId(wnd.handle)), wnd.surface, area);
}

void PresentEverything() {
  for (HWND hwnd : WindowsParentFirst()) {
    if (Wnd* wnd = FindWnd(hwnd)) {
      core::PresentExposed(static_cast<core::NativeWindow>(PageId(hwnd)), wnd->surface,
                           core::SurfaceBounds(wnd->surface));
    }
  }
}

}  // namespace web
