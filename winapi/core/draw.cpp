// The subset's drawing calls on a device context: fills, region frames and
// text on the window's surface, and reading its pixels back. Each looks its
// context's window up at the call, so a context whose window is gone fails.
#include "winapi/core/draw.h"

#include "winapi/core/device_context.h"
#include "winapi/core/frame.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/core/geometry.h"
#include "winapi/core/text.h"
#include "winapi/core/window_targets.h"

using namespace core;

namespace {

// rect in the context's client coordinates, onto the surface.
RECT OnSurface(const ContextCanvas& target, const RECT& rect) {
  return OffsetRectBy(rect, target.origin.x, target.origin.y);
}

}  // namespace

namespace core {

void PaintSolid(HDC hdc, const RECT& rect, COLORREF color) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  if (dc == nullptr) {
    return;
  }
  if (const std::optional<ContextCanvas> target = CanvasOf(*dc)) {
    FillRectangle(target->canvas, OnSurface(*target, rect), color);
  }
}

}  // namespace core

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  const Brush* fill = FindBrush(brush);
  if (dc == nullptr || rect == nullptr || fill == nullptr) {
    return 0;
  }
  const std::optional<ContextCanvas> target = CanvasOf(*dc);
  if (!target) {
    return 0;
  }
  if (!fill->hollow) {
    FillRectangle(target->canvas, OnSurface(*target, *rect), fill->color);
  }
  return 1;
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  const Region* frame = FindRegion(region);
  const Brush* fill = FindBrush(brush);
  if (dc == nullptr || frame == nullptr || fill == nullptr) {
    return FALSE;
  }
  const std::optional<ContextCanvas> target = CanvasOf(*dc);
  if (!target) {
    return FALSE;
  }
  if (!fill->hollow) {
    // Moved onto the surface first, so the strokes stay inside the region
    // even where moving them would saturate.
    FrameRectangle(target->canvas, OnSurface(*target, frame->rect), width, height, fill->color);
  }
  return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  if (dc == nullptr || !IsValidText(text, length)) {
    return FALSE;
  }
  const std::optional<ContextCanvas> target = CanvasOf(*dc);
  if (!target) {
    return FALSE;
  }
  const RECT pen = OnSurface(*target, RECT{x, y, x, y});
  return DrawOpaqueText(target->canvas, *dc->face, pen.left, pen.top, text, length, dc->colors) ? TRUE
                                                                                                : FALSE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, SIZE* size) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  if (dc == nullptr || size == nullptr) {
    return FALSE;
  }
  const std::optional<SIZE> extent = TextExtent(*dc->face, text, length);
  if (!extent) {
    return FALSE;
  }
  *size = *extent;
  return TRUE;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  if (dc == nullptr) {
    return CLR_INVALID;
  }
  // The whole client area reads, outside a paint's update area too, as on
  // the platform; only points outside the client area are invalid.
  const DrawTarget own = DrawTargetOf(dc->window);
  if (own.surface == nullptr || !RectContains(RECT{0, 0, own.size.cx, own.size.cy}, x, y)) {
    return CLR_INVALID;
  }
  // The platform's window DC without WS_CLIPCHILDREN reads what is on
  // screen, and a child covers its parent there.
  POINT point{x, y};
  const DrawTarget shown = DrawTargetOf(WindowShownAt(dc->window, point));
  if (shown.surface == nullptr || !RectContains(RECT{0, 0, shown.size.cx, shown.size.cy}, point.x, point.y)) {
    return CLR_INVALID;
  }
  return ReadPixel(*shown.surface, static_cast<int>(point.x + shown.origin.x),
                   static_cast<int>(point.y + shown.origin.y));
}
