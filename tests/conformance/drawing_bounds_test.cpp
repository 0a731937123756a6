// Where drawing may land and what reading finds: FrameRgn keeps every
// stroke inside its region, whatever the strokes' width and wherever the
// region lies against the client area, and GetPixel in a paint reads the
// client area beyond the update area too.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "logging_window.h"
#include "winapi/winapi.h"

namespace {

// Pixels are compared whole with this value; only exact black counts as ink.
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr int WIDTH = 40;
// The client area's size, which the popup windows below are created with.
constexpr int HEIGHT = 30;

class DrawingBounds : public LoggingWindowTest {
 protected:
  // Paints the whole client area anew with draw, and returns its pixels.
  std::vector<COLORREF> Repainted(HWND hwnd, const std::function<void(HDC)>& draw) {
    // The paint handler is replaced on every call. The whole client area is invalidated with
    // erasing, so the class background clears earlier strokes before draw runs; the pixels are
    // read after the paint.
    paint = [draw](HWND, HDC hdc) { draw(hdc); };
    InvalidateRect(hwnd, nullptr, TRUE);
    EXPECT_TRUE(WaitForPaint(hwnd));
    return ReadPixels(hwnd, WIDTH, HEIGHT);
  }
};

// A region's rectangle in client coordinates, with the widths of the vertical and horizontal
// strokes passed to FrameRgn.
struct FrameCase {
  const char* name;
  RECT region;
  int width;
  int height;
};

// Lets SCOPED_TRACE print the case's name in each failure.
std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << c.name; }

TEST_F(DrawingBounds, FrameRgnNeverDrawsOutsideItsRegion) {
  const FrameCase cases[] = {
      {"strokes wider than the region", {5, 5, 15, 12}, 20, 20},
      {"strokes as wide as half the region", {5, 5, 15, 12}, 5, 4},
      {"strokes wider than the client area", {2, 3, 35, 25}, 100, 1},
      {"region partly left of and above the client area", {-10, -10, 20, 15}, 3, 3},
      {"region partly right of and below the client area", {25, 20, 60, 50}, 4, 4},
      {"region far beyond the client area on every side", {-5000, -5000, 5030, 5020}, 5003, 5003},
  };
  // A popup has no frame, so its client area is exactly WIDTH by HEIGHT.
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, WIDTH, HEIGHT);
  ASSERT_TRUE(WaitForPaint(hwnd));
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c);
    HRGN region = CreateRectRgn(c.region.left, c.region.top, c.region.right, c.region.bottom);
    ASSERT_NE(region, nullptr);
    const std::vector<COLORREF> pixels = Repainted(hwnd, [&](HDC hdc) {
      EXPECT_TRUE(FrameRgn(hdc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), c.width, c.height));
    });
    int ink = 0;
    int outside = 0;
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        // Pixels are read row by row, so pixel (x, y) is at y * WIDTH + x.
        if (pixels[static_cast<std::size_t>(y) * WIDTH + static_cast<std::size_t>(x)] == BLACK) {
          ++ink;
          // The region is in client coordinates, the same as the pixels, so each black pixel is
          // tested against it directly.
          outside += PtInRegion(region, x, y) ? 0 : 1;
        }
      }
    }
    // In every case part of the region lies in the client area, so a frame that draws nothing
    // fails here.
    EXPECT_GT(ink, 0) << "no stroke reached the client area";
    EXPECT_EQ(outside, 0) << "pixels drawn outside the region";
    EXPECT_TRUE(DeleteObject(region));
  }
}

TEST_F(DrawingBounds, GetPixelInAPaintReadsTheClientAreaOutsideTheUpdateArea) {
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, WIDTH, HEIGHT);
  ASSERT_TRUE(WaitForPaint(hwnd));
  // The first paint makes the block from (30, 20) to the bottom-right corner black.
  Repainted(hwnd, [](HDC hdc) {
    const RECT corner{30, 20, WIDTH, HEIGHT};
    FillRect(hdc, &corner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  });
  std::vector<COLORREF> read;
  // Reads three points: one in the black block outside the update area, one inside the update
  // area, and one elsewhere outside it.
  paint = [&read](HWND, HDC hdc) {
    read = {GetPixel(hdc, 35, 25), GetPixel(hdc, 1, 1), GetPixel(hdc, 20, 10)};
  };
  const RECT small{0, 0, 4, 4};
  // With erasing off, the small update area keeps the white it already had, so all three reads see
  // the drawing left by the earlier paint.
  InvalidateRect(hwnd, &small, FALSE);
  ASSERT_TRUE(WaitForPaint(hwnd));
  const std::vector<COLORREF> expected = {BLACK, RGB(255, 255, 255), RGB(255, 255, 255)};
  EXPECT_EQ(read, expected) << "black corner, inside the update area, elsewhere outside it";
}

}  // namespace
