// FrameRgn for a rectangular region: strokes of the given width (left and
// right) and height (top and bottom) laid inside the region.
#pragma once

#include <array>

#include "winapi/core/canvas.h"

namespace core {

// Top, bottom, left, right. Each lies inside region whatever the edges and
// strokes (strokes wider than the region fill it); computed in 64 bits.
std::array<RECT, 4> FrameStrokes(const RECT& region, int width, int height);

// Nothing is drawn for a stroke width or height below 1, as on the platform.
void FrameRectangle(const Canvas& canvas, const RECT& region, int width, int height, COLORREF color);

}  // namespace core
