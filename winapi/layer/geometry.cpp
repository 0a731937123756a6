// Pure geometry of the layer.
#include "winapi/layer/geometry.h"

#include <algorithm>
#include <bit>

namespace layer {

unsigned XExtent(int size) { return static_cast<unsigned>(std::clamp(size, 1, X_MAX_SIZE)); }

int XCoordinate(int value) { return std::clamp(value, X_MIN_COORDINATE, X_MAX_COORDINATE); }

LPARAM PointerLParam(int x, int y) { return MAKELPARAM(x, y); }

namespace {

// Scales an 8-bit channel into the bits of mask, and back.
unsigned long ChannelToPixel(unsigned value, unsigned long mask) {
  // A channel without mask bits contributes nothing, and countr_zero of zero would give a shift as
  // wide as the type.
  if (mask == 0) {
    return 0;
  }
  // The shift is where the mask's field starts, and maximum is the field's largest value; the +127
  // rounds to nearest. For a mask of 0xF800, shift is 11 and maximum 31, so 128 gives (3968 + 127)
  // / 255 = 16.
  const int shift = std::countr_zero(mask);
  const unsigned long maximum = mask >> shift;
  return ((value * maximum + 127) / 255) << shift;
}

unsigned ChannelFromPixel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) {
    return 0;
  }
  const int shift = std::countr_zero(mask);
  const unsigned long maximum = mask >> shift;
  // Rounds back to 8 bits: a field of 16 with maximum 31 gives (4080 + 15) / 31 = 132.
  return static_cast<unsigned>((((pixel & mask) >> shift) * 255 + maximum / 2) / maximum);
}

}  // namespace

unsigned long PixelFromColor(COLORREF color, const ChannelMasks& masks) {
  return ChannelToPixel(GetRValue(color), masks.red) | ChannelToPixel(GetGValue(color), masks.green) |
         ChannelToPixel(GetBValue(color), masks.blue);
}

COLORREF ColorFromPixel(unsigned long pixel, const ChannelMasks& masks) {
  return RGB(ChannelFromPixel(pixel, masks.red), ChannelFromPixel(pixel, masks.green),
             ChannelFromPixel(pixel, masks.blue));
}

}  // namespace layer
