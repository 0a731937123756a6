// Pure geometry of the layer: rectangles, the classic window frame, pointer
// positions packed into lParam, colours as X pixels. No X and no state here,
// so all of it is tested without a display.
#pragma once

#include <array>

#include "winapi/winapi.h"

namespace layer {

bool RectIsEmpty(const RECT& rect);
bool RectsEqual(const RECT& a, const RECT& b);
RECT NormalizedRect(int left, int top, int right, int bottom);
// Left and top edges are inside, right and bottom edges are not.
bool RectContains(const RECT& rect, int x, int y);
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
// The most X takes for a window's or pixmap's width or height, and for a
// coordinate (16 bits, signed).
inline constexpr int X_MAX_SIZE = 32767;
inline constexpr int X_MIN_COORDINATE = -32768;
inline constexpr int X_MAX_COORDINATE = 32767;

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

// A width or height as X takes it: X refuses windows and pixmaps without
// area, so an empty client area still has one pixel there, and takes 16
// bits a side.
unsigned XExtent(int size);
// A window's place as X takes it: 16 bits, signed.
int XCoordinate(int value);

// x in the low word, y in the high word, each as 16 bits (negative
// coordinates wrap, as on the platform).
LPARAM PointerLParam(int x, int y);

// The four bars a frame of the given stroke width and height makes inside
// rect: top, bottom, left, right.
std::array<RECT, 4> FrameBars(const RECT& rect, int width, int height);

// A true-colour visual's channel masks.
struct ChannelMasks {
  unsigned long red;
  unsigned long green;
  unsigned long blue;
};
unsigned long PixelFromColor(COLORREF color, const ChannelMasks& masks);
COLORREF ColorFromPixel(unsigned long pixel, const ChannelMasks& masks);

}  // namespace layer
