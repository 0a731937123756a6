// Regions, stock brushes and DeleteObject on the core's handle table: what
// a handle answers for, and that no stale, deleted, made-up or
// wrong-kind handle is taken for an object.
#include <gtest/gtest.h>

#include <climits>

#include "winapi/core/gdi_objects.h"

namespace {

class GdiObjects : public ::testing::Test {
 protected:
  void TearDown() override { core::FreeGdiObjects(); }
};

TEST_F(GdiObjects, ARegionHoldsItsNormalizedRectangleWithHalfOpenEdges) {
  // The corners are given reversed and stored as {2,4,10,8}. (2,4) is the first pixel inside and
  // (9,7) the last; x=10 and y=8 fall on the excluded edges.
  const HRGN region = CreateRectRgn(10, 8, 2, 4);
  ASSERT_NE(region, nullptr);
  struct Case {
    int x;
    int y;
    BOOL inside;
  };
  const Case cases[] = {{2, 4, TRUE}, {9, 7, TRUE}, {10, 7, FALSE}, {9, 8, FALSE}, {1, 5, FALSE}};
  for (const Case& c : cases) {
    EXPECT_EQ(PtInRegion(region, c.x, c.y), c.inside) << c.x << "," << c.y;
  }
  const HRGN huge = CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  // INT_MAX - 1 is the last column inside; INT_MAX itself is the excluded right edge.
  EXPECT_TRUE(PtInRegion(huge, INT_MAX - 1, INT_MIN));
  EXPECT_FALSE(PtInRegion(huge, INT_MAX, 0));
}

TEST_F(GdiObjects, ADeletedRegionIsGoneAndItsHandleNeverAnswersAgain) {
  const HRGN region = CreateRectRgn(0, 0, 10, 10);
  EXPECT_TRUE(DeleteObject(region));
  EXPECT_FALSE(PtInRegion(region, 1, 1));
  // A second delete of the same handle fails.
  EXPECT_FALSE(DeleteObject(region));
  // The slot is reused under a new generation: the old handle stays dead.
  const HRGN next = CreateRectRgn(0, 0, 10, 10);
  // The handle differs even though the same slot is reused.
  EXPECT_NE(next, region);
  EXPECT_FALSE(PtInRegion(region, 1, 1));
  EXPECT_TRUE(PtInRegion(next, 1, 1));
}

TEST_F(GdiObjects, StockBrushesAreTheSameEachTimeAndOutliveDeleteObject) {
  for (const int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH}) {
    const HGDIOBJ stock = GetStockObject(index);
    ASSERT_NE(stock, nullptr) << index;
    EXPECT_EQ(GetStockObject(index), stock) << index;
    // DeleteObject reports success for a stock object, yet FindBrush still finds it afterwards.
    EXPECT_TRUE(DeleteObject(stock)) << "deleting a stock object is reported as done";
    EXPECT_NE(core::FindBrush(static_cast<HBRUSH>(stock)), nullptr) << "and it is still there";
  }
  EXPECT_EQ(core::FindBrush(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)))->color, RGB(255, 255, 255));
  EXPECT_EQ(core::FindBrush(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)))->color, RGB(0, 0, 0));
  EXPECT_TRUE(core::FindBrush(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)))->hollow);
  EXPECT_EQ(core::FindBrush(core::FaceBrush())->color, core::FACE_COLOR);
  // 42 is not a stock index that is handled, so no object is returned.
  EXPECT_EQ(GetStockObject(42), nullptr);
}

TEST_F(GdiObjects, HandlesOfOtherKindsOrMadeUpAreRefused) {
  const HRGN region = CreateRectRgn(0, 0, 4, 4);
  const auto brush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(core::FindBrush(reinterpret_cast<HBRUSH>(region)), nullptr);
  EXPECT_EQ(core::FindRegion(reinterpret_cast<HRGN>(brush)), nullptr);
  EXPECT_FALSE(PtInRegion(reinterpret_cast<HRGN>(brush), 1, 1));
  // Includes zero and the all-ones value, neither of which any create call produced.
  for (const std::uintptr_t madeUp :
       {std::uintptr_t{0}, std::uintptr_t{1}, std::uintptr_t{0x1234}, ~std::uintptr_t{0}}) {
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(madeUp))) << madeUp;
    EXPECT_FALSE(PtInRegion(reinterpret_cast<HRGN>(madeUp), 0, 0)) << madeUp;
  }
}

TEST_F(GdiObjects, FreeingEmptiesTheTablesAndMakesNewStockBrushes) {
  const HRGN region = CreateRectRgn(0, 0, 4, 4);
  const HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  core::FreeGdiObjects();
  EXPECT_FALSE(PtInRegion(region, 1, 1));
  // The stock handle from before the free is no longer found. GetStockObject then makes a new one
  // that is found.
  EXPECT_EQ(core::FindBrush(static_cast<HBRUSH>(black)), nullptr);
  EXPECT_NE(core::FindBrush(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), nullptr);
}

}  // namespace
