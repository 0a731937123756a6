// Update areas and the painting calls. The canvas is only composited when
// the program waits for input, so nothing is ever seen half drawn.
#include "winapi/core/device_context.h"
#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace web {

namespace {

// The bounding rectangle of area minus removed: only a band across the
// whole width or height shrinks it.
RECT SubtractFromBounds(const RECT& area, const RECT& removed) {
  // For area {0, 0, 100, 50}, removing {0, 0, 100, 10} leaves {0, 10, 100, 50}; removing {20, 20,
  // 30, 30} leaves the area unchanged, so the update area stays larger than what is really
  // invalid.
  const RECT o = IntersectRects(area, removed);
  if (RectIsEmpty(o)) {
    // An empty area always comes back as the all-zero rectangle.
    return RectIsEmpty(area) ? RECT{0, 0, 0, 0} : area;
  }
  RECT result = area;
  const bool fullWidth = o.left == area.left && o.right == area.right;
  const bool fullHeight = o.top == area.top && o.bottom == area.bottom;
  if (fullWidth && fullHeight) {
    return RECT{0, 0, 0, 0};
  }
  if (fullWidth && o.top == area.top) {
    result.top = o.bottom;
  } else if (fullWidth && o.bottom == area.bottom) {
    result.bottom = o.top;
  } else if (fullHeight && o.left == area.left) {
    result.left = o.right;
  } else if (fullHeight && o.right == area.right) {
    result.right = o.left;
  }
  return result;
}

// Like invalidation, validation reaches the children the area covers.
void ValidateArea(Wnd& wnd, const RECT& area) {
  // Each child gets the area in its own coordinates: for a child at (10, 10), the area is shifted
  // by (-10, -10).
  wnd.update = SubtractFromBounds(wnd.update, area);
  if (RectIsEmpty(wnd.update)) {
    // An erase request is kept as long as any part of the update area remains.
    wnd.erasePending = false;
  }
  for (HWND hwnd : wnd.children) {
    if (Wnd* child = FindWnd(hwnd)) {
      ValidateArea(*child, OffsetRectBy(area, -child->x, -child->y));
    }
  }
}

// A null window stands for all of them; a null rect for the client area.
template <typename Action>
BOOL ForWindowOrAll(HWND hwnd, const RECT* rect, Action action) {
  // With no window, the rect argument is ignored and each top-level window gets its whole client
  // area; the action itself reaches the children.
  if (hwnd == nullptr) {
    for (HWND each : WindowsParentFirst()) {
      Wnd* wnd = FindWnd(each);
      if (wnd != nullptr && wnd->parent == nullptr) {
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

void PaintTree(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  // The parent is painted first, then each child, one after another.
  if (wnd != nullptr && !RectIsEmpty(wnd->update) && EffectivelyVisible(*wnd)) {
    SendMessageA(hwnd, WM_PAINT, 0, 0);
  }
  // The window is looked up again because its WM_PAINT handler may have destroyed it, and the
  // child list is copied because painting may change it.
  if ((wnd = FindWnd(hwnd)) != nullptr) {
    for (HWND child : std::vector<HWND>(wnd->children)) {
      PaintTree(child);
    }
  }
}

}  // namespace

void InvalidateArea(Wnd& wnd, const RECT& area, bool erase) {
  // A window that is not effectively visible, and through this return its children too, gets no
  // update area.
  if (!EffectivelyVisible(wnd)) {
    return;
  }
  const RECT clipped = IntersectRects(area, ClientRectOf(wnd));
  if (RectIsEmpty(clipped)) {
    return;
  }
  // The update area stays one rectangle: {0, 0, 10, 10} joined with {20, 20, 30, 30} gives {0, 0,
  // 30, 30}.
  wnd.update = UnionRects(wnd.update, clipped);
  // Once requested, the erase is kept until the area is painted or fully validated.
  wnd.erasePending = wnd.erasePending || erase;
  // Without WS_CLIPCHILDREN the children the area covers repaint too.
  for (HWND hwnd : wnd.children) {
    if (Wnd* child = FindWnd(hwnd)) {
      InvalidateArea(*child, OffsetRectBy(clipped, -child->x, -child->y), erase);
    }
  }
}

HWND NextWindowToPaint(HWND filter) {
  // Parent-first order returns a parent with an update area before any of its children; windows
  // being destroyed are skipped, and a filter limits the search to itself and its descendants.
  for (HWND hwnd : WindowsParentFirst()) {
    const Wnd* wnd = FindWnd(hwnd);
    if (wnd != nullptr && !RectIsEmpty(wnd->update) && !wnd->destroying && EffectivelyVisible(*wnd) &&
        (filter == nullptr || IsSelfOrDescendant(filter, hwnd))) {
      return hwnd;
    }
  }
  return nullptr;
}

}  // namespace web

using namespace web;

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
  // Validated first, so that what is invalidated while the window paints
  // makes another WM_PAINT.
  const RECT area = wnd->update;
  const bool erase = wnd->erasePending;
  wnd->update = RECT{0, 0, 0, 0};
  wnd->erasePending = false;
  const HDC hdc = core::CreateDeviceContext(hwnd, area, true);
  // WM_ERASEBKGND is sent only when an erase is pending; a handler that returns 0, such as
  // DefWindowProcA without a class brush, leaves fErase TRUE for WM_PAINT.
  const bool stillToErase = erase && SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) == 0;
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
  Wnd* wnd = FindWnd(hwnd);
  // Only a paint context that this window's BeginPaint made is freed and shown; any other context
  // still gives TRUE, with nothing freed or presented.
  if (dc != nullptr && dc->paint && dc->window == hwnd) {
    // The clip is copied out before the context is freed.
    const RECT drawn = dc->clip;
    core::FreeDeviceContext(paint->hdc);
    if (wnd != nullptr) {
      PresentDrawn(*wnd, drawn);
    }
    flinkor_painted(PageId(hwnd));
  }
  return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  // A GetDC context is not a paint context: only ReleaseDC frees it, and it validates nothing.
  return wnd != nullptr ? core::CreateDeviceContext(hwnd, ClientRectOf(*wnd), false) : nullptr;
}

int WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
  const core::DeviceContext* dc = core::FindDeviceContext(hdc);
  // A paint context is refused, and so is one that belongs to another window; a null hwnd accepts
  // a context of any window.
  if (dc == nullptr || dc->paint || (hwnd != nullptr && dc->window != hwnd)) {
    return 0;
  }
  Wnd* wnd = FindWnd(dc->window);
  const RECT drawn = dc->clip;
  core::FreeDeviceContext(hdc);
  // What was drawn through GetDC reaches the page only when the context is released.
  if (wnd != nullptr) {
    PresentDrawn(*wnd, drawn);
  }
  return 1;
}
