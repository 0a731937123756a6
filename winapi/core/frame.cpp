// Frames as four clipped bars. Edges near the limits of int and strokes up
// to INT_MAX are common in callers' bad input; the bars are computed in 64
// bits so that a sum cannot wrap and place a stroke outside the region.
#include "winapi/core/frame.h"

#include <algorithm>

#include "winapi/core/geometry.h"

namespace core {

std::array<RECT, 4> FrameStrokes(const RECT& region, int width, int height) {
  const long long left = region.left;
  const long long top = region.top;
  const long long right = region.right;
  const long long bottom = region.bottom;
  const LONG topInner = SaturatedLong(std::min(bottom, top + height));
  const LONG bottomInner = SaturatedLong(std::max(top, bottom - height));
  const LONG leftInner = SaturatedLong(std::min(right, left + width));
  const LONG rightInner = SaturatedLong(std::max(left, right - width));
  return {RECT{region.left, region.top, region.right, topInner},
          RECT{region.left, bottomInner, region.right, region.bottom},
          RECT{region.left, region.top, leftInner, region.bottom},
          RECT{rightInner, region.top, region.right, region.bottom}};
}

void FrameRectangle(const Canvas& canvas, const RECT& region, int width, int height, COLORREF color) {
  if (width < 1 || height < 1 || RectIsEmpty(region)) {
    return;
  }
  for (const RECT& stroke : FrameStrokes(region, width, height)) {
    FillRectangle(canvas, stroke, color);
  }
}

}  // namespace core
