// The message box's text painted where its layout puts it: each line's cell
// in the face colour with black ink, one line height below the one before,
// an empty line taking its place too, and nothing drawn outside the cells.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fake_windows.h"
#include "winapi/core/device_context.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/core/message_box_paint.h"
#include "winapi/core/text.h"

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

class MessageBoxPaint : public ::testing::Test {
 protected:
  void TearDown() override {
    ResetFakes();
    core::FreeAllDeviceContexts();
    core::FreeGdiObjects();
  }
};

TEST_F(MessageBoxPaint, EachLineFillsItsCellBelowTheOneBefore) {
  const char* lines[] = {"You caught it :)", "", "Third"};
  const core::MessageBoxLayout layout =
      core::LayOutMessageBox("You caught it :)\n\nThird", "Gotcha", core::DialogFace(), core::DefaultFace());
  ASSERT_EQ(layout.lines.size(), 3U);
  const HWND hwnd = Fakes().Add(layout.client.cx, layout.client.cy);
  const HDC hdc = core::CreateDeviceContext(hwnd, RECT{0, 0, layout.client.cx, layout.client.cy}, true);
  ASSERT_NE(hdc, nullptr);
  core::PaintMessageBoxText(hdc, layout);

  // The cells the lines must fill: 12 pixels in, 8 down, 13 high each.
  std::vector<RECT> cells;
  for (int i = 0; i < 3; ++i) {
    const LONG width =
        core::TextExtent(core::DialogFace(), lines[i], static_cast<int>(std::strlen(lines[i])))->cx;
    cells.push_back(RECT{12, 8 + 13 * i, 12 + width, 8 + 13 * (i + 1)});
  }
  std::vector<int> ink(3, 0);
  const core::Surface& surface = Fakes().SurfaceOf(hwnd);
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) {
      const COLORREF color = core::ReadPixel(surface, x, y);
      int line = -1;
      for (int i = 0; i < 3; ++i) {
        const RECT& c = cells[static_cast<std::size_t>(i)];
        line = x >= c.left && x < c.right && y >= c.top && y < c.bottom ? i : line;
      }
      if (line < 0) {
        ASSERT_EQ(color, WHITE) << "drawn outside the lines' cells at " << x << "," << y;
        continue;
      }
      ASSERT_TRUE(color == BLACK || color == core::FACE_COLOR) << "not black on grey at " << x << "," << y;
      ink[static_cast<std::size_t>(line)] += color == BLACK ? 1 : 0;
    }
  }
  EXPECT_GT(ink[0], 30) << "the first line has hardly any ink";
  EXPECT_GT(ink[2], 15) << "the third line has hardly any ink";
}

}  // namespace
