// Solid fills and rectangle frames, pixel by pixel on small surfaces: what
// lands inside the canvas's clip, and nothing beyond the region or the
// surface, whatever the coordinates and strokes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "picture.h"
#include "winapi/core/frame.h"

namespace {

constexpr COLORREF BLACK = RGB(0, 0, 0);

TEST(Fill, StopsAtTheClipAndTheSurface) {
  core::Surface surface = WhiteSurface(6, 4);
  const core::Canvas canvas = core::CanvasOn(surface, RECT{1, 1, 100, 3});
  // With the clip {1,1,100,3}, this fill inks columns 1 to 3 of rows 1 and 2.
  core::FillRectangle(canvas, RECT{-5, -5, 4, 10}, BLACK);
  // This fill reaches only column 5 of row 2: row 3 lies below the clip's bottom edge at 3, and
  // column 6 is off the 6-pixel surface.
  core::FillRectangle(canvas, RECT{5, 2, 60, 60}, BLACK);
  const Picture expected = {
      "......",
      ".###..",
      ".###.#",
      "......",
  };
  EXPECT_EQ(PictureOf(surface), expected) << Shown(PictureOf(surface));
}

TEST(Fill, EdgesAtTheLimitsOfIntFillOnlyWhatFallsInside) {
  struct Case {
    const char* name;
    RECT rect;
    int inkedColumns;  // from the left of an 8x2 surface, both rows
  };
  // In the 16-bit case, taking x modulo 65536 would put the fill on columns 0 to 3, so 0 inked
  // columns shows no wrap. Each empty case expects no ink at all.
  const Case cases[] = {
      {"whole int range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 8},
      {"left edge at INT_MIN", {INT_MIN, 0, 3, 2}, 3},
      {"beyond 16 bits to the right", {65536, 0, 65540, 2}, 0},
      {"right edge below the left", {5, 0, 2, 2}, 0},
      {"right edge at INT_MIN", {INT_MIN, 0, INT_MIN, 2}, 0},
  };
  for (const Case& c : cases) {
    core::Surface surface = WhiteSurface(8, 2);
    core::FillRectangle(core::CanvasOn(surface, core::SurfaceBounds(surface)), c.rect, BLACK);
    // For example, 3 inked columns give "###....." for both rows.
    const std::string row = std::string(static_cast<std::size_t>(c.inkedColumns), '#') +
                            std::string(static_cast<std::size_t>(8 - c.inkedColumns), '.');
    EXPECT_EQ(PictureOf(surface), (Picture{row, row})) << c.name << Shown(PictureOf(surface));
  }
}

// Fills in the colour the surface is known to hold outside its inked box
// write only that box; whatever the order of fills, clips and resizes, the
// pixels must be those a fill of every pixel would leave.
TEST(Fill, ARunOfFillsAndResizesLeavesWhatFillingEveryPixelWould) {
  constexpr COLORREF COLORS[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(0xC0, 0xC0, 0xC0)};
  // A fixed seed makes every run the same sequence of 3000 steps. number draws inclusively from
  // low to high.
  std::mt19937 random(18);
  auto number = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  core::Surface surface = WhiteSurface(12, 9);
  // Pixel (x, y) of a model w pixels wide.
  auto at = [](int x, int y, int w) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
  };
  std::vector<COLORREF> model(at(0, 9, 12), COLORS[0]);
  int width = 12;
  int height = 9;
  for (int step = 0; step < 3000; ++step) {
    // About one step in 41 resizes the surface instead of filling it.
    if (number(0, 40) == 0) {
      const int newWidth = number(1, 14);
      const int newHeight = number(1, 10);
      const COLORREF fill = COLORS[number(0, 2)];
      ASSERT_TRUE(core::ResizeSurfaceKeeping(surface, newWidth, newHeight, fill));
      // The model of the resize keeps the overlap of the old and new sizes and gives every new
      // pixel the fill colour.
      std::vector<COLORREF> resized(at(0, newHeight, newWidth), fill);
      for (int y = 0; y < std::min(height, newHeight); ++y) {
        for (int x = 0; x < std::min(width, newWidth); ++x) {
          resized[at(x, y, newWidth)] = model[at(x, y, width)];
        }
      }
      model = resized;
      width = newWidth;
      height = newHeight;
      // A resize step does no fill. The check of every pixel is left to the next fill step.
      continue;
    }
    // Often the whole surface, as an erase is; otherwise any rectangle.
    const bool whole = number(0, 3) == 0;
    // Random corners may come out with right below left or bottom above top. The model's half-open
    // test then matches no pixel, so such a fill must ink nothing.
    const RECT rect =
        whole ? RECT{-1, -1, 20, 20} : RECT{number(-2, 13), number(-2, 10), number(-2, 15), number(-2, 12)};
    // The clip may reach past the surface, up to 14 by 11 on a surface as small as 1 by 1. The
    // model loops only over the surface's own pixels.
    const RECT clip = number(0, 2) == 0 ? RECT{number(0, 6), number(0, 5), number(4, 14), number(3, 11)}
                                        : core::SurfaceBounds(surface);
    const COLORREF color = COLORS[number(0, 2)];
    core::FillRectangle(core::CanvasOn(surface, clip), rect, color);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The model inks a pixel only if it lies in both the rectangle and the clip, each with its
        // right and bottom edges excluded.
        if (x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom && x >= clip.left &&
            x < clip.right && y >= clip.top && y < clip.bottom) {
          model[at(x, y, width)] = color;
        }
      }
    }
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // ASSERT stops at the first mismatch, so one bad step is reported rather than thousands
        // after it.
        ASSERT_EQ(core::ReadPixel(surface, x, y), model[at(x, y, width)])
            << "step " << step << " at " << x << "," << y;
      }
    }
  }
}

TEST(Frame, StrokesOfTheirOwnWidthAndHeightLieInsideTheRegion) {
  core::Surface surface = WhiteSurface(9, 7);
  // With width 2 and height 1 on {1,1,8,6}, rows 1 and 5 are the top and bottom strokes, and
  // columns 1-2 and 6-7 the left and right ones.
  core::FrameRectangle(core::CanvasOn(surface, core::SurfaceBounds(surface)), RECT{1, 1, 8, 6}, 2, 1, BLACK);
  const Picture expected = {
      ".........", ".#######.", ".##...##.", ".##...##.", ".##...##.", ".#######.", ".........",
  };
  EXPECT_EQ(PictureOf(surface), expected) << Shown(PictureOf(surface));
}

TEST(Frame, IsClippedLikeAnyDrawing) {
  core::Surface surface = WhiteSurface(6, 5);
  // An update area covering the right half only.
  core::FrameRectangle(core::CanvasOn(surface, RECT{3, 0, 6, 5}), RECT{0, 0, 6, 5}, 1, 1, BLACK);
  const Picture expected = {
      "...###", ".....#", ".....#", ".....#", "...###",
  };
  EXPECT_EQ(PictureOf(surface), expected) << Shown(PictureOf(surface));
}

// Sums such as right - width or top + height overflow int at these edges;
// wrapped, they put strokes outside the region or drop them.
TEST(Frame, ExtremeEdgesAndStrokesNeverDrawOutsideTheRegion) {
  struct Case {
    const char* name;
    RECT region;
    int width;
    int height;
    Picture expected;  // on a 6x4 surface
  };
  // In the INT_MIN case, the left stroke spans INT_MIN to -1 and the right stroke starts at 3 -
  // INT_MAX. Only columns 0 to 2 of the surface fall under them.
  const Case cases[] = {
      {"strokes near INT_MAX fill the region",
       {1, 1, 4, 3},
       INT_MAX,
       INT_MAX,
       {"......", ".###..", ".###..", "......"}},
      {"region reaching INT_MAX, strokes near INT_MAX",
       {2, 1, INT_MAX, 3},
       INT_MAX,
       INT_MAX,
       {"......", "..####", "..####", "......"}},
      {"region from INT_MIN, wide strokes stay left of its right edge",
       {INT_MIN, 0, 3, 4},
       INT_MAX,
       1,
       {"###...", "###...", "###...", "###..."}},
      {"region left of the surface ending below zero, strokes near INT_MAX",
       {INT_MIN, 0, -5, 4},
       INT_MAX,
       1,
       {"......", "......", "......", "......"}},
      {"whole int range, thin strokes far away",
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       1,
       1,
       {"......", "......", "......", "......"}},
      {"region beyond 16 bits", {65536 + 1, 0, 65536 + 5, 4}, 2, 2, {"......", "......", "......", "......"}},
      {"zero width draws nothing", {0, 0, 6, 4}, 0, 1, {"......", "......", "......", "......"}},
      {"negative height draws nothing", {0, 0, 6, 4}, 1, -3, {"......", "......", "......", "......"}},
      {"INT_MIN strokes draw nothing",
       {0, 0, 6, 4},
       INT_MIN,
       INT_MIN,
       {"......", "......", "......", "......"}},
      {"empty region", {4, 1, 1, 3}, 1, 1, {"......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    core::Surface surface = WhiteSurface(6, 4);
    core::FrameRectangle(core::CanvasOn(surface, core::SurfaceBounds(surface)), c.region, c.width, c.height,
                         BLACK);
    EXPECT_EQ(PictureOf(surface), c.expected) << c.name << Shown(PictureOf(surface));
    // An empty region is checked by its picture alone.
    const bool emptyRegion = c.region.left >= c.region.right || c.region.top >= c.region.bottom;
    if (emptyRegion) {
      continue;
    }
    // FrameRectangle draws nothing for strokes below 1, so the strokes are raised to at least 1
    // here. Each of the four strokes must then sit inside the region and not be inverted.
    for (const RECT& stroke : core::FrameStrokes(c.region, std::max(c.width, 1), std::max(c.height, 1))) {
      const bool inside = stroke.left >= c.region.left && stroke.right <= c.region.right &&
                          stroke.top >= c.region.top && stroke.bottom <= c.region.bottom &&
                          stroke.left <= stroke.right && stroke.top <= stroke.bottom;
      EXPECT_TRUE(inside) << c.name << ": stroke {" << stroke.left << "," << stroke.top << "," << stroke.right
                          << "," << stroke.bottom << "} leaves the region";
    }
  }
}

}  // namespace
