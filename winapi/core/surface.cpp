// Surfaces: their size, their pixel format and reading them back.
#include "winapi/core/surface.h"

#include <algorithm>
#include <new>

#include "winapi/core/geometry.h"

namespace core {

namespace {

bool Resize(Surface& surface, int width, int height, COLORREF color, bool keep) {
  if (width < 0 || height < 0 || width > SURFACE_MAX_SIDE || height > SURFACE_MAX_SIDE ||
      static_cast<long long>(width) * height > SURFACE_MAX_PIXELS) {
    return false;
  }
  // The web build has no exceptions: running out of memory is an answer
  // here, not an abort.
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]);
  if (pixels == nullptr) {
    return false;
  }
  std::fill_n(pixels.get(), count, PixelOfColor(color));
  const bool kept = keep && surface.pixels != nullptr;
  if (kept) {
    const auto rows = static_cast<std::size_t>(std::min(height, surface.height));
    const auto columns = static_cast<std::size_t>(std::min(width, surface.width));
    for (std::size_t y = 0; y < rows; ++y) {
      std::copy_n(surface.pixels.get() + y * static_cast<std::size_t>(surface.width), columns,
                  pixels.get() + y * static_cast<std::size_t>(width));
    }
  }
  surface.pixels = std::move(pixels);
  surface.width = width;
  surface.height = height;
  // What a kept surface holds is not worth working out: the next
  // presentation takes everything.
  surface.content = kept ? BufferContent{} : UniformContent(color);
  surface.shown = BufferContent{};
  surface.unpresented = SurfaceBounds(surface);
  ++surface.drawCount;
  return true;
}

}  // namespace

bool ResizeSurface(Surface& surface, int width, int height, COLORREF color) {
  return Resize(surface, width, height, color, false);
}

bool ResizeSurfaceKeeping(Surface& surface, int width, int height, COLORREF color) {
  return Resize(surface, width, height, color, true);
}

COLORREF ReadPixel(const Surface& surface, int x, int y) {
  if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) {
    return CLR_INVALID;
  }
  return ColorOfPixel(surface.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.width) +
                                     static_cast<std::size_t>(x)]);
}

RECT SurfaceBounds(const Surface& surface) { return RECT{0, 0, surface.width, surface.height}; }

}  // namespace core
