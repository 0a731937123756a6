// The default face: the metrics the game's label and button are laid out
// by, and the look (bold, proportional, whole pixels) it must have.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "winapi/core/text.h"

namespace {

const core::Face& Face() { return core::DefaultFace(); }

SIZE ExtentOf(const char* text) {
  const std::optional<SIZE> size = core::TextExtent(Face(), text, static_cast<int>(std::strlen(text)));
  EXPECT_TRUE(size.has_value()) << text;
  return size.value_or(SIZE{-1, -1});
}

// Rows of the glyph that have ink.
int InkedRows(const core::Glyph& glyph) {
  int rows = 0;
  for (std::uint16_t row : glyph.rows) {
    rows += row != 0 ? 1 : 0;
  }
  return rows;
}

TEST(DefaultFace, HasTheDeviceContextsCell) {
  EXPECT_EQ(Face().ascent, 13);
  EXPECT_EQ(Face().descent, 3);
  EXPECT_EQ(ExtentOf("x").cy, 16);
  EXPECT_EQ(ExtentOf("").cy, 16) << "an empty text still has the cell's height";
  EXPECT_EQ(ExtentOf("").cx, 0);
}

TEST(DefaultFace, SetsTheLabelAndTheButtonAsWide) {
  // The label starts 2 pixels into its 40-pixel box, behind a 2-pixel
  // stroke: wider than 36 and its cell would cover the right stroke.
  const LONG label = ExtentOf("Click!").cx;
  EXPECT_GE(label, 33);
  EXPECT_LE(label, 36);
  EXPECT_EQ(ExtentOf("x").cx, 7);
  // Proportional: the extent is the sum of each character's own width.
  EXPECT_LT(ExtentOf("iiii").cx, ExtentOf("WWWW").cx);
  EXPECT_EQ(ExtentOf("Click!").cx, ExtentOf("Cli").cx + ExtentOf("ck!").cx);
}

TEST(DefaultFace, CapitalsAreAboutTenPixelsTallWithTwoPixelStems) {
  const core::Glyph& capitalI = Face().glyphs['I'];
  const int capHeight = InkedRows(capitalI);
  EXPECT_GE(capHeight, 10);
  EXPECT_LE(capHeight, 11);
  for (std::uint16_t row : capitalI.rows) {
    if (row != 0) {
      EXPECT_EQ(std::popcount(row), 2) << "a bold stem is two pixels wide";
    }
  }
  // The baseline: the capital's last inked row is the one above it.
  EXPECT_NE(capitalI.rows[static_cast<std::size_t>(Face().ascent - 1)], 0);
  EXPECT_EQ(capitalI.rows[static_cast<std::size_t>(Face().ascent)], 0);
  EXPECT_NE(Face().glyphs['g'].rows[static_cast<std::size_t>(Face().ascent + 1)], 0) << "descenders go below";
}

TEST(DefaultFace, CoversPrintableLatin1) {
  for (int code = 0x21; code <= 0xFF; ++code) {
    if (code >= 0x7F && code <= 0xA0) {
      continue;
    }
    if (code == 0xAD) {
      continue;  // the soft hyphen shows as a hyphen in some fonts and as nothing in others
    }
    const core::Glyph& glyph = Face().glyphs[static_cast<std::size_t>(code)];
    EXPECT_GT(glyph.advance, 0) << code;
    EXPECT_GT(InkedRows(glyph), 0) << "no ink for " << code;
    for (int row = Face().ascent + Face().descent; row < core::FACE_MAX_HEIGHT; ++row) {
      EXPECT_EQ(glyph.rows[static_cast<std::size_t>(row)], 0) << "ink below the cell in " << code;
    }
  }
  EXPECT_EQ(InkedRows(Face().glyphs[' ']), 0);
  EXPECT_GT(Face().glyphs[' '].advance, 0);
}

TEST(TextExtent, RefusesInvalidText) {
  EXPECT_FALSE(core::TextExtent(Face(), nullptr, 1).has_value());
  EXPECT_FALSE(core::TextExtent(Face(), "x", -1).has_value());
  EXPECT_TRUE(core::TextExtent(Face(), nullptr, 0).has_value());
  // Counts length characters, past a zero byte too.
  EXPECT_EQ(core::TextExtent(Face(), "x\0x", 3)->cx, 2 * ExtentOf("x").cx + Face().glyphs[0].advance);
}

}  // namespace
