// The drawing calls: solid fills, region frames and text go to the page's
// canvas of the DC's window, clipped to what the DC may draw on.
#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace web {

namespace {

// The window a context draws on and what it may touch; null when gone.
const Wnd* Target(const DeviceContext* dc) { return dc != nullptr ? FindWnd(dc->window) : nullptr; }

void Fill(const DeviceContext& dc, const RECT& rect, COLORREF color) {
  const RECT clipped = IntersectRects(rect, dc.clip);
  if (!RectIsEmpty(clipped)) {
    flinkor_fill(PageId(dc.window), clipped.left, clipped.top, clipped.right, clipped.bottom, color);
  }
}

}  // namespace

void PaintSolid(HDC hdc, const RECT& rect, COLORREF color) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  if (Target(dc) != nullptr) {
    Fill(*dc, rect, color);
  }
}

}  // namespace web

using namespace web;

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  const Brush* found = FindBrush(brush);
  if (Target(dc) == nullptr || rect == nullptr || found == nullptr) {
    return 0;
  }
  if (!found->hollow) {
    Fill(*dc, *rect, found->color);
  }
  return 1;
}

BOOL WINAPI FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  const Region* found = FindRegion(region);
  const Brush* paint = FindBrush(brush);
  if (Target(dc) == nullptr || found == nullptr || paint == nullptr) {
    return FALSE;
  }
  const RECT& r = found->rect;
  if (RectIsEmpty(r) || paint->hollow) {
    return TRUE;
  }
  // The stroke lies inside the region: bars along the top and bottom, then
  // the sides between them.
  Fill(*dc, RECT{r.left, r.top, r.right, r.top + height}, paint->color);
  Fill(*dc, RECT{r.left, r.bottom - height, r.right, r.bottom}, paint->color);
  Fill(*dc, RECT{r.left, r.top, r.left + width, r.bottom}, paint->color);
  Fill(*dc, RECT{r.right - width, r.top, r.right, r.bottom}, paint->color);
  return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int length, SIZE* size) {
  if (FindDeviceContext(hdc) == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) {
    return FALSE;
  }
  size->cx = length > 0 ? flinkor_text_width(text, length) : 0;
  size->cy = LINE_HEIGHT;
  return TRUE;
}

// The DC's default background mode is opaque: the text's cell is filled
// with the background colour first.
BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int length) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  if (Target(dc) == nullptr || length < 0 || (text == nullptr && length > 0)) {
    return FALSE;
  }
  if (length == 0) {
    return TRUE;
  }
  const RECT cell{x, y, x + flinkor_text_width(text, length), y + LINE_HEIGHT};
  Fill(*dc, cell, dc->backgroundColor);
  const RECT clip = IntersectRects(cell, dc->clip);
  if (!RectIsEmpty(clip)) {
    flinkor_text(PageId(dc->window), x, y, text, length, dc->textColor, clip.left, clip.top, clip.right,
                 clip.bottom);
  }
  return TRUE;
}

// What is shown at a client pixel, a visible child's pixels included.
COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  const DeviceContext* dc = FindDeviceContext(hdc);
  const Wnd* wnd = Target(dc);
  if (wnd == nullptr || !RectContains(dc->clip, x, y)) {
    return CLR_INVALID;
  }
  for (bool descended = true; descended;) {
    descended = false;
    for (auto it = wnd->children.rbegin(); it != wnd->children.rend(); ++it) {
      const Wnd* child = FindWnd(*it);
      if (child != nullptr && (child->style & WS_VISIBLE) != 0 &&
          RectContains(OffsetRectBy(ClientRectOf(*child), child->x, child->y), x, y)) {
        x -= child->x;
        y -= child->y;
        wnd = child;
        descended = true;
        break;
      }
    }
  }
  return flinkor_pixel(PageId(wnd->handle), x, y);
}
