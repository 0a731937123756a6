// What the core hands the driver to present: after an erase of everything
// and a small drawing moved elsewhere, only the drawing's old and new
// boxes; after the platform lost part of the window, that part again,
// without the program drawing.
#include <gtest/gtest.h>

#include "fake_windows.h"
#include "winapi/core/device_context.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/core/geometry.h"
#include "winapi/core/present.h"

namespace {

constexpr core::NativeWindow NATIVE = 77;

class Presenting : public ::testing::Test {
 protected:
  void TearDown() override {
    ResetFakes();
    core::FreeGdiObjects();
  }

  // A repaint as the game makes it: the whole client area erased, then a
  // framed box at place.
  static void Repaint(HWND hwnd, const RECT& box) {
    const HDC hdc = core::CreateDeviceContext(hwnd, RECT{0, 0, 400, 300}, true);
    const RECT all{0, 0, 400, 300};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HRGN region = CreateRectRgn(box.left, box.top, box.right, box.bottom);
    FrameRgn(hdc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 2, 2);
    TextOutA(hdc, box.left + 4, box.top + 4, "Click!", 6);
    DeleteObject(region);
    core::FreeDeviceContext(hdc);
  }

  static std::vector<RECT> Present(HWND hwnd, const RECT& area) {
    Fakes().presented.clear();
    core::PresentChanges(NATIVE, Fakes().SurfaceOf(hwnd), area);
    EXPECT_LE(Fakes().presented.size(), 1U);
    return Fakes().presented.empty() ? std::vector<RECT>{} : Fakes().presented[0].rects;
  }
};

bool Covers(const std::vector<RECT>& rects, const RECT& box) {
  for (const RECT& r : rects) {
    if (core::RectsEqual(core::IntersectRects(r, box), box)) {
      return true;
    }
  }
  return false;
}

long long Area(const std::vector<RECT>& rects) {
  long long area = 0;
  for (const RECT& r : rects) {
    area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
  }
  return area;
}

TEST_F(Presenting, ARelocationPresentsTheOldAndNewBoxesOnly) {
  const HWND hwnd = Fakes().Add(400, 300);
  const RECT all{0, 0, 400, 300};
  EXPECT_EQ(Area(Present(hwnd, all)), 400 * 300) << "nothing is known of the screen at first";

  const RECT first{20, 30, 100, 70};
  Repaint(hwnd, first);
  const std::vector<RECT> shown = Present(hwnd, all);
  EXPECT_TRUE(Covers(shown, first));
  EXPECT_LE(Area(shown), 80 * 40);

  const RECT second{250, 200, 330, 240};
  Repaint(hwnd, second);
  const std::vector<RECT> moved = Present(hwnd, all);
  EXPECT_TRUE(Covers(moved, first)) << "the old box is erased on screen";
  EXPECT_TRUE(Covers(moved, second));
  EXPECT_LE(Area(moved), 2 * 80 * 40);
  for (const RECT& r : moved) {
    EXPECT_TRUE(core::RectsEqual(core::IntersectRects(r, all), r)) << "within the surface";
  }

  EXPECT_TRUE(Present(hwnd, all).empty()) << "nothing changed since";
}

TEST_F(Presenting, AnExposedAreaIsPresentedAgainFromTheSurface) {
  const HWND hwnd = Fakes().Add(400, 300);
  const RECT all{0, 0, 400, 300};
  Repaint(hwnd, RECT{20, 30, 100, 70});
  Present(hwnd, all);
  const unsigned drawn = Fakes().SurfaceOf(hwnd).drawCount;

  Fakes().presented.clear();
  const RECT lost{300, 10, 390, 120};
  core::PresentExposed(NATIVE, Fakes().SurfaceOf(hwnd), lost);
  ASSERT_EQ(Fakes().presented.size(), 1U);
  EXPECT_EQ(Fakes().presented[0].window, NATIVE);
  EXPECT_TRUE(Covers(Fakes().presented[0].rects, lost));
  EXPECT_EQ(Fakes().SurfaceOf(hwnd).drawCount, drawn) << "no drawing needed";
}

TEST_F(Presenting, OnlyTheAreaAskedForIsPresented) {
  const HWND hwnd = Fakes().Add(400, 300);
  const RECT all{0, 0, 400, 300};
  Present(hwnd, all);
  Repaint(hwnd, RECT{20, 30, 100, 70});
  const RECT part{0, 0, 50, 50};
  for (const RECT& r : Present(hwnd, part)) {
    EXPECT_TRUE(core::RectsEqual(core::IntersectRects(r, part), r));
  }
  // The rest of the box still reaches the screen with the next full one.
  EXPECT_TRUE(Covers(Present(hwnd, all), RECT{50, 50, 100, 70}));
}

}  // namespace
