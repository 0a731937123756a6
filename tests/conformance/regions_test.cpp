// Regions and stock objects: the hit test's edges and the handle lifetimes
// the target relies on when it replaces its region.
#include <gtest/gtest.h>

#include <ostream>

#include "logging_window.h"
#include "winapi/winapi.h"

namespace {

struct PointCase {
  int x;
  int y;
  bool inside;
};

// Around the rectangle left 10, top 20, right 50, bottom 40: the left and top
// edges belong to it, the right and bottom edges do not.
constexpr PointCase POINTS_AROUND_RECT[] = {
    {10, 20, true},  {49, 20, true},  {10, 39, true},  {49, 39, true},  {30, 30, true}, {9, 20, false},
    {10, 19, false}, {50, 20, false}, {49, 19, false}, {10, 40, false}, {9, 39, false}, {50, 39, false},
    {49, 40, false}, {50, 40, false}, {9, 19, false},  {30, 0, false},  {0, 30, false}, {-10, -20, false},
};

void ExpectPointsAroundRect(HRGN region) {
  for (const auto& point : POINTS_AROUND_RECT) {
    EXPECT_EQ(PtInRegion(region, point.x, point.y) != 0, point.inside)
        << "(" << point.x << ", " << point.y << ")";
  }
}

// The arguments of CreateRectRgn, in the order given.
struct Corners {
  int left, top, right, bottom;
};

std::ostream& operator<<(std::ostream& out, const Corners& c) {
  return out << c.left << "," << c.top << "," << c.right << "," << c.bottom;
}

TEST(Regions, RectangleContainsLeftAndTopEdgesButNotRightAndBottom) {
  HRGN region = CreateRectRgn(10, 20, 50, 40);
  ASSERT_NE(region, nullptr);
  ExpectPointsAroundRect(region);
  EXPECT_TRUE(DeleteObject(region));
}

TEST(Regions, SwappedCornersAreNormalised) {
  for (const Corners& c : {Corners{50, 40, 10, 20}, Corners{50, 20, 10, 40}, Corners{10, 40, 50, 20}}) {
    SCOPED_TRACE(c);
    HRGN region = CreateRectRgn(c.left, c.top, c.right, c.bottom);
    ASSERT_NE(region, nullptr);
    ExpectPointsAroundRect(region);
    EXPECT_TRUE(DeleteObject(region));
  }
}

TEST(Regions, EmptyRectangleContainsNothing) {
  for (const Corners& c : {Corners{10, 20, 10, 40}, Corners{10, 20, 50, 20}, Corners{10, 20, 10, 20}}) {
    SCOPED_TRACE(c);
    HRGN region = CreateRectRgn(c.left, c.top, c.right, c.bottom);
    ASSERT_NE(region, nullptr) << "an empty rectangle still makes a region";
    for (const auto& point : POINTS_AROUND_RECT) {
      EXPECT_FALSE(PtInRegion(region, point.x, point.y)) << "(" << point.x << ", " << point.y << ")";
    }
    EXPECT_TRUE(DeleteObject(region));
  }
}

TEST(Regions, DeletingTheSameRegionTwiceFailsTheSecondTimeAndHarmsNothing) {
  HRGN first = CreateRectRgn(0, 0, 5, 5);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(DeleteObject(first));
  EXPECT_FALSE(DeleteObject(first));

  HRGN second = CreateRectRgn(10, 20, 50, 40);
  ASSERT_NE(second, nullptr);
  ExpectPointsAroundRect(second);
  EXPECT_TRUE(DeleteObject(second));
}

TEST(Regions, DeletingNullFails) { EXPECT_FALSE(DeleteObject(nullptr)); }

TEST(StockObjects, SameHandleEveryTime) {
  for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH}) {
    HGDIOBJ first = GetStockObject(index);
    EXPECT_NE(first, nullptr) << index;
    EXPECT_EQ(GetStockObject(index), first) << index;
  }
  EXPECT_NE(GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_BRUSH));
}

class StockObjectDeletion : public LoggingWindowTest {};

// The game hands stock brushes around freely; deleting one must leave it
// usable, as the platform quietly ignores the request.
TEST_F(StockObjectDeletion, LeavesTheBrushWorking) {
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  EXPECT_TRUE(DeleteObject(black)) << "the platform reports success for a stock object";
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);

  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 40, 30);
  ASSERT_TRUE(WaitForPaint(hwnd));
  const RECT rect{5, 5, 15, 15};
  const COLORREF black_pixel = RGB(0, 0, 0);
  ASSERT_TRUE(PumpUntil([&] {
    HDC hdc = GetDC(hwnd);
    FillRect(hdc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const bool filled = GetPixel(hdc, 10, 10) == black_pixel && GetPixel(hdc, 4, 4) != black_pixel;
    ReleaseDC(hwnd, hdc);
    return filled;
  })) << "FillRect with the black stock brush after deleting it";
}

}  // namespace

// The game makes a region at every relocation, and its class holds the
// stock icon and cursor. However many regions and device contexts a program
// has made, none may carry the stock icon's or cursor's handle: past 8,192
// of each is where a table counting handles up from 1 would reach them.
class StockHandles : public LoggingWindowTest {};

TEST_F(StockHandles, NoRegionOrDeviceContextTakesTheStockIconsOrCursorsHandle) {
  const HGDIOBJ icon = LoadIconA(nullptr, IDI_APPLICATION);
  const HGDIOBJ cursor = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(cursor, nullptr);
  constexpr int MANY = 8200;
  for (int i = 0; i < MANY; ++i) {
    HRGN region = CreateRectRgn(0, 0, 10, 10);
    ASSERT_NE(region, nullptr) << "region " << i + 1;
    ASSERT_NE(static_cast<HGDIOBJ>(region), icon) << "region " << i + 1;
    ASSERT_NE(static_cast<HGDIOBJ>(region), cursor) << "region " << i + 1;
    ASSERT_TRUE(DeleteObject(region));
  }
  HWND hwnd = Create(WS_POPUP, 0, 0, 20, 20);
  ASSERT_NE(hwnd, nullptr);
  for (int i = 0; i < MANY; ++i) {
    HDC hdc = GetDC(hwnd);
    ASSERT_NE(hdc, nullptr) << "device context " << i + 1;
    ASSERT_NE(static_cast<HGDIOBJ>(hdc), icon) << "device context " << i + 1;
    ASSERT_NE(static_cast<HGDIOBJ>(hdc), cursor) << "device context " << i + 1;
    ReleaseDC(hwnd, hdc);
  }
  EXPECT_FALSE(PtInRegion(static_cast<HRGN>(icon), 0, 0)) << "the stock icon is no region";
  EXPECT_FALSE(PtInRegion(static_cast<HRGN>(cursor), 0, 0)) << "the stock cursor is no region";
}
