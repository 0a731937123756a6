// Surfaces: the pixel format drivers present, sizes refused before any
// allocation, and reading back with CLR_INVALID outside.
#include <gtest/gtest.h>

#include <climits>

#include "winapi/core/surface.h"

namespace {

// A pixel holds red, green and blue as 0x00RRGGBB. ColorOfPixel ignores the top byte, so
// 0xFF123456 gives the same colour as 0x00123456.
TEST(Surface, PixelsAreRedGreenBlueFromTheHighByteDown) {
  EXPECT_EQ(core::PixelOfColor(RGB(0x12, 0x34, 0x56)), 0x00123456U);
  EXPECT_EQ(core::ColorOfPixel(0xFF123456U), RGB(0x12, 0x34, 0x56)) << "the top byte is not colour";
}

// On a 3x2 surface, x runs from 0 to 2 and y from 0 to 1. Each point one past an edge, and each
// int extreme, reads CLR_INVALID.
TEST(Surface, ReadsWhatWasFilledAndNothingOutside) {
  core::Surface surface;
  ASSERT_TRUE(core::ResizeSurface(surface, 3, 2, RGB(1, 2, 3)));
  EXPECT_EQ(core::ReadPixel(surface, 2, 1), RGB(1, 2, 3));
  const POINT outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  for (const POINT& p : outside) {
    EXPECT_EQ(core::ReadPixel(surface, p.x, p.y), CLR_INVALID) << p.x << "," << p.y;
  }
}

// Each case starts from a 2x2 surface filled with RGB(9, 9, 9). A refused resize must leave both
// its width and its pixels as they were. One case has both sides within SURFACE_MAX_SIDE, yet
// their product is still refused.
TEST(Surface, RefusesSizesItCannotHoldAndKeepsItsPixels) {
  struct Case {
    const char* name;
    int width;
    int height;
  };
  const Case refused[] = {
      {"negative width", -1, 10},
      {"negative height", 10, -1},
      {"wider than X takes", core::SURFACE_MAX_SIDE + 1, 1},
      {"taller than X takes", 1, core::SURFACE_MAX_SIDE + 1},
      {"too many pixels in all", core::SURFACE_MAX_SIDE, core::SURFACE_MAX_SIDE},
      {"int limits", INT_MAX, INT_MAX},
  };
  for (const Case& c : refused) {
    core::Surface surface;
    ASSERT_TRUE(core::ResizeSurface(surface, 2, 2, RGB(9, 9, 9)));
    EXPECT_FALSE(core::ResizeSurface(surface, c.width, c.height, RGB(0, 0, 0))) << c.name;
    EXPECT_EQ(surface.width, 2) << c.name;
    EXPECT_EQ(core::ReadPixel(surface, 1, 1), RGB(9, 9, 9)) << c.name;
  }
  // A width of zero is accepted, but the surface then has no pixel, so even (0, 0) reads
  // CLR_INVALID.
  core::Surface empty;
  EXPECT_TRUE(core::ResizeSurface(empty, 0, 5, RGB(0, 0, 0))) << "an empty client area is a valid one";
  EXPECT_EQ(core::ReadPixel(empty, 0, 0), CLR_INVALID);
}

}  // namespace
