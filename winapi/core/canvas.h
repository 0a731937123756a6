// Where drawing may land: a surface and the rectangle a device context may
// touch on it (a paint's update area, or the whole client area for GetDC).
// Every drawing call takes a canvas and writes only inside its clip.
#pragma once

#include "winapi/core/surface.h"

namespace core {

struct Canvas {
  Surface* surface = nullptr;
  // Always within the surface; empty when nothing may be drawn.
  RECT clip{};
};

// The clip is cut to the surface.
Canvas CanvasOn(Surface& surface, const RECT& clip);

// Sets the pixels of rect that lie inside the clip.
void FillRectangle(const Canvas& canvas, const RECT& rect, COLORREF color);

// Glyph ink, a row at a time: bit i of bits sets the pixel left + i columns
// along row y, where it lies inside the clip. The caller first declares the
// box all of the ink lies in with InkBox, once for a whole text, so that
// the bookkeeping is not paid per row.
void InkBox(const Canvas& canvas, const RECT& box);
void InkRow(const Canvas& canvas, long long left, long long y, unsigned bits, COLORREF color);

}  // namespace core
