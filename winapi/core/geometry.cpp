// Rectangle arithmetic that cannot overflow, and the classic frame.
#include "winapi/core/geometry.h"

#include <algorithm>
#include <climits>

namespace core {

// Helpers for half-open rectangles: every empty result is normalised to {0, 0, 0, 0}, so
// RectsEqual can compare empties, and edges that could leave int pass through SaturatedLong.
// FrameForStyle picks one edge width per style, and ClientSizeForOuter subtracts that frame from
// an outer size.
bool RectIsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

bool RectsEqual(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT NormalizedRect(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

bool RectContains(const RECT& rect, int x, int y) {
  return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

RECT IntersectRects(const RECT& a, const RECT& b) {
  const RECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
  // Disjoint inputs give inverted edges: {0, 0, 10, 10} and {20, 20, 30, 30} give {20, 20, 10,
  // 10}, which is empty and so becomes the zero rectangle.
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

RECT SubtractFromBounds(const RECT& area, const RECT& removed) {
  const RECT overlap = IntersectRects(area, removed);
  if (RectIsEmpty(overlap)) {
    return RectIsEmpty(area) ? RECT{0, 0, 0, 0} : area;
  }
  // A band that spans the area's whole width or height can shrink the bounds. For example, area
  // {0, 0, 10, 10} minus {0, 0, 10, 4} leaves {0, 4, 10, 10}.
  const bool coversWidth = overlap.left == area.left && overlap.right == area.right;
  const bool coversHeight = overlap.top == area.top && overlap.bottom == area.bottom;
  if (coversWidth && coversHeight) {
    return RECT{0, 0, 0, 0};
  }
  RECT result = area;
  // A full-width band in the middle, such as {0, 3, 10, 6}, matches neither edge, so the whole
  // area is kept as its bounds.
  if (coversWidth) {
    // A full-width band: what is left is above it, below it, or both.
    if (overlap.top == area.top) {
      result.top = overlap.bottom;
    } else if (overlap.bottom == area.bottom) {
      result.bottom = overlap.top;
    }
  } else if (coversHeight) {
    if (overlap.left == area.left) {
      result.left = overlap.right;
    } else if (overlap.right == area.right) {
      result.right = overlap.left;
    }
  }
  return result;
}

LONG SaturatedLong(long long value) {
  return static_cast<LONG>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

RECT OffsetRectBy(const RECT& rect, long long dx, long long dy) {
  return RECT{SaturatedLong(rect.left + dx), SaturatedLong(rect.top + dy), SaturatedLong(rect.right + dx),
              SaturatedLong(rect.bottom + dy)};
}

FrameMetrics FrameForStyle(DWORD style) {
  int edge = 0;
  // The checks are ordered: a sizing frame wins over a dialog frame, and a dialog frame wins over
  // a plain border. WS_CAPTION includes WS_DLGFRAME, so a captioned window without WS_THICKFRAME
  // gets the fixed frame.
  if ((style & WS_THICKFRAME) != 0) {
    edge = CLASSIC_SIZING_FRAME;
  } else if ((style & WS_DLGFRAME) != 0) {
    edge = CLASSIC_FIXED_FRAME;
  } else if ((style & WS_BORDER) != 0) {
    edge = CLASSIC_BORDER;
  }
  // Both caption bits must be set. For example, WS_POPUP | WS_CAPTION gives an edge of 3 and a top
  // of 3 + 19 = 22.
  const int caption = (style & WS_CAPTION) == WS_CAPTION ? CLASSIC_CAPTION_HEIGHT : 0;
  return FrameMetrics{edge, edge + caption, edge, edge};
}

SIZE ClientSizeForOuter(DWORD style, int outerWidth, int outerHeight) {
  const FrameMetrics frame = FrameForStyle(style);
  // In 64 bits: the outer size may be anything a caller passes.
  return SIZE{
      SaturatedLong(std::max<long long>(0, static_cast<long long>(outerWidth) - frame.left - frame.right)),
      SaturatedLong(std::max<long long>(0, static_cast<long long>(outerHeight) - frame.top - frame.bottom))};
}

SIZE DefaultOuterSize(DWORD style, SIZE screen) {
  if ((style & (WS_CHILD | WS_POPUP)) != 0) {
    return SIZE{0, 0};
  }
  // A negative screen size counts as 0. The product is taken in 64 bits so that it cannot
  // overflow, and 1024 by 768 gives 768 by 576.
  return SIZE{static_cast<LONG>(std::max<long long>(0, screen.cx) * 3 / 4),
              static_cast<LONG>(std::max<long long>(0, screen.cy) * 3 / 4)};
}

}  // namespace core
