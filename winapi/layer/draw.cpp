// Drawing into a device context: rectangles, region frames, text, and
// reading pixels back.
#include <algorithm>
#include <cstring>

#include "winapi/core/frame.h"
#include "winapi/layer/dc.h"
#include "winapi/layer/display.h"
#include "winapi/layer/gdi_objects.h"
#include "winapi/layer/geometry.h"

using namespace layer;

namespace {

void FillArea(Connection& c, Wnd& wnd, const DeviceContext& dc, const RECT& rect, COLORREF color) {
  // Clipped to the back buffer first: X's coordinates are 16 bits, and
  // the edges may be anything an int holds.
  const RECT visible = IntersectRects(rect, ClientRectOf(wnd));
  if (RectIsEmpty(visible)) {
    return;
  }
  NoteDrawing(wnd.xres.content, ClientRectOf(wnd), IntersectRects(visible, dc.clip), color);
  const GC gc = DrawingGc(wnd, dc);
  XSetForeground(c.display, gc, PixelOf(color));
  XFillRectangle(c.display, wnd.xres.backBuffer, gc, visible.left, visible.top,
                 static_cast<unsigned>(visible.right - visible.left),
                 static_cast<unsigned>(visible.bottom - visible.top));
}

// Text of the given length; the platform takes length characters even past
// a zero byte.
bool ValidText(LPCSTR text, int length) { return length >= 0 && (text != nullptr || length == 0); }

bool Shown(const Wnd& wnd) { return (wnd.style & WS_VISIBLE) != 0; }

}  // namespace

namespace layer {

void PaintSolid(HDC hdc, const RECT& rect, COLORREF color) {
  DeviceContext* dc = FindDeviceContext(hdc);
  Wnd* wnd = dc != nullptr ? DrawingTarget(*dc) : nullptr;
  if (wnd != nullptr) {
    FillArea(OpenConnection(), *wnd, *dc, rect, color);
  }
}

void SetTextColors(HDC hdc, COLORREF text, COLORREF background) {
  if (DeviceContext* dc = FindDeviceContext(hdc)) {
    dc->textColor = text;
    dc->backgroundColor = background;
  }
}

}  // namespace layer

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = FindDeviceContext(hdc);
  const Brush* fill = FindBrush(brush);
  if (dc == nullptr || rect == nullptr || fill == nullptr) {
    return 0;
  }
  Wnd* wnd = DrawingTarget(*dc);
  if (wnd == nullptr) {
    return 0;
  }
  if (!fill->hollow) {
    FillArea(OpenConnection(), *wnd, *dc, *rect, fill->color);
  }
  return 1;
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  DeviceContext* dc = FindDeviceContext(hdc);
  const layer::Region* frame = FindRegion(region);
  const Brush* fill = FindBrush(brush);
  if (dc == nullptr || frame == nullptr || fill == nullptr) {
    return FALSE;
  }
  Wnd* wnd = DrawingTarget(*dc);
  if (wnd == nullptr) {
    return FALSE;
  }
  if (!fill->hollow && width > 0 && height > 0) {
    for (const RECT& bar : core::FrameStrokes(frame->rect, width, height)) {
      FillArea(OpenConnection(), *wnd, *dc, bar, fill->color);
    }
  }
  return TRUE;
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  DeviceContext* dc = FindDeviceContext(hdc);
  if (dc == nullptr || !ValidText(text, length)) {
    return FALSE;
  }
  Wnd* wnd = DrawingTarget(*dc);
  if (wnd == nullptr) {
    return FALSE;
  }
  if (length == 0) {
    return TRUE;
  }
  Connection& c = OpenConnection();
  // X places text in 16 bits: text that shows nowhere in the window is not
  // sent, lest its place wrap into view. (Text starting beyond X's left
  // limit would need some 5,000 characters to reach the window.)
  const long long width = XTextWidth(c.font, text, length);
  const long long height = c.font->ascent + c.font->descent;
  const RECT cell{x, y, SaturatedLong(x + width), SaturatedLong(y + height)};
  if (RectIsEmpty(IntersectRects(cell, ClientRectOf(*wnd))) || x < X_MIN_COORDINATE) {
    return TRUE;
  }
  const GC gc = DrawingGc(*wnd, *dc);
  XSetForeground(c.display, gc, PixelOf(dc->textColor));
  XSetBackground(c.display, gc, PixelOf(dc->backgroundColor));
  // Opaque background: the whole text cell is filled, as the platform does
  // in its default background mode.
  const XFontStruct& font = *c.font;
  XDrawImageString(c.display, wnd->xres.backBuffer, gc, x, y + font.ascent, text, length);
  // The cell, widened by a glyph's width on each side for ink beyond it.
  const int margin = font.max_bounds.width;
  const RECT inked{cell.left - margin,
                   y + font.ascent - std::max(font.ascent, static_cast<int>(font.max_bounds.ascent)),
                   SaturatedLong(cell.right + static_cast<long long>(margin)),
                   y + font.ascent + std::max(font.descent, static_cast<int>(font.max_bounds.descent))};
  NoteDrawing(wnd->xres.content, ClientRectOf(*wnd),
              IntersectRects(IntersectRects(inked, ClientRectOf(*wnd)), dc->clip), std::nullopt);
  return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, SIZE* size) {
  if (FindDeviceContext(hdc) == nullptr || size == nullptr || !ValidText(text, length)) {
    return FALSE;
  }
  const Connection& c = OpenConnection();
  size->cx = length > 0 ? XTextWidth(c.font, text, length) : 0;
  size->cy = c.font->ascent + c.font->descent;
  return TRUE;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = FindDeviceContext(hdc);
  Wnd* wnd = dc != nullptr ? FindWnd(dc->window) : nullptr;
  // The whole client area reads, even outside a paint's update area, as on the
  // platform; only points outside the client area are invalid.
  if (wnd == nullptr || !RectContains(ClientRectOf(*wnd), x, y)) {
    return CLR_INVALID;
  }
  // The platform's window DC without WS_CLIPCHILDREN reads what is on
  // screen, and a child covers its parent there.
  POINT point{x, y};
  Wnd& shown = DeepestAt(*wnd, point, Shown);
  Connection& c = OpenConnection();
  // One round trip fetches the whole buffer; reads that follow without
  // drawing in between are answered from it.
  if (shown.xres.pixelCache == nullptr) {
    shown.xres.pixelCache = XGetImage(c.display, shown.xres.backBuffer, 0, 0, XExtent(shown.width),
                                      XExtent(shown.height), AllPlanes, ZPixmap);
    if (shown.xres.pixelCache == nullptr) {
      return CLR_INVALID;
    }
  }
  return ColorOfPixel(XGetPixel(shown.xres.pixelCache, point.x, point.y));
}
