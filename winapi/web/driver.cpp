// What the core asks of the page: putting pixels on a window's canvas.
// Each window, children too, has a surface and a canvas of its own.
#include "winapi/core/driver.h"
#include "winapi/core/present.h"
#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace core {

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
