// The nearest colour a full colormap offers: what the layer draws with on an
// 8-bit screen once no cell is left for a colour of its own.
#include <gtest/gtest.h>

#include <vector>

#include "winapi/layer/palette.h"

namespace {

XColor Entry(unsigned long pixel, COLORREF color) {
  XColor entry{};
  entry.pixel = pixel;
  entry.red = static_cast<unsigned short>(GetRValue(color) * 0x101);
  entry.green = static_cast<unsigned short>(GetGValue(color) * 0x101);
  entry.blue = static_cast<unsigned short>(GetBValue(color) * 0x101);
  return entry;
}

struct NearestCase {
  const char* name;
  COLORREF wanted;
  std::size_t expected;
};

TEST(NearestColorIndex, PicksTheClosestEntryInRgbSpace) {
  const std::vector<XColor> entries{Entry(0, RGB(0, 0, 0)), Entry(1, RGB(255, 255, 255)),
                                    Entry(2, RGB(255, 0, 0)), Entry(3, RGB(128, 128, 128)),
                                    Entry(4, RGB(255, 255, 255))};
  const NearestCase cases[] = {
      {"exact black", RGB(0, 0, 0), 0},
      {"exact red", RGB(255, 0, 0), 2},
      {"light grey goes to mid grey, not white", RGB(0xB0, 0xB0, 0xB0), 3},
      {"face grey goes to white", RGB(0xC0, 0xC0, 0xC0), 1},
      {"dark red goes to red, not black", RGB(200, 20, 20), 2},
      {"of two equals, the first", RGB(255, 255, 255), 1},
  };
  for (const NearestCase& c : cases) {
    EXPECT_EQ(layer::NearestColorIndex(entries, c.wanted), c.expected) << c.name;
  }
}

TEST(NearestColorIndex, NoEntriesGiveTheFirstIndex) {
  EXPECT_EQ(layer::NearestColorIndex({}, RGB(1, 2, 3)), 0U);
}

}  // namespace
