// A surface's box converted for each visual the layer meets: the bytes of
// each pixel, where each row starts, and that the colour read back through
// the visual's masks (or colormap) is the one drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "winapi/core/canvas.h"
#include "winapi/layer/pixel_images.h"

namespace {

struct Visual {
  const char* name;
  int bitsPerPixel;
  layer::ChannelMasks masks;
};

// 8-bit channels survive 24- and 30-bit visuals exactly; 15- and 16-bit ones
// keep the top 5 or 6 bits.
const Visual TRUE_COLOR_VISUALS[] = {
    {"depth 15", 16, {0x7C00, 0x03E0, 0x001F}},
    {"depth 16", 16, {0xF800, 0x07E0, 0x001F}},
    {"depth 24 in 32 bits", 32, {0xFF0000, 0x00FF00, 0x0000FF}},
    {"depth 24 packed", 24, {0xFF0000, 0x00FF00, 0x0000FF}},
    {"depth 30", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}},
};

constexpr COLORREF COLORS[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0xC0, 0xC0, 0xC0),
                               RGB(0x12, 0x80, 0xFE)};

// A surface with one colour a column, and a box that leaves a column and a
// row out on each side.
core::Surface Striped() {
  core::Surface surface;
  EXPECT_TRUE(core::ResizeSurface(surface, 6, 4, RGB(9, 9, 9)));
  for (int x = 0; x < 4; ++x) {
    core::FillRectangle(core::CanvasOn(surface, core::SurfaceBounds(surface)), RECT{x + 1, 0, x + 2, 4},
                        COLORS[x]);
  }
  return surface;
}

constexpr RECT BOX{1, 1, 5, 3};

unsigned long ValueAt(const std::vector<std::uint8_t>& image, std::size_t bytesPerLine, int bitsPerPixel,
                      int x, int y) {
  const std::size_t bytes = static_cast<std::size_t>(bitsPerPixel / 8);
  const std::size_t at = static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * bytes;
  unsigned long value = 0;
  for (std::size_t b = bytes; b-- > 0;) {
    value = (value << 8) | image[at + b];
  }
  return value;
}

bool Near(COLORREF a, COLORREF b, int slack) {
  auto close = [slack](int p, int q) { return p - q <= slack && q - p <= slack; };
  return close(GetRValue(a), GetRValue(b)) && close(GetGValue(a), GetGValue(b)) &&
         close(GetBValue(a), GetBValue(b));
}

TEST(PixelImages, EveryTrueColourVisualGetsTheColoursDrawnInItsOwnLayout) {
  for (const Visual& visual : TRUE_COLOR_VISUALS) {
    SCOPED_TRACE(visual.name);
    const core::Surface surface = Striped();
    layer::PixelConverter converter = layer::PixelConverter::ForTrueColor(visual.masks);
    const std::size_t bytesPerLine = layer::BytesPerLine(4, visual.bitsPerPixel);
    EXPECT_EQ(bytesPerLine % 4, 0U);
    EXPECT_GE(bytesPerLine * 8, static_cast<std::size_t>(4 * visual.bitsPerPixel));
    // A byte past the box's rows must stay as it was.
    std::vector<std::uint8_t> image(bytesPerLine * 2 + 1, 0xAB);
    layer::ConvertBox(surface, BOX, visual.bitsPerPixel, converter, image.data(), bytesPerLine);
    EXPECT_EQ(image.back(), 0xAB);
    const int slack = visual.masks.green == 0x07E0 || visual.masks.green == 0x03E0 ? 8 : 0;
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) {
        const COLORREF shown =
            layer::ColorFromPixel(ValueAt(image, bytesPerLine, visual.bitsPerPixel, x, y), visual.masks);
        EXPECT_TRUE(Near(shown, COLORS[x], slack))
            << "at " << x << "," << y << ": 0x" << std::hex << shown << " for 0x" << COLORS[x];
      }
    }
  }
}

TEST(PixelImages, AColormapIsAskedOncePerRunOfOneColour) {
  const core::Surface surface = Striped();
  std::map<COLORREF, unsigned long> cells{
      {COLORS[0], 3}, {COLORS[1], 200}, {COLORS[2], 17}, {COLORS[3], 42}, {RGB(9, 9, 9), 1}};
  int asked = 0;
  layer::PixelConverter converter = layer::PixelConverter::ForColormap([&](COLORREF color) {
    ++asked;
    return cells.at(color);
  });
  // A box one column wide: every row is the same colour as the last.
  const std::size_t bytesPerLine = layer::BytesPerLine(1, 8);
  std::vector<std::uint8_t> column(bytesPerLine * 4);
  layer::ConvertBox(surface, RECT{3, 0, 4, 4}, 8, converter, column.data(), bytesPerLine);
  EXPECT_EQ(asked, 1);
  for (std::size_t y = 0; y < 4; ++y) {
    EXPECT_EQ(column[y * bytesPerLine], 17);
  }
  std::vector<std::uint8_t> image(layer::BytesPerLine(4, 8) * 2);
  layer::ConvertBox(surface, BOX, 8, converter, image.data(), layer::BytesPerLine(4, 8));
  const std::vector<std::uint8_t> firstRow(image.begin(), image.begin() + 4);
  EXPECT_EQ(firstRow, (std::vector<std::uint8_t>{3, 200, 17, 42}));
}

TEST(PixelImages, OnlyAVisualLaidOutAsTheSurfaceTakesItAsItIs) {
  EXPECT_TRUE(layer::StoresAsSurface({0xFF0000, 0x00FF00, 0x0000FF}, 32));
  EXPECT_FALSE(layer::StoresAsSurface({0xFF0000, 0x00FF00, 0x0000FF}, 24)) << "packed";
  EXPECT_FALSE(layer::StoresAsSurface({0x0000FF, 0x00FF00, 0xFF0000}, 32)) << "blue highest";
  EXPECT_FALSE(layer::StoresAsSurface({0x3FF00000, 0x000FFC00, 0x000003FF}, 32)) << "depth 30";
  for (const int bits : {8, 16, 24, 32}) {
    EXPECT_TRUE(layer::IsWritableDepth(bits)) << bits;
  }
  for (const int bits : {0, 1, 4, 12}) {
    EXPECT_FALSE(layer::IsWritableDepth(bits)) << bits;
  }
}

}  // namespace
