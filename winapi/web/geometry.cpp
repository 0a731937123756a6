// Rectangles with half-open edges and the classic frame metrics.
#include <algorithm>
#include <climits>

#include "winapi/web/state.h"

namespace web {

bool RectIsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

bool RectContains(const RECT& rect, int x, int y) {
  return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

RECT IntersectRects(const RECT& a, const RECT& b) {
  const RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  return RectIsEmpty(result) ? RECT{0, 0, 0, 0} : result;
}

RECT UnionRects(const RECT& a, const RECT& b) {
  if (RectIsEmpty(a)) {
    return RectIsEmpty(b) ? RECT{0, 0, 0, 0} : b;
  }
  if (RectIsEmpty(b)) {
    return a;
  }
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

namespace {

// Update areas may span the whole int range (ValidateRect of everything), so
// moving one into a child's coordinates must not overflow.
LONG Saturated(long long value) { return static_cast<LONG>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

RECT OffsetRectBy(const RECT& rect, int dx, int dy) {
  return RECT{Saturated(static_cast<long long>(rect.left) + dx),
              Saturated(static_cast<long long>(rect.top) + dy),
              Saturated(static_cast<long long>(rect.right) + dx),
              Saturated(static_cast<long long>(rect.bottom) + dy)};
}

RECT ClientRectOf(const Wnd& wnd) { return RECT{0, 0, wnd.width, wnd.height}; }

// A caption window has a fixed 3-pixel frame and a 19-pixel caption; a
// plain border is 1 pixel.
Frame FrameForStyle(DWORD style) {
  int edge = 0;
  if ((style & WS_THICKFRAME) != 0) {
    edge = 4;
  } else if ((style & WS_DLGFRAME) != 0) {
    edge = 3;
  } else if ((style & WS_BORDER) != 0) {
    edge = 1;
  }
  return Frame{edge, (style & WS_CAPTION) == WS_CAPTION ? 19 : 0};
}

}  // namespace web
