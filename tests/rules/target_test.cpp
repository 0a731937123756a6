// The target's placement, hit test, pointer reaction and drawing, checked
// against a recording stand-in for the platform.
#include "game/target.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/rules/recording_platform.h"

namespace {

using recording::CallKind;

struct Point {
  int x;
  int y;
};

// The first draws of the standard generator after srand(seed), taken as
// candidate corners exactly as a placement takes them: x, then y.
std::vector<Point> Candidates(unsigned seed, int count) {
  std::srand(seed);
  std::vector<Point> candidates;
  candidates.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int x = std::rand() % PLACEMENT_RANGE;
    const int y = std::rand() % PLACEMENT_RANGE;
    candidates.push_back({x, y});
  }
  return candidates;
}

bool OutsideKeepOut(Point target, int px, int py) {
  return px <= target.x - 30 || px >= target.x + 70 || py <= target.y - 30 || py >= target.y + 50;
}

class TargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recording::Reset();
    targetRegion = nullptr;
  }

  HWND window = recording::TestWindow();
};

TEST_F(TargetTest, DrawsXBeforeYAndStoresTheFirstAcceptedCandidate) {
  const std::vector<Point> candidates = Candidates(7, 1);
  std::srand(7);
  PlaceTarget(-1000, -1000);
  EXPECT_EQ(targetX, candidates[0].x);
  EXPECT_EQ(targetY, candidates[0].y);
  ASSERT_NE(targetRegion, nullptr);
  const RECT r = recording::RegionRect(targetRegion);
  EXPECT_EQ(r.left, targetX);
  EXPECT_EQ(r.top, targetY);
  EXPECT_EQ(r.right, targetX + TARGET_WIDTH);
  EXPECT_EQ(r.bottom, targetY + TARGET_HEIGHT);
}

// The keep-out zone's four bounds are exclusive: a pointer exactly on a bound
// keeps the first candidate, one pixel further in refuses it, and a refused
// candidate costs two fresh draws (x, then y) rather than one.
TEST_F(TargetTest, KeepOutBoundsAreExclusiveAndARefusalRedrawsBothCoordinates) {
  const unsigned seed = 11;
  const std::vector<Point> c = Candidates(seed, 2);
  const Point first = c[0];
  const Point second = c[1];
  // The second candidate must be clear of every probe below for the test to
  // tell the cases apart.
  ASSERT_TRUE(std::abs(second.x - first.x) > 110 || std::abs(second.y - first.y) > 90)
      << "pick another seed: candidates " << first.x << "," << first.y << " and " << second.x << ","
      << second.y;

  struct Probe {
    int px;
    int py;
    bool refused;
  };
  const Probe probes[] = {
      {first.x - 30, first.y, false}, {first.x - 29, first.y, true},  {first.x + 70, first.y, false},
      {first.x + 69, first.y, true},  {first.x, first.y - 30, false}, {first.x, first.y - 29, true},
      {first.x, first.y + 50, false}, {first.x, first.y + 49, true},  {first.x + 20, first.y + 10, true},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(testing::Message() << "pointer " << probe.px << "," << probe.py);
    recording::Reset();
    std::srand(seed);
    PlaceTarget(probe.px, probe.py);
    const Point expected = probe.refused ? second : first;
    EXPECT_EQ(targetX, expected.x);
    EXPECT_EQ(targetY, expected.y);
    EXPECT_EQ(recording::CallsOf(CallKind::CreateRectRgn).size(), 1u);
  }
}

// Whatever the seed and the pointer, a placement leaves the pointer clear of
// the keep-out zone and the corner within the placement range.
TEST_F(TargetTest, EveryPlacementKeepsThePointerOutOfItsKeepOutZone) {
  std::srand(12345);
  std::vector<Point> pointers;
  pointers.reserve(4004);
  for (int i = 0; i < 4000; ++i) {
    pointers.push_back({std::rand() % 400 - 30, std::rand() % 400 - 30});
  }
  // Extremes of the zero-extended 16-bit pointer coordinates.
  pointers.push_back({0, 0});
  pointers.push_back({65535, 65535});
  pointers.push_back({0, 65535});
  pointers.push_back({339, 319});

  unsigned seed = 1;
  for (const Point& pointer : pointers) {
    recording::Reset();
    std::srand(seed++);
    PlaceTarget(pointer.x, pointer.y);
    const Point placed{targetX, targetY};
    ASSERT_TRUE(OutsideKeepOut(placed, pointer.x, pointer.y))
        << "pointer " << pointer.x << "," << pointer.y << " target " << placed.x << "," << placed.y;
    ASSERT_GE(placed.x, 0);
    ASSERT_LT(placed.x, PLACEMENT_RANGE);
    ASSERT_GE(placed.y, 0);
    ASSERT_LT(placed.y, PLACEMENT_RANGE);
    ASSERT_EQ(recording::LiveRegionCount(), 1);
  }
}

TEST_F(TargetTest, FirstMoveAnywherePlacesTheTargetAndRepaintsWithErase) {
  std::srand(3);
  TargetMouseMove(window, 150, 150);

  ASSERT_NE(targetRegion, nullptr);
  EXPECT_TRUE(OutsideKeepOut({targetX, targetY}, 150, 150));
  const auto& calls = recording::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, CallKind::CreateRectRgn);
  EXPECT_EQ(calls[1].kind, CallKind::InvalidateRect);
  EXPECT_EQ(calls[1].hwnd, window);
  EXPECT_TRUE(calls[1].wholeClientArea);
  EXPECT_TRUE(calls[1].erase);
  EXPECT_TRUE(recording::CallsOf(CallKind::DeleteObject).empty());
}

TEST_F(TargetTest, MovesOntoTheTargetRelocateItAndMovesOffItChangeNothing) {
  struct Move {
    int dx;
    int dy;
    bool relocates;
  };
  // Offsets from the target's corner; right and bottom edges lie outside.
  const Move moves[] = {
      {0, 0, true},    {39, 19, true},  {20, 10, true},  {39, 0, true},     {0, 19, true},
      {40, 0, false},  {0, 20, false},  {-1, 0, false},  {0, -1, false},    {40, 20, false},
      {-1, -1, false}, {39, 20, false}, {40, 19, false}, {200, 200, false},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(testing::Message() << "move to corner + " << move.dx << "," << move.dy);
    recording::Reset();
    targetRegion = nullptr;
    std::srand(21);
    TargetMouseMove(window, -1000, -1000);
    const HRGN oldRegion = targetRegion;
    const Point old{targetX, targetY};
    const std::size_t callsBefore = recording::Calls().size();

    const int px = old.x + move.dx;
    const int py = old.y + move.dy;
    TargetMouseMove(window, px, py);

    const std::vector<recording::Call> after(recording::Calls().begin() + static_cast<long>(callsBefore),
                                             recording::Calls().end());
    if (!move.relocates) {
      EXPECT_TRUE(after.empty()) << "a move outside the target must not place or repaint";
      EXPECT_EQ(targetRegion, oldRegion);
      EXPECT_EQ(targetX, old.x);
      EXPECT_EQ(targetY, old.y);
      continue;
    }
    // The old region goes first, exactly once, then the new one is made and
    // the whole client area is repainted over an erased background.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].kind, CallKind::DeleteObject);
    EXPECT_EQ(after[0].object, oldRegion);
    EXPECT_EQ(after[1].kind, CallKind::CreateRectRgn);
    EXPECT_EQ(after[2].kind, CallKind::InvalidateRect);
    EXPECT_TRUE(after[2].wholeClientArea);
    EXPECT_TRUE(after[2].erase);
    EXPECT_EQ(recording::LiveRegionCount(), 1);
    EXPECT_EQ(recording::BadDeleteCount(), 0);
    EXPECT_TRUE(recording::IsLiveRegion(targetRegion));
    EXPECT_TRUE(OutsideKeepOut({targetX, targetY}, px, py));
  }
}

// A long chase: the pointer keeps landing on the target's corner. Each
// relocation frees exactly the region it replaces.
TEST_F(TargetTest, AChaseNeverLeaksOrDoubleDeletesRegions) {
  std::srand(99);
  TargetMouseMove(window, 5, 5);
  for (int i = 0; i < 500; ++i) {
    const int px = targetX + i % TARGET_WIDTH;
    const int py = targetY + i % TARGET_HEIGHT;
    TargetMouseMove(window, px, py);
    ASSERT_TRUE(OutsideKeepOut({targetX, targetY}, px, py));
  }
  EXPECT_EQ(recording::LiveRegionCount(), 1);
  EXPECT_EQ(recording::BadDeleteCount(), 0);
  EXPECT_EQ(recording::CallsOf(CallKind::DeleteObject).size(), 500u);
  EXPECT_EQ(recording::CallsOf(CallKind::CreateRectRgn).size(), 501u);
}

TEST_F(TargetTest, HitTestUsesTheRegionAndNeedsATarget) {
  EXPECT_FALSE(TargetHit(0, 0));
  EXPECT_FALSE(TargetHit(150, 150));

  std::srand(5);
  TargetMouseMove(window, -1000, -1000);
  EXPECT_TRUE(TargetHit(targetX, targetY));
  EXPECT_TRUE(TargetHit(targetX + 39, targetY + 19));
  EXPECT_FALSE(TargetHit(targetX + 40, targetY));
  EXPECT_FALSE(TargetHit(targetX, targetY + 20));
  EXPECT_FALSE(TargetHit(targetX - 1, targetY));
}

TEST_F(TargetTest, PaintDrawsNothingWithoutATarget) {
  TargetPaint(recording::TestDeviceContext());
  EXPECT_TRUE(recording::Calls().empty());
}

TEST_F(TargetTest, PaintFramesTheRegionInBlackThenWritesTheLabelInsideTheCorner) {
  std::srand(8);
  TargetMouseMove(window, -1000, -1000);
  recording::ClearCalls();

  const HDC hdc = recording::TestDeviceContext();
  TargetPaint(hdc);

  const auto& calls = recording::Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, CallKind::FrameRgn);
  EXPECT_EQ(calls[0].hdc, hdc);
  EXPECT_EQ(calls[0].object, targetRegion);
  EXPECT_EQ(calls[0].brush, GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(calls[0].x, 2);
  EXPECT_EQ(calls[0].y, 2);
  EXPECT_EQ(calls[1].kind, CallKind::TextOut);
  EXPECT_EQ(calls[1].hdc, hdc);
  EXPECT_EQ(calls[1].x, targetX + 2);
  EXPECT_EQ(calls[1].y, targetY + 1);
  EXPECT_EQ(calls[1].text, "Click!");
}

// When the platform cannot make the region the target counts as absent:
// nothing is drawn, nothing is hit, and the next move tries again.
TEST_F(TargetTest, AFailedRegionLeavesNoTargetAndTheNextMovePlacesAgain) {
  std::srand(4);
  recording::FailNextCreateRectRgn();
  TargetMouseMove(window, 10, 10);
  EXPECT_EQ(targetRegion, nullptr);
  EXPECT_FALSE(TargetHit(targetX, targetY));

  recording::ClearCalls();
  TargetPaint(recording::TestDeviceContext());
  EXPECT_TRUE(recording::Calls().empty());

  TargetMouseMove(window, 10, 10);
  EXPECT_NE(targetRegion, nullptr);
  EXPECT_TRUE(recording::CallsOf(CallKind::DeleteObject).empty());
}

}  // namespace
