// Pure geometry of the layer: sizes and places as X takes them, pointer
// positions packed into lParam, colours as X pixels, over the core's
// rectangles and frame metrics. No X and no state here, so all of it is
// tested without a display.
#pragma once

#include "winapi/core/geometry.h"
#include "winapi/winapi.h"

namespace layer {

// The core's rectangles and frame metrics, under the names the layer has
// always used.
using core::ClientSizeForOuter;
using core::FrameForStyle;
using core::FrameMetrics;
using core::IntersectRects;
using core::NormalizedRect;
using core::OffsetRectBy;
using core::RectContains;
using core::RectIsEmpty;
using core::RectsEqual;
using core::SaturatedLong;
using core::SubtractFromBounds;
using core::UnionRects;

// The most X takes for a window's or pixmap's width or height, and for a
// coordinate (16 bits, signed).
inline constexpr int X_MAX_SIZE = 32767;
inline constexpr int X_MIN_COORDINATE = -32768;
inline constexpr int X_MAX_COORDINATE = 32767;

// A width or height as X takes it: X refuses windows and pixmaps without
// area, so an empty client area still has one pixel there, and takes 16
// bits a side.
unsigned XExtent(int size);
// A window's place as X takes it: 16 bits, signed.
int XCoordinate(int value);

// x in the low word, y in the high word, each as 16 bits (negative
// coordinates wrap, as on the platform).
LPARAM PointerLParam(int x, int y);

// A true-colour visual's channel masks.
struct ChannelMasks {
  unsigned long red;
  unsigned long green;
  unsigned long blue;
};
unsigned long PixelFromColor(COLORREF color, const ChannelMasks& masks);
COLORREF ColorFromPixel(unsigned long pixel, const ChannelMasks& masks);

}  // namespace layer
