// Converting surface pixels into the visual's, a box at a time.
#include "winapi/layer/pixel_images.h"

#include <utility>

namespace layer {

// Turns 0x00RRGGBB surface pixels into the bytes an X image of the screen's visual holds. A
// PixelConverter is made once for the visual, from channel tables for true colour or from a
// colormap lookup. ConvertBox then asks it for every pixel of a box and writes each value's low
// bytes into rows bytesPerLine apart. The colormap converter keeps its last colour across calls,
// so one run of a colour spanning rows or boxes costs a single lookup.
PixelConverter PixelConverter::ForTrueColor(const ChannelMasks& masks) {
  PixelConverter converter;
  for (unsigned value = 0; value < 256; ++value) {
    // Each channel's pixel bits on their own; ValueOf ORs the three entries together, so 768
    // conversions here replace one per drawn pixel.
    converter.red_[value] = PixelFromColor(RGB(value, 0, 0), masks);
    converter.green_[value] = PixelFromColor(RGB(0, value, 0), masks);
    converter.blue_[value] = PixelFromColor(RGB(0, 0, value), masks);
  }
  return converter;
}

PixelConverter PixelConverter::ForColormap(std::function<unsigned long(COLORREF)> lookup) {
  PixelConverter converter;
  converter.trueColor_ = false;
  converter.lookup_ = std::move(lookup);
  return converter;
}

unsigned long PixelConverter::ValueOf(std::uint32_t surfacePixel) {
  if (trueColor_) {
    return red_[(surfacePixel >> 16) & 0xFF] | green_[(surfacePixel >> 8) & 0xFF] |
           blue_[surfacePixel & 0xFF];
  }
  // haveLast_ makes the first pixel look up its colour even when it equals the initial lastPixel_
  // of 0.
  if (!haveLast_ || surfacePixel != lastPixel_) {
    lastValue_ = lookup_(core::ColorOfPixel(surfacePixel));
    lastPixel_ = surfacePixel;
    haveLast_ = true;
  }
  return lastValue_;
}

bool IsWritableDepth(int bitsPerPixel) {
  return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

bool StoresAsSurface(const ChannelMasks& masks, int bitsPerPixel) {
  return bitsPerPixel == 32 && masks.red == 0xFF0000 && masks.green == 0x00FF00 && masks.blue == 0x0000FF;
}

std::size_t BytesPerLine(int width, int bitsPerPixel) {
  const std::size_t bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel);
  // A width of 3 at 24 bits is 72 bits, rounded to 96: 12 bytes.
  return (bits + 31) / 32 * 4;
}

void ConvertBox(const core::Surface& surface, const RECT& box, int bitsPerPixel, PixelConverter& converter,
                std::uint8_t* out, std::size_t bytesPerLine) {
  // At 24 bits each pixel takes 3 bytes, and the value's higher bytes are dropped.
  const auto bytes = static_cast<std::size_t>(bitsPerPixel / 8);
  const auto stride = static_cast<std::size_t>(surface.width);
  for (LONG y = box.top; y < box.bottom; ++y) {
    // Rows are surface.width pixels apart, so box must lie within the surface.
    const std::uint32_t* row = surface.pixels.get() + static_cast<std::size_t>(y) * stride;
    std::uint8_t* to = out + static_cast<std::size_t>(y - box.top) * bytesPerLine;
    for (LONG x = box.left; x < box.right; ++x) {
      unsigned long value = converter.ValueOf(row[x]);
      for (std::size_t b = 0; b < bytes; ++b) {
        *to++ = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
      }
    }
  }
}

}  // namespace layer
