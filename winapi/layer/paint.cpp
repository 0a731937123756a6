// Update areas and the painting calls. Every window paints into its back
// buffer, a surface of the core's, which reaches the screen at EndPaint or
// ReleaseDC, so nothing on screen is ever seen half drawn; an Expose only
// presents the surface again. The core presents only what can differ from
// what the window shows (see core/present.h): a repaint of everything that
// moves a small drawing sends the drawing's old and new places, not the
// whole client area.
#include "winapi/layer/paint.h"

#include "winapi/core/device_context.h"
#include "winapi/core/present.h"
#include "winapi/layer/display.h"
#include "winapi/layer/geometry.h"

namespace layer {

void InvalidateArea(Wnd& wnd, const RECT& area, bool erase) {
  if (!EffectivelyVisible(wnd)) {
    return;
  }
  const RECT clipped = IntersectRects(area, ClientRectOf(wnd));
  if (RectIsEmpty(clipped)) {
    return;
  }
  wnd.update = UnionRects(wnd.update, clipped);
  wnd.erasePending = wnd.erasePending || erase;
  // Without WS_CLIPCHILDREN (which the subset lacks) the platform repaints
  // the children the area covers as well.
  for (HWND hwnd : wnd.children) {
    if (Wnd* child = FindWnd(hwnd)) {
      InvalidateArea(
          *child, OffsetRectBy(clipped, -static_cast<long long>(child->x), -static_cast<long long>(child->y)),
          erase);
    }
  }
}

void ShowBackBuffer(Wnd& wnd, const RECT& area) {
  Connection* c = ConnectionIfOpen();
  const ::Window window = LiveXWindowOf(wnd.handle);
  if (c == nullptr || window == 0) {
    return;
  }
  core::PresentChanges(window, wnd.surface, area);
}

void OnExpose(Wnd& wnd, const RECT& area) {
  if (!wnd.everPainted) {
    InvalidateArea(wnd, ClientRectOf(wnd), true);
  }
  Connection* c = ConnectionIfOpen();
  const ::Window window = LiveXWindowOf(wnd.handle);
  if (c == nullptr || window == 0) {
    return;
  }
  // X shows nothing of ours there until the surface is presented again.
  core::PresentExposed(window, wnd.surface, area);
}

void EraseNow(Wnd& wnd) {
  if (!wnd.erasePending || RectIsEmpty(wnd.update)) {
    return;
  }
  const HWND hwnd = wnd.handle;
  const RECT area = wnd.update;
  const HDC hdc = core::CreateDeviceContext(hwnd, area, true);
  if (hdc == nullptr) {
    return;
  }
  const bool erased = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) != 0;
  core::FreeDeviceContext(hdc);
  if (Wnd* still = FindWnd(hwnd)) {
    if (erased) {
      still->erasePending = false;
    }
    ShowBackBuffer(*still, area);
  }
}

HWND NextWindowToPaint(HWND filter) {
  for (HWND hwnd : WindowsParentFirst()) {
    const Wnd* wnd = FindWnd(hwnd);
    if (wnd != nullptr && !RectIsEmpty(wnd->update) && !wnd->destroying && EffectivelyVisible(*wnd) &&
        (filter == nullptr || IsSelfOrDescendant(filter, hwnd))) {
      return hwnd;
    }
  }
  return nullptr;
}

}  // namespace layer

using namespace layer;

namespace {

// A null window stands for all of them, each with its whole client area;
// a null rect for the window's whole client area.
template <typename Action>
BOOL ForWindowOrAll(HWND hwnd, const RECT* rect, Action action) {
  if (hwnd == nullptr) {
    for (HWND top : TopLevelWindows()) {
      if (Wnd* wnd = FindWnd(top)) {
        action(*wnd, ClientRectOf(*wnd));
      }
    }
    return TRUE;
  }
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  action(*wnd, rect != nullptr ? *rect : ClientRectOf(*wnd));
  return TRUE;
}

// Like invalidation, validation reaches the children the area covers.
void ValidateArea(Wnd& wnd, const RECT& area) {
  wnd.update = SubtractFromBounds(wnd.update, area);
  if (RectIsEmpty(wnd.update)) {
    wnd.erasePending = false;
  }
  for (HWND hwnd : wnd.children) {
    if (Wnd* child = FindWnd(hwnd)) {
      ValidateArea(*child,
                   OffsetRectBy(area, -static_cast<long long>(child->x), -static_cast<long long>(child->y)));
    }
  }
}

void PaintTree(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return;
  }
  if (!RectIsEmpty(wnd->update) && EffectivelyVisible(*wnd)) {
    SendMessageA(hwnd, WM_PAINT, 0, 0);
  }
  wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return;
  }
  for (HWND child : std::vector<HWND>(wnd->children)) {
    PaintTree(child);
  }
}

}  // namespace

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  return ForWindowOrAll(hwnd, rect,
                        [erase](Wnd& wnd, const RECT& area) { InvalidateArea(wnd, area, erase != FALSE); });
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
  return ForWindowOrAll(hwnd, rect, [](Wnd& wnd, const RECT& area) { ValidateArea(wnd, area); });
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  if (FindWnd(hwnd) == nullptr) {
    return FALSE;
  }
  PaintTree(hwnd);
  return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr || paint == nullptr) {
    return nullptr;
  }
  // The update area is validated first, so anything invalidated while the
  // window paints makes another WM_PAINT.
  const RECT area = wnd->update;
  const bool erase = wnd->erasePending;
  wnd->update = RECT{0, 0, 0, 0};
  wnd->erasePending = false;
  wnd->everPainted = true;
  const HDC hdc = core::CreateDeviceContext(hwnd, area, true);
  if (hdc == nullptr) {
    return nullptr;
  }
  bool stillToErase = false;
  if (erase) {
    stillToErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
  }
  *paint = PAINTSTRUCT{};
  paint->hdc = hdc;
  paint->fErase = stillToErase ? TRUE : FALSE;
  paint->rcPaint = area;
  return hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint == nullptr) {
    return FALSE;
  }
  const core::DeviceContext* dc = core::FindDeviceContext(paint->hdc);
  if (dc != nullptr && dc->paint && dc->window == hwnd) {
    if (Wnd* wnd = FindWnd(hwnd)) {
      ShowBackBuffer(*wnd, dc->clip);
    }
    core::FreeDeviceContext(paint->hdc);
  }
  return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return nullptr;
  }
  return core::CreateDeviceContext(hwnd, ClientRectOf(*wnd), false);
}

int WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
  const core::DeviceContext* dc = core::FindDeviceContext(hdc);
  if (dc == nullptr || dc->paint || (hwnd != nullptr && dc->window != hwnd)) {
    return 0;
  }
  if (Wnd* wnd = FindWnd(dc->window)) {
    ShowBackBuffer(*wnd, ClientRectOf(*wnd));
  }
  core::FreeDeviceContext(hdc);
  return 1;
}
