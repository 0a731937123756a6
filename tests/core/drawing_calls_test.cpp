// The drawing calls on device contexts, on the test's windows: each lands
// only inside its context's clip and its window's client area (at the
// window's origin on a shared surface), GetPixel reads the whole client
// area, and a context whose window went draws nothing.
#include <gtest/gtest.h>

#include <climits>

#include "fake_windows.h"
#include "picture.h"
#include "winapi/core/device_context.h"
#include "winapi/core/draw.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/core/geometry.h"

namespace {

// WHITE is the colour FakeWindows::Add fills each new surface with, so any pixel no call has drawn
// reads back as WHITE.
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF RED = RGB(255, 0, 0);

// The stock black brush, fetched again on each call; TearDown frees the GDI tables, so a handle
// kept from an earlier test would no longer be found.
HBRUSH Black() { return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)); }

class DrawingCalls : public ::testing::Test {
 protected:
  // ResetFakes frees every device context before it replaces the window table, and FreeGdiObjects
  // then empties the handle tables, so no context, window, region or stock brush carries over into
  // the next test.
  void TearDown() override {
    ResetFakes();
    core::FreeGdiObjects();
  }
};

TEST_F(DrawingCalls, AContextsClipIsCutToTheClientArea) {
  const HWND hwnd = Fakes().Add(6, 4);
  // The requested area {2,-3,50,3} is cut to the 6x4 client area {0,0,6,4}, which leaves the clip
  // {2,0,6,3}.
  const HDC hdc = core::CreateDeviceContext(hwnd, RECT{2, -3, 50, 3}, true);
  ASSERT_NE(hdc, nullptr);
  const RECT expected{2, 0, 6, 3};
  EXPECT_TRUE(core::RectsEqual(core::FindDeviceContext(hdc)->clip, expected));
  // A fill over the whole int range still inks only the clip, and FillRect reports 1 for it.
  const RECT everything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  EXPECT_EQ(FillRect(hdc, &everything, Black()), 1);
  // Columns 2 to 5 of rows 0 to 2 are inked; row 3 lies below the clip's bottom edge at 3 and
  // stays white.
  const Picture drawn = {"..####", "..####", "..####", "......"};
  EXPECT_EQ(PictureOf(Fakes().SurfaceOf(hwnd)), drawn) << Shown(PictureOf(Fakes().SurfaceOf(hwnd)));
}

TEST_F(DrawingCalls, AWindowsDrawingStaysInItsPartOfASharedSurface) {
  const HWND host = Fakes().Add(8, 5);
  // The child draws on the host's surface, so the child's (0,0) is the host's (2,1).
  const HWND child = Fakes().AddOn(host, POINT{2, 1}, SIZE{4, 3});
  const HDC hdc = core::CreateDeviceContext(child, RECT{0, 0, 100, 100}, false);
  const RECT everything{-100, -100, 100, 100};
  // The child's clip is {0,0,4,3} once cut to its client area, so this fill blackens host columns
  // 2 to 5, rows 1 to 3.
  FillRect(hdc, &everything, Black());
  // With 1-pixel strokes on {-1,-1,3,3}, the top stroke is row -1 and the left stroke is column
  // -1, both off the child. The bottom stroke is row 2, columns 0 to 2 (host row 3, columns 2 to
  // 4), and the right stroke is column 2, rows 0 to 2 (host column 4, rows 1 to 3).
  const HRGN region = CreateRectRgn(-1, -1, 3, 3);
  ASSERT_TRUE(FrameRgn(hdc, region, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)), 1, 1));
  // The child covers columns 2 to 5 and rows 1 to 3; its frame's strokes
  // show only where they reach into it.
  const Picture expected = {
      "........", "..##.#..", "..##.#..", ".....#..", "........",
  };
  EXPECT_EQ(PictureOf(Fakes().SurfaceOf(host)), expected) << Shown(PictureOf(Fakes().SurfaceOf(host)));
  // GetPixel takes child coordinates: (0,0) is host (2,1), which the fill blackened and no stroke
  // reached.
  EXPECT_EQ(GetPixel(hdc, 0, 0), BLACK);
  EXPECT_EQ(GetPixel(hdc, 2, 2), WHITE) << "the frame's right stroke at column 2";
  // Child (4,0) is host (6,1), a white pixel on the shared surface, but x=4 equals the child's
  // width, so the read is refused.
  EXPECT_EQ(GetPixel(hdc, 4, 0), CLR_INVALID) << "outside the child, though on the surface";
}

TEST_F(DrawingCalls, FrameRgnNeverDrawsOutsideItsRegion) {
  struct Case {
    const char* name;
    RECT region;
    int width;
    int height;
  };
  // Each case either makes the strokes at least as wide as the region or lets the region run past
  // the 10x8 client area. The FrameRgn result must still be clipped to both.
  const Case cases[] = {
      {"strokes wider than the region", {2, 2, 6, 5}, 50, 50},
      {"strokes of INT_MAX", {2, 2, 6, 5}, INT_MAX, INT_MAX},
      {"region partly left of and above the client area", {-4, -4, 5, 4}, 3, 2},
      {"region partly beyond the client area", {3, 3, 40, 40}, 2, 2},
      {"region at the limits of int", {INT_MIN, INT_MIN, 4, 4}, 2, 2},
  };
  for (const Case& c : cases) {
    // A new 10x8 window and context for each case. Earlier ones stay in the fake table until
    // TearDown, which keeps each case's pixels apart.
    const HWND hwnd = Fakes().Add(10, 8);
    const HDC hdc = core::CreateDeviceContext(hwnd, RECT{0, 0, 10, 8}, false);
    const HRGN region = CreateRectRgn(c.region.left, c.region.top, c.region.right, c.region.bottom);
    ASSERT_TRUE(FrameRgn(hdc, region, Black(), c.width, c.height)) << c.name;
    int ink = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) {
        const bool inRegion = PtInRegion(region, x, y) != FALSE;
        const bool inked = GetPixel(hdc, x, y) == BLACK;
        // Ink is allowed only where PtInRegion says the pixel is in the region. White pixels pass
        // wherever they are.
        EXPECT_TRUE(inRegion || !inked) << c.name << ": ink at " << x << "," << y;
        ink += inked ? 1 : 0;
      }
    }
    // Without this, a case that drew nothing at all would pass the check above vacuously.
    EXPECT_GT(ink, 0) << c.name;
    DeleteObject(region);
  }
}

TEST_F(DrawingCalls, FrameRgnWithStrokesBelowOneOrAHollowBrushDrawsNothing) {
  const HWND hwnd = Fakes().Add(6, 6);
  const HDC hdc = core::CreateDeviceContext(hwnd, RECT{0, 0, 6, 6}, false);
  const HRGN region = CreateRectRgn(0, 0, 6, 6);
  // A zero stroke width and then a negative stroke height are each accepted as success, yet
  // nothing is drawn.
  EXPECT_TRUE(FrameRgn(hdc, region, Black(), 0, 2));
  EXPECT_TRUE(FrameRgn(hdc, region, Black(), 2, -1));
  // NULL_BRUSH is the hollow stock brush (its FindBrush entry has hollow set), so the call
  // succeeds but nothing is drawn.
  EXPECT_TRUE(FrameRgn(hdc, region, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), 2, 2));
  // Six white rows of six: none of the three calls left any ink.
  EXPECT_EQ(PictureOf(Fakes().SurfaceOf(hwnd)), Picture(6, "......"));
}

TEST_F(DrawingCalls, GetPixelReadsTheWholeClientAreaOutsideAPaintsUpdateArea) {
  const HWND hwnd = Fakes().Add(8, 8);
  const HDC all = core::CreateDeviceContext(hwnd, RECT{0, 0, 8, 8}, false);
  const RECT corner{6, 6, 8, 8};
  // The corner is blackened through a context covering the whole client area, and that context is
  // freed before the small one is made.
  FillRect(all, &corner, Black());
  core::FreeDeviceContext(all);
  // The clip is only {0,0,2,2}, but the reads below go outside it. (7,7) returns the black corner
  // and (5,5) returns white. Only (8,0) and (-1,0), which lie off the 8x8 client area, return
  // CLR_INVALID.
  const HDC paint = core::CreateDeviceContext(hwnd, RECT{0, 0, 2, 2}, true);
  EXPECT_EQ(GetPixel(paint, 7, 7), BLACK);
  EXPECT_EQ(GetPixel(paint, 5, 5), WHITE);
  EXPECT_EQ(GetPixel(paint, 8, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(paint, -1, 0), CLR_INVALID);
}

TEST_F(DrawingCalls, GetPixelSeesAChildOnTop) {
  const HWND parent = Fakes().Add(8, 8);
  // The child gets its own surface. It is linked to the parent only by setting child and childAt
  // directly, which WindowShownAt then reads.
  const HWND child = Fakes().Add(3, 3);
  Fakes().windows.at(parent).child = child;
  Fakes().windows.at(parent).childAt = POINT{4, 4};
  const HDC childDc = core::CreateDeviceContext(child, RECT{0, 0, 3, 3}, false);
  const RECT one{1, 1, 2, 2};
  // Blackens child (1,1), on the child's surface only.
  FillRect(childDc, &one, Black());
  const HDC hdc = core::CreateDeviceContext(parent, RECT{0, 0, 8, 8}, false);
  // WindowShownAt maps parent (5,5) to child (1,1), the black pixel. Parent (4,4) maps to child
  // (0,0), which is still white.
  EXPECT_EQ(GetPixel(hdc, 5, 5), BLACK);
  EXPECT_EQ(GetPixel(hdc, 4, 4), WHITE);
  // ReadPixel reads the parent's surface directly, without going through the child, and finds the
  // parent's own pixel there undrawn.
  EXPECT_EQ(core::ReadPixel(Fakes().SurfaceOf(parent), 5, 5), WHITE) << "the parent's own pixel is not drawn";
}

TEST_F(DrawingCalls, TextTakesTheContextsColoursAndFaceAndReportsItsExtent) {
  const HWND hwnd = Fakes().Add(80, 20);
  const HDC hdc = core::CreateDeviceContext(hwnd, RECT{0, 0, 80, 20}, false);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(hdc, "Click!", 6, &size));
  EXPECT_EQ(size.cx, core::TextExtent(core::DefaultFace(), "Click!", 6)->cx);
  // The height is the face's whole cell, ascent plus descent, for any text.
  EXPECT_EQ(size.cy, core::DefaultFace().ascent + core::DefaultFace().descent);
  // Judging by the checks below, the first colour inks the glyphs and the second fills the cell
  // behind them.
  core::SetTextColors(hdc, RED, BLACK);
  ASSERT_TRUE(TextOutA(hdc, 1, 2, "Click!", 6));
  EXPECT_EQ(GetPixel(hdc, 1, 2), BLACK) << "the cell's top left is background";
  EXPECT_EQ(GetPixel(hdc, 0, 2), WHITE) << "left of the cell";
  int red = 0;
  // Counts red pixels only inside the text's cell, which starts at (1,2) and is size.cx by
  // size.cy.
  for (int y = 2; y < 2 + size.cy; ++y) {
    for (int x = 1; x < 1 + size.cx; ++x) {
      red += GetPixel(hdc, x, y) == RED ? 1 : 0;
    }
  }
  EXPECT_GT(red, 20);
  // Once the face is changed, the reported extent height becomes the dialog face's cell.
  core::SetTextFace(hdc, core::DialogFace());
  ASSERT_TRUE(GetTextExtentPoint32A(hdc, "Click!", 6, &size));
  EXPECT_EQ(size.cy, core::DialogFace().ascent + core::DialogFace().descent);
}

TEST_F(DrawingCalls, BadArgumentsAreRefusedWithNothingDrawn) {
  const HWND hwnd = Fakes().Add(4, 4);
  const HDC hdc = core::CreateDeviceContext(hwnd, RECT{0, 0, 4, 4}, false);
  const HRGN region = CreateRectRgn(0, 0, 4, 4);
  const RECT all{0, 0, 4, 4};
  // A value that no call handed out, so no context can be found for it.
  const auto madeUp = reinterpret_cast<HDC>(0x1234);
  SIZE size{};
  EXPECT_EQ(FillRect(madeUp, &all, Black()), 0);
  EXPECT_EQ(FillRect(hdc, nullptr, Black()), 0);
  // A region handle passed where a brush is expected is refused; the next line does the reverse
  // with a brush passed as a region.
  EXPECT_EQ(FillRect(hdc, &all, reinterpret_cast<HBRUSH>(region)), 0);
  EXPECT_FALSE(FrameRgn(hdc, reinterpret_cast<HRGN>(Black()), Black(), 1, 1));
  EXPECT_FALSE(FrameRgn(madeUp, region, Black(), 1, 1));
  EXPECT_FALSE(TextOutA(hdc, 0, 0, nullptr, 3));
  // A negative length is refused even though the text pointer is valid. A null pointer is accepted
  // only with length 0, as the last line shows.
  EXPECT_FALSE(TextOutA(hdc, 0, 0, "x", -1));
  EXPECT_FALSE(TextOutA(madeUp, 0, 0, "x", 1));
  EXPECT_FALSE(GetTextExtentPoint32A(hdc, "x", 1, nullptr));
  EXPECT_FALSE(GetTextExtentPoint32A(hdc, nullptr, 1, &size));
  EXPECT_EQ(GetPixel(madeUp, 0, 0), CLR_INVALID);
  // Four white rows of four: none of the refused calls drew anything.
  EXPECT_EQ(PictureOf(Fakes().SurfaceOf(hwnd)), Picture(4, "...."));
  EXPECT_TRUE(TextOutA(hdc, 0, 0, nullptr, 0)) << "no text at all is fine";
}

TEST_F(DrawingCalls, ContextsGoWithTheirWindowAndAGoneWindowDrawsNothing) {
  const HWND kept = Fakes().Add(4, 4);
  const HWND gone = Fakes().Add(4, 4);
  const HDC keptDc = core::CreateDeviceContext(kept, RECT{0, 0, 4, 4}, false);
  const HDC goneDc = core::CreateDeviceContext(gone, RECT{0, 0, 4, 4}, false);
  // A second context on the same window, made with the flag set to true.
  const HDC orphan = core::CreateDeviceContext(gone, RECT{0, 0, 4, 4}, true);
  // Only the fake window table loses the window. Its contexts are still registered until
  // FreeDeviceContextsOf runs.
  Fakes().windows.erase(gone);
  const RECT all{0, 0, 4, 4};
  // DrawTargetOf returns an empty DrawTarget for a window missing from the table, so the fill
  // reports 0 and draws nothing.
  EXPECT_EQ(FillRect(orphan, &all, Black()), 0) << "the window is gone before its contexts";
  EXPECT_EQ(GetPixel(orphan, 0, 0), CLR_INVALID);
  // Drops both contexts of the gone window and leaves keptDc's context alone.
  core::FreeDeviceContextsOf(gone);
  EXPECT_EQ(core::FindDeviceContext(goneDc), nullptr);
  EXPECT_EQ(core::FindDeviceContext(orphan), nullptr);
  EXPECT_NE(core::FindDeviceContext(keptDc), nullptr);
  // A window missing from the fake table gets no context at all.
  EXPECT_EQ(core::CreateDeviceContext(gone, all, false), nullptr);
}

}  // namespace
