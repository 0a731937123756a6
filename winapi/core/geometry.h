// Pure geometry of the subset: rectangles with half-open edges (left and top
// inside, right and bottom outside) that may lie anywhere an int reaches,
// and the frame the platform's classic metrics put around a client area.
// Sums that could leave int are made in 64 bits and saturated.
#pragma once

#include "winapi/winapi.h"

namespace core {

bool RectIsEmpty(const RECT& rect);
bool RectsEqual(const RECT& a, const RECT& b);
RECT NormalizedRect(int left, int top, int right, int bottom);
bool RectContains(const RECT& rect, int x, int y);
// Empty results are all {0, 0, 0, 0}, so that they compare equal.
RECT IntersectRects(const RECT& a, const RECT& b);
// The bounding rectangle of both; an empty operand does not count.
RECT UnionRects(const RECT& a, const RECT& b);
// The bounding rectangle of area minus removed. Update areas are kept as
// bounding rectangles, so a removal that leaves an L-shape keeps the whole.
RECT SubtractFromBounds(const RECT& area, const RECT& removed);
// Edges saturate at the limits of int.
RECT OffsetRectBy(const RECT& rect, long long dx, long long dy);
// value, or the nearest int to it.
LONG SaturatedLong(long long value);

// The frame the platform's classic metrics put around a client area.
struct FrameMetrics {
  int left;
  int top;
  int right;
  int bottom;
};
inline constexpr int CLASSIC_CAPTION_HEIGHT = 19;
inline constexpr int CLASSIC_FIXED_FRAME = 3;
inline constexpr int CLASSIC_SIZING_FRAME = 4;
inline constexpr int CLASSIC_BORDER = 1;

FrameMetrics FrameForStyle(DWORD style);
// Never negative: a window smaller than its frame has an empty client area.
SIZE ClientSizeForOuter(DWORD style, int outerWidth, int outerHeight);
// The outer size CW_USEDEFAULT stands for: three quarters of the screen for
// an overlapped window; nothing for a pop-up or a child, as on the platform.
SIZE DefaultOuterSize(DWORD style, SIZE screen);

}  // namespace core
