// A window's client area in memory: the pixels every drawing call writes
// and GetPixel reads, which a platform driver only has to present.
//
// Pixels are 32 bits, 0x00RRGGBB, row after row from the top: the order a
// little-endian 24-bit X visual and most frame buffers take as they are.
#pragma once

#include <cstdint>
#include <memory>

#include "winapi/core/buffer_content.h"
#include "winapi/winapi.h"

namespace core {

struct Surface {
  int width = 0;
  int height = 0;
  std::unique_ptr<std::uint32_t[]> pixels;  // width * height of them
  // What the pixels hold and what the screen shows of them, as far as is
  // known without reading pixels: every fill notes itself in content, and
  // presenting compares the two to send only what can differ.
  BufferContent content;
  BufferContent shown;
  // Outside this box the screen shows the surface already: the bounds of
  // what was drawn or lost since it was last presented.
  RECT unpresented{0, 0, 0, 0};
  // Counts the fills that touched a pixel, so that a control can tell
  // whether anything drew over what it drew.
  unsigned drawCount = 0;
};

// No side may pass X's 16-bit limit, and no surface may pass 256 MiB (the
// area of eight 4K screens): a size beyond that is refused, never allocated.
inline constexpr int SURFACE_MAX_SIDE = 32767;
inline constexpr long long SURFACE_MAX_PIXELS = 1LL << 26;

// Inline: every fill and every pixel presented converts.
inline std::uint32_t PixelOfColor(COLORREF color) {
  return (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}
inline COLORREF ColorOfPixel(std::uint32_t pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Gives the surface the new size, every pixel the given colour. False (and
// the surface unchanged) for a negative or too large size, or when memory
// runs out. Nothing is known of what the screen shows afterwards.
bool ResizeSurface(Surface& surface, int width, int height, COLORREF color);
// The same, but the pixels the old and new sizes share keep their colour.
bool ResizeSurfaceKeeping(Surface& surface, int width, int height, COLORREF color);

// CLR_INVALID outside the surface.
COLORREF ReadPixel(const Surface& surface, int x, int y);

// The surface's whole area, {0, 0, width, height}.
RECT SurfaceBounds(const Surface& surface);

}  // namespace core
