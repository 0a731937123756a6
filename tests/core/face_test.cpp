// The compiled-in faces: the metrics the game's label, the button and the
// message box are laid out by, and the look (weight, proportional widths,
// whole pixels, Latin-1 coverage) each must have.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "winapi/core/text.h"

namespace {

SIZE ExtentOf(const core::Face& face, const char* text) {
  const std::optional<SIZE> size = core::TextExtent(face, text, static_cast<int>(std::strlen(text)));
  EXPECT_TRUE(size.has_value()) << text;
  return size.value_or(SIZE{-1, -1});
}

int InkedRows(const core::Glyph& glyph) {
  int rows = 0;
  for (std::uint16_t row : glyph.rows) {
    rows += row != 0 ? 1 : 0;
  }
  return rows;
}

struct FaceCase {
  const char* name;
  const core::Face& face;
  int ascent;
  int descent;
  int capitalHeight;
  int stem;  // the width of a capital I's stroke
};

const FaceCase& DefaultCase() {
  static const FaceCase c{"default", core::DefaultFace(), 13, 3, 11, 2};
  return c;
}
const FaceCase& DialogCase() {
  static const FaceCase c{"dialog", core::DialogFace(), 11, 2, 8, 1};
  return c;
}

TEST(Faces, HaveTheirCellCapitalsAndWeight) {
  for (const FaceCase* c : {&DefaultCase(), &DialogCase()}) {
    const core::Face& face = c->face;
    EXPECT_EQ(face.ascent, c->ascent) << c->name;
    EXPECT_EQ(face.descent, c->descent) << c->name;
    EXPECT_EQ(ExtentOf(face, "").cy, c->ascent + c->descent) << c->name << ": even empty text has a cell";
    EXPECT_EQ(ExtentOf(face, "").cx, 0) << c->name;
    const core::Glyph& capitalI = face.glyphs['I'];
    EXPECT_EQ(InkedRows(capitalI), c->capitalHeight) << c->name;
    for (std::uint16_t row : capitalI.rows) {
      if (row != 0) {
        EXPECT_EQ(std::popcount(row), c->stem) << c->name;
      }
    }
    // Capitals stand on the baseline; descenders go below it.
    EXPECT_NE(capitalI.rows[static_cast<std::size_t>(face.ascent - 1)], 0) << c->name;
    EXPECT_EQ(capitalI.rows[static_cast<std::size_t>(face.ascent)], 0) << c->name;
    EXPECT_NE(face.glyphs['g'].rows[static_cast<std::size_t>(face.ascent + 1)], 0) << c->name;
    // Proportional: each character has its own width, and an extent is
    // their sum.
    EXPECT_LT(ExtentOf(face, "iiii").cx, ExtentOf(face, "WWWW").cx) << c->name;
    EXPECT_EQ(ExtentOf(face, "Click!").cx, ExtentOf(face, "Cli").cx + ExtentOf(face, "ck!").cx) << c->name;
  }
}

TEST(Faces, CoverPrintableLatin1InsideTheirCells) {
  for (const FaceCase* c : {&DefaultCase(), &DialogCase()}) {
    const core::Face& face = c->face;
    for (int code = 0x21; code <= 0xFF; ++code) {
      // Controls, the no-break space and the soft hyphen may be blank.
      if ((code >= 0x7F && code <= 0xA0) || code == 0xAD) {
        continue;
      }
      const core::Glyph& glyph = face.glyphs[static_cast<std::size_t>(code)];
      EXPECT_GT(glyph.advance, 0) << c->name << " " << code;
      EXPECT_GT(InkedRows(glyph), 0) << c->name << ": no ink for " << code;
      for (int row = face.ascent + face.descent; row < core::FACE_MAX_HEIGHT; ++row) {
        EXPECT_EQ(glyph.rows[static_cast<std::size_t>(row)], 0)
            << c->name << ": ink below the cell in " << code;
      }
    }
    EXPECT_EQ(InkedRows(face.glyphs[' ']), 0) << c->name;
    EXPECT_GT(face.glyphs[' '].advance, 0) << c->name;
  }
}

TEST(DefaultFace, SetsTheLabelAndTheButtonAsWide) {
  // The label starts 2 pixels into its 40-pixel box, behind a 2-pixel
  // stroke: wider than 36 and its cell would cover the right stroke.
  const LONG label = ExtentOf(core::DefaultFace(), "Click!").cx;
  EXPECT_GE(label, 33);
  EXPECT_LE(label, 36);
  EXPECT_EQ(ExtentOf(core::DefaultFace(), "x").cx, 7);
}

TEST(DialogFace, SetsTheHitMessageAboutSixtyToEightyPixelsWide) {
  const LONG text = ExtentOf(core::DialogFace(), "You caught it :)").cx;
  EXPECT_GE(text, 60);
  EXPECT_LE(text, 80);
}

TEST(TextExtent, RefusesInvalidText) {
  const core::Face& face = core::DefaultFace();
  EXPECT_FALSE(core::TextExtent(face, nullptr, 1).has_value());
  EXPECT_FALSE(core::TextExtent(face, "x", -1).has_value());
  EXPECT_TRUE(core::TextExtent(face, nullptr, 0).has_value());
  // Counts length characters, past a zero byte too.
  EXPECT_EQ(core::TextExtent(face, "x\0x", 3)->cx, 2 * ExtentOf(face, "x").cx + face.glyphs[0].advance);
}

}  // namespace
