// The layer's pure geometry: sizes as X takes them, pointer positions in
// lParam and colours as X pixels.
#include <gtest/gtest.h>

#include <climits>

#include "winapi/layer/geometry.h"

using namespace layer;

namespace {

TEST(XExtent, GivesAnEmptyOrNegativeSideOnePixel) {
  EXPECT_EQ(XExtent(0), 1u);
  EXPECT_EQ(XExtent(-3), 1u);
  EXPECT_EQ(XExtent(1), 1u);
  EXPECT_EQ(XExtent(344), 344u);
}

TEST(PointerLParam, PutsXLowAndYHighAsSixteenBitWords) {
  EXPECT_EQ(PointerLParam(0, 0), 0);
  EXPECT_EQ(LOWORD(PointerLParam(325, 300)), 325);
  EXPECT_EQ(HIWORD(PointerLParam(325, 300)), 300);
  EXPECT_EQ(PointerLParam(1, 2), 0x00020001);
  // Left of or above a window that holds the capture.
  EXPECT_EQ(static_cast<short>(LOWORD(PointerLParam(-3, -7))), -3);
  EXPECT_EQ(static_cast<short>(HIWORD(PointerLParam(-3, -7))), -7);
  EXPECT_GE(PointerLParam(-3, -7), 0) << "a 32-bit value, zero-extended, as on the platform";
}

TEST(Colors, RoundTripThroughTrueColorPixels) {
  const ChannelMasks rgb888{0xFF0000, 0x00FF00, 0x0000FF};
  EXPECT_EQ(PixelFromColor(RGB(0x12, 0x34, 0x56), rgb888), 0x123456u);
  EXPECT_EQ(ColorFromPixel(0x123456, rgb888), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(ColorFromPixel(0xFFFFFF, rgb888), 0x00FFFFFFu);

  const ChannelMasks rgb565{0xF800, 0x07E0, 0x001F};
  EXPECT_EQ(PixelFromColor(RGB(255, 255, 255), rgb565), 0xFFFFu);
  EXPECT_EQ(PixelFromColor(RGB(255, 0, 0), rgb565), 0xF800u);
  for (COLORREF color : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)}) {
    EXPECT_EQ(ColorFromPixel(PixelFromColor(color, rgb565), rgb565), color);
  }
}

}  // namespace
