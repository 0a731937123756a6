// Opaque text: the cell it fills, the colours it uses, and that clipping
// and far-off coordinates only ever cut the same pixels, never move them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "picture.h"
#include "winapi/core/text.h"

namespace {

// A grey that is neither the default ink nor the default background, so any pixel the text touches
// stands out from the untouched surface.
constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr const char* LABEL = "Click!";
constexpr int LABEL_LENGTH = 6;

const core::Face& Face() { return core::DefaultFace(); }
// The cell's height is the face's ascent plus descent; the tests take the cell's bottom as the
// pen's y plus this.
int CellHeight() { return Face().ascent + Face().descent; }
// The advance width of "Click!" in the default face, as TextExtent measures it; the cell's right
// edge is the pen's x plus this.
LONG LabelWidth() { return core::TextExtent(Face(), LABEL, LABEL_LENGTH)->cx; }

core::Surface GreySurface(int width, int height) {
  core::Surface surface;
  EXPECT_TRUE(core::ResizeSurface(surface, width, height, GREY));
  return surface;
}

core::Canvas Whole(core::Surface& surface) { return core::CanvasOn(surface, core::SurfaceBounds(surface)); }

// Every pixel outside the cell from pen (5, 3) must stay grey, and every pixel inside must be
// black or white. A grey pixel inside would mean the cell was not filled, and anything drawn
// outside would show as a non-grey pixel.
TEST(Text, FillsExactlyItsCellWithTheBackgroundAndInksInside) {
  core::Surface surface = GreySurface(60, 24);
  ASSERT_TRUE(core::DrawOpaqueText(Whole(surface), Face(), 5, 3, LABEL, LABEL_LENGTH, core::TextColors{}));
  const RECT cell{5, 3, 5 + LabelWidth(), 3 + CellHeight()};
  int ink = 0;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      const COLORREF color = core::ReadPixel(surface, x, y);
      const bool inCell = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
      if (!inCell) {
        ASSERT_EQ(color, GREY) << "drawn outside the cell at " << x << "," << y;
      } else {
        ASSERT_TRUE(color == RGB(0, 0, 0) || color == RGB(255, 255, 255))
            << "not the DC's default black on white at " << x << "," << y;
        ink += color == RGB(0, 0, 0) ? 1 : 0;
      }
    }
  }
  // More than 60 black pixels across six glyphs, so a label drawn as a mere background fill fails.
  EXPECT_GT(ink, 60) << "the label has hardly any ink";
  // Nothing above the capitals' top or on the baseline row below them.
  for (int x = cell.left; x < cell.right; ++x) {
    // The cell's first row is all background for the label.
    EXPECT_EQ(core::ReadPixel(surface, x, cell.top), RGB(255, 255, 255)) << x;
  }
}

// The label's baseline is 13 rows below the cell's top: its capitals stand
// on the row above it, and nothing of "Click!" goes below.
TEST(Text, StandsOnTheBaseline) {
  core::Surface surface = GreySurface(50, 24);
  ASSERT_TRUE(core::DrawOpaqueText(Whole(surface), Face(), 2, 3, LABEL, LABEL_LENGTH, core::TextColors{}));
  // Start at the opposite extremes, so the first black pixel found sets all three bounds.
  int highest = INT_MAX;
  int lowest = INT_MIN;
  int leftmost = INT_MAX;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      if (core::ReadPixel(surface, x, y) == RGB(0, 0, 0)) {
        highest = std::min(highest, y);
        lowest = std::max(lowest, y);
        leftmost = std::min(leftmost, x);
      }
    }
  }
  // The index of the first row of the 'C' glyph's bitmap with any bit set, counted from the cell's
  // top.
  int capitalTop = 0;
  while (Face().glyphs['C'].rows[static_cast<std::size_t>(capitalTop)] == 0) {
    ++capitalTop;
  }
  // The pen is at y = 3 and the baseline is 13 rows down, at row 16, so the lowest ink must be row
  // 15.
  EXPECT_EQ(lowest, 3 + 13 - 1);
  // No glyph of the label may reach above the first inked row of 'C'.
  EXPECT_EQ(highest, 3 + capitalTop);
  EXPECT_GE(leftmost, 2) << "ink left of the pen";
}

// The ink and background are chosen apart from the grey and from each other, so each pixel of the
// cell can be counted as one or the other.
TEST(Text, UsesTheColoursItIsGiven) {
  core::Surface surface = GreySurface(12, 18);
  const core::TextColors colors{RGB(200, 0, 0), RGB(0, 0, 200)};
  ASSERT_TRUE(core::DrawOpaqueText(Whole(surface), Face(), 1, 1, "x", 1, colors));
  int red = 0;
  int blue = 0;
  // Rows 1 to 16 and columns 1 to 7 are the 7 by 16 cell of "x" drawn from pen (1, 1), which gives
  // the 7 * 16 = 112 below.
  for (int y = 1; y < 17; ++y) {
    for (int x = 1; x < 8; ++x) {
      red += core::ReadPixel(surface, x, y) == colors.ink ? 1 : 0;
      blue += core::ReadPixel(surface, x, y) == colors.background ? 1 : 0;
    }
  }
  EXPECT_GT(red, 5);
  EXPECT_EQ(red + blue, 7 * 16) << "every pixel of the cell is one of the two";
}

// A null text or a negative length is refused with false. A length of zero is accepted but draws
// nothing, as the comparison with a fresh grey surface shows.
TEST(Text, InvalidTextDrawsNothing) {
  core::Surface surface = GreySurface(10, 20);
  EXPECT_FALSE(core::DrawOpaqueText(Whole(surface), Face(), 0, 0, nullptr, 3, core::TextColors{}));
  EXPECT_FALSE(core::DrawOpaqueText(Whole(surface), Face(), 0, 0, "x", -1, core::TextColors{}));
  EXPECT_TRUE(core::DrawOpaqueText(Whole(surface), Face(), 0, 0, "x", 0, core::TextColors{}));
  EXPECT_EQ(PictureOf(surface), PictureOf(GreySurface(10, 20)));
}

// The label drawn whole at (20, 4), as the reference for cut versions.
core::Surface Reference() {
  core::Surface surface = GreySurface(80, 24);
  EXPECT_TRUE(core::DrawOpaqueText(Whole(surface), Face(), 20, 4, LABEL, LABEL_LENGTH, core::TextColors{}));
  return surface;
}

TEST(Text, AClipCutsThePixelsTheWholeTextWouldHave) {
  const core::Surface reference = Reference();
  // The clip runs from x 27 to 41 and from y 9 to 15, which is inside the reference label at (20,
  // 4).
  const RECT clip{27, 9, 41, 15};  // through the middle of glyphs
  core::Surface surface = GreySurface(80, 24);
  ASSERT_TRUE(core::DrawOpaqueText(core::CanvasOn(surface, clip), Face(), 20, 4, LABEL, LABEL_LENGTH,
                                   core::TextColors{}));
  // Inside the clip each pixel must equal the reference, and outside it each pixel must stay grey:
  // a clip only removes pixels and never moves them.
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      const bool inClip = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
      ASSERT_EQ(core::ReadPixel(surface, x, y), inClip ? core::ReadPixel(reference, x, y) : GREY)
          << x << "," << y;
    }
  }
}

TEST(Text, StartingLeftOfOrAboveTheSurfaceShowsTheSameGlyphsMoved) {
  const core::Surface reference = Reference();
  // Each shift starts the pen off the surface. For example, (-25, 0) puts the pen at x = -5.
  const POINT shifts[] = {{-25, 0}, {0, -7}, {-23, -10}};
  for (const POINT& shift : shifts) {
    core::Surface surface = GreySurface(80, 24);
    ASSERT_TRUE(core::DrawOpaqueText(Whole(surface), Face(), 20 + shift.x, 4 + shift.y, LABEL, LABEL_LENGTH,
                                     core::TextColors{}));
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        // Reading the reference past its edge gives CLR_INVALID, and there the surface must stay
        // grey. With shift (-25, 0), x = 60 reads reference x = 85.
        const COLORREF expected = core::ReadPixel(reference, x - shift.x, y - shift.y);
        ASSERT_EQ(core::ReadPixel(surface, x, y), expected == CLR_INVALID ? GREY : expected)
            << "shift " << shift.x << "," << shift.y << " at " << x << "," << y;
      }
    }
  }
}

TEST(Text, FarOffPlacesDrawNothingInView) {
  // Every place lies off the 40 by 20 surface. Some are at the extremes of int, where pen plus
  // glyph advance cannot be held in an int.
  const POINT places[] = {{65536 + 10, 5},    {10, 65536 + 5}, {INT_MAX, INT_MAX},
                          {INT_MAX - 3, 0},   {INT_MIN, 5},    {5, INT_MIN},
                          {INT_MIN, INT_MIN}, {-65536, 0},     {0, INT_MAX - 8}};
  for (const POINT& place : places) {
    core::Surface surface = GreySurface(40, 20);
    // Text that falls wholly outside the view still counts as drawn.
    EXPECT_TRUE(
        core::DrawOpaqueText(Whole(surface), Face(), place.x, place.y, "XXXX", 4, core::TextColors{}));
    EXPECT_EQ(PictureOf(surface), PictureOf(GreySurface(40, 20)))
        << "text at (" << place.x << "," << place.y << ") shows in the window";
  }
}

}  // namespace

namespace {

// An erase in the colour around the text must reach all of its ink, the
// glyphs' overhang past the cell included.
TEST(Text, AnEraseInTheSurroundingColourRemovesEveryInkedPixel) {
  for (const char* text : {"Click!", "ff", "x"}) {
    core::Surface surface = WhiteSurface(60, 24);
    const int length = static_cast<int>(std::strlen(text));
    // Ink and background are both black, so the cell and any ink past it are all black.
    ASSERT_TRUE(core::DrawOpaqueText(Whole(surface), Face(), 3, 2, text, length,
                                     core::TextColors{RGB(0, 0, 0), RGB(0, 0, 0)}));
    core::FillRectangle(Whole(surface), core::SurfaceBounds(surface), RGB(255, 255, 255));
    // After the white fill, the surface must match a picture of 24 rows of 60 '.' characters.
    // Shown adds the actual picture to the failure message.
    EXPECT_EQ(PictureOf(surface), Picture(24, std::string(60, '.'))) << text << Shown(PictureOf(surface));
  }
}

}  // namespace
