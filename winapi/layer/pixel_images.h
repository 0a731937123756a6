// A surface's pixels (0x00RRGGBB) as the screen's visual stores them, for
// images sent to X: true colour of any depth by channel tables made once,
// any other visual through its colormap. Pure, so that every visual is
// tested without a display.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "winapi/core/surface.h"
#include "winapi/layer/geometry.h"

namespace layer {

class PixelConverter {
 public:
  static PixelConverter ForTrueColor(const ChannelMasks& masks);
  // Each colour through lookup (a colormap's cell), asked again only when
  // the colour changes: drawing comes in runs of one colour.
  static PixelConverter ForColormap(std::function<unsigned long(COLORREF)> lookup);

  unsigned long ValueOf(std::uint32_t surfacePixel);

 private:
  bool trueColor_ = true;
  std::array<unsigned long, 256> red_{};
  std::array<unsigned long, 256> green_{};
  std::array<unsigned long, 256> blue_{};
  std::function<unsigned long(COLORREF)> lookup_;
  bool haveLast_ = false;
  std::uint32_t lastPixel_ = 0;
  unsigned long lastValue_ = 0;
};

// Whether bitsPerPixel is one this layer writes: 8, 16, 24 or 32.
bool IsWritableDepth(int bitsPerPixel);

// Whether a visual stores pixels as a surface does (8 bits a channel in a
// 32-bit pixel, red highest), so that a surface is sent as it is.
bool StoresAsSurface(const ChannelMasks& masks, int bitsPerPixel);

// The bytes one row of width pixels takes, rounded up to 32 bits.
std::size_t BytesPerLine(int width, int bitsPerPixel);

// Writes box (within the surface) into out, row after row bytesPerLine
// apart, each pixel bitsPerPixel wide, least significant byte first.
void ConvertBox(const core::Surface& surface, const RECT& box, int bitsPerPixel, PixelConverter& converter,
                std::uint8_t* out, std::size_t bytesPerLine);

}  // namespace layer
