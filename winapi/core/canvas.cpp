// The one place that writes pixels: every primitive reduces to solid
// rectangles clipped here, so nothing can land outside a canvas's clip, and
// each notes itself in what the surface is known to hold.
#include "winapi/core/canvas.h"

#include <algorithm>
#include <bit>

#include "winapi/core/geometry.h"

namespace core {

Canvas CanvasOn(Surface& surface, const RECT& clip) {
  return Canvas{&surface, IntersectRects(clip, SurfaceBounds(surface))};
}

void FillRectangle(const Canvas& canvas, const RECT& rect, COLORREF color) {
  const RECT visible = IntersectRects(rect, canvas.clip);
  if (RectIsEmpty(visible)) {
    return;
  }
  Surface& surface = *canvas.surface;
  const std::uint32_t pixel = PixelOfColor(color);
  // Outside the inked box every pixel has the content's colour already: an
  // erase in that colour (every repaint of the game starts with one) writes
  // only what was drawn since, not the whole client area.
  const bool sameColor = surface.content.known && PixelOfColor(surface.content.color) == pixel;
  const RECT written = sameColor ? IntersectRects(visible, surface.content.inked) : visible;
  NoteDrawing(surface.content, SurfaceBounds(surface), visible, color);
  surface.unpresented = UnionRects(surface.unpresented, visible);
  ++surface.drawCount;
  const auto width = static_cast<std::size_t>(surface.width);
  for (LONG y = written.top; y < written.bottom; ++y) {
    std::uint32_t* row = surface.pixels.get() + static_cast<std::size_t>(y) * width;
    std::fill(row + written.left, row + written.right, pixel);
  }
}

void InkBox(const Canvas& canvas, const RECT& box) {
  const RECT visible = IntersectRects(box, canvas.clip);
  if (RectIsEmpty(visible)) {
    return;
  }
  Surface& surface = *canvas.surface;
  NoteDrawing(surface.content, SurfaceBounds(surface), visible, std::nullopt);
  surface.unpresented = UnionRects(surface.unpresented, visible);
  ++surface.drawCount;
}

void InkRow(const Canvas& canvas, long long left, long long y, unsigned bits, COLORREF color) {
  if (y < canvas.clip.top || y >= canvas.clip.bottom) {
    return;
  }
  const std::uint32_t pixel = PixelOfColor(color);
  std::uint32_t* row = canvas.surface->pixels.get() +
                       static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.surface->width);
  // Straight from one set bit to the next: most of a glyph's row is blank.
  while (bits != 0) {
    const int bit = std::countr_zero(bits);
    const long long x = left + bit;
    if (x >= canvas.clip.left && x < canvas.clip.right) {
      row[x] = pixel;
    }
    bits &= bits - 1;
  }
}

}  // namespace core
