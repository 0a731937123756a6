// The core's pure geometry: frame metrics, rectangles with half-open edges
// and the strokes of a frame, at the limits of int too.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "winapi/core/frame.h"
#include "winapi/core/geometry.h"

using namespace core;

namespace {

// Needed for EXPECT_TRUE(a == b) on RECTs; it compares all four edges.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Streamed rather than joined with operator+: GCC 12 at -O2 misreads the
// inlined concatenations as overlapping copies (-Wrestrict).
std::string Show(const RECT& r) {
  std::ostringstream text;
  text << '{' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << '}';
  return text.str();
}

struct ClientCase {
  const char* name;
  DWORD style;
  int outerWidth;
  int outerHeight;
  LONG clientWidth;
  LONG clientHeight;
};

TEST(ClientSize, FollowsTheClassicFrameAndCaption) {
  // The widths and heights imply 3 pixels of frame on each side with a caption and frame 25 pixels
  // tall, 4 and 27 with a sizing frame, 1 per side for a border and 3 for a dialog frame. Outer
  // sizes smaller than the frame give 0 rather than a negative size.
  const ClientCase cases[] = {
      // Measured on the platform: the game's window.
      {"caption", WS_CAPTION, 350, 350, 344, 325},
      {"caption and system menu", WS_CAPTION | WS_SYSMENU, 350, 350, 344, 325},
      {"sizing frame", WS_CAPTION | WS_THICKFRAME, 350, 350, 342, 323},
      {"border only", WS_POPUP | WS_BORDER, 100, 50, 98, 48},
      {"dialog frame only", WS_POPUP | WS_DLGFRAME, 100, 50, 94, 44},
      {"bare pop-up", WS_POPUP, 100, 50, 100, 50},
      {"child", WS_CHILD, 15, 15, 15, 15},
      {"smaller than its frame", WS_CAPTION, 4, 10, 0, 0},
      {"sizing frame near INT_MAX", WS_CAPTION | WS_THICKFRAME, INT_MAX, INT_MAX, INT_MAX - 8, INT_MAX - 27},
      {"negative outer size", WS_CAPTION | WS_THICKFRAME, INT_MIN, -1, 0, 0},
  };
  for (const ClientCase& c : cases) {
    const SIZE client = ClientSizeForOuter(c.style, c.outerWidth, c.outerHeight);
    EXPECT_EQ(client.cx, c.clientWidth) << c.name;
    EXPECT_EQ(client.cy, c.clientHeight) << c.name;
  }
}

TEST(Rectangles, ContainLeftAndTopEdgesOnly) {
  // Reversed corners are swapped into left below right and top below bottom.
  const RECT r = NormalizedRect(30, 20, 10, 5);
  EXPECT_TRUE(r == (RECT{10, 5, 30, 20})) << Show(r);
  EXPECT_TRUE(RectContains(r, 10, 5));
  EXPECT_TRUE(RectContains(r, 29, 19));
  EXPECT_FALSE(RectContains(r, 30, 10));
  EXPECT_FALSE(RectContains(r, 15, 20));
  EXPECT_FALSE(RectContains(r, 9, 10));
  // With left and right both 5, the rectangle has zero width.
  EXPECT_FALSE(RectContains(NormalizedRect(5, 5, 5, 9), 5, 6)) << "an empty rectangle holds no point";
}

TEST(Rectangles, UnionAndIntersectionIgnoreEmptyOperands) {
  const RECT a{0, 0, 10, 10};
  const RECT b{5, 5, 20, 30};
  const RECT empty{50, 50, 50, 60};
  EXPECT_TRUE(UnionRects(a, b) == (RECT{0, 0, 20, 30}));
  // The empty rectangle at (50,50) is ignored rather than stretching the union out to it.
  EXPECT_TRUE(UnionRects(empty, b) == b);
  EXPECT_TRUE(UnionRects(a, empty) == a);
  EXPECT_TRUE(IntersectRects(a, b) == (RECT{5, 5, 10, 10}));
  // a ends at x=10, where the other rectangle begins, so no column is shared.
  EXPECT_TRUE(RectIsEmpty(IntersectRects(a, RECT{10, 0, 20, 10}))) << "touching edges do not overlap";
}

TEST(Rectangles, SubtractionKeepsTheBoundsOfWhatIsLeft) {
  const RECT area{0, 0, 100, 50};
  struct Case {
    const char* name;
    RECT removed;
    RECT left;
  };
  const Case cases[] = {
      {"all of it", {-5, -5, 200, 200}, {0, 0, 0, 0}},
      {"nothing of it", {200, 200, 300, 300}, area},
      {"top band", {0, 0, 100, 20}, {0, 20, 100, 50}},
      {"bottom band", {-10, 30, 110, 60}, {0, 0, 100, 30}},
      {"left band", {0, 0, 40, 50}, {40, 0, 100, 50}},
      {"right band", {60, -1, 100, 51}, {0, 0, 60, 50}},
      // A hole or a corner leaves a shape whose bounds are the whole area.
      {"hole", {10, 10, 20, 20}, area},
      {"corner", {0, 0, 10, 10}, area},
      {"middle band", {0, 20, 100, 30}, area},
  };
  for (const Case& c : cases) {
    // The result is the bounding box of what is left, so only a removal that cuts off a whole band
    // shrinks it. Empty results are matched by emptiness alone, since their coordinates may
    // differ.
    const RECT result = SubtractFromBounds(area, c.removed);
    EXPECT_TRUE(result == c.left || (RectIsEmpty(result) && RectIsEmpty(c.left)))
        << c.name << ": " << Show(result);
  }
}

TEST(FrameStrokes, LieInsideTheRectangle) {
  // A stroke width of 2 and a stroke height of 3 give a top bar 20..23, a bottom bar 37..40, a
  // left bar 10..12 and a right bar 48..50.
  const auto bars = FrameStrokes(RECT{10, 20, 50, 40}, 2, 3);
  EXPECT_TRUE(bars[0] == (RECT{10, 20, 50, 23})) << "top " << Show(bars[0]);
  EXPECT_TRUE(bars[1] == (RECT{10, 37, 50, 40})) << "bottom " << Show(bars[1]);
  EXPECT_TRUE(bars[2] == (RECT{10, 20, 12, 40})) << "left " << Show(bars[2]);
  EXPECT_TRUE(bars[3] == (RECT{48, 20, 50, 40})) << "right " << Show(bars[3]);
  // Strokes wider than the rectangle fill it and never spill over.
  for (const RECT& bar : FrameStrokes(RECT{0, 0, 3, 3}, 5, 5)) {
    EXPECT_TRUE(bar == (RECT{0, 0, 3, 3})) << Show(bar);
  }
}

// Edges at the limits of int saturate instead of overflowing.
TEST(Rectangles, OffsetsSaturateAtTheLimitsOfInt) {
  struct Case {
    RECT rect;
    int dx;
    int dy;
    RECT expected;
  };
  // For example, in the first case left INT_MIN - 5 sticks at INT_MIN and bottom INT_MAX + 5
  // sticks at INT_MAX. In the second, right 10 + INT_MAX sticks at INT_MAX.
  const Case cases[] = {
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, -5, 5, {INT_MIN, INT_MIN + 5, INT_MAX - 5, INT_MAX}},
      {{0, 0, 10, 10}, INT_MAX, INT_MIN, {INT_MAX, INT_MIN, INT_MAX, INT_MIN + 10}},
      {{-10, -10, 0, 0}, INT_MIN, INT_MAX, {INT_MIN, INT_MAX - 10, INT_MIN, INT_MAX}},
      {{1, 2, 3, 4}, -1, -2, {0, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    const RECT moved = OffsetRectBy(c.rect, c.dx, c.dy);
    EXPECT_TRUE(moved == c.expected) << Show(c.rect) << " by " << c.dx << "," << c.dy << ": " << Show(moved);
  }
}

TEST(FrameStrokes, StrokesNearIntMaxStayInsideTheRectangle) {
  // Rectangles no wider or higher than INT_MAX: such a stroke covers them.
  const RECT covered[] = {
      {10, 20, 50, 40}, {INT_MAX - 5, 0, INT_MAX, 5}, {INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN + 3}};
  for (const RECT& rect : covered) {
    for (const RECT& bar : FrameStrokes(rect, INT_MAX, INT_MAX)) {
      EXPECT_TRUE(bar == rect) << Show(rect) << ": bar " << Show(bar);
    }
  }
  // The whole range of int: each bar is INT_MAX thick.
  const RECT all{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  // The span of 2^32 - 1 exceeds INT_MAX. The top bar therefore ends at INT_MIN + INT_MAX, which
  // is -1, and the bottom bar starts at INT_MAX - INT_MAX, which is 0; the two bars leave row -1
  // between them uncovered.
  const auto bars = FrameStrokes(all, INT_MAX, INT_MAX);
  EXPECT_TRUE(bars[0] == (RECT{INT_MIN, INT_MIN, INT_MAX, -1})) << Show(bars[0]);
  EXPECT_TRUE(bars[1] == (RECT{INT_MIN, 0, INT_MAX, INT_MAX})) << Show(bars[1]);
  EXPECT_TRUE(bars[2] == (RECT{INT_MIN, INT_MIN, -1, INT_MAX})) << Show(bars[2]);
  EXPECT_TRUE(bars[3] == (RECT{0, INT_MIN, INT_MAX, INT_MAX})) << Show(bars[3]);
}

TEST(DefaultOuterSize, IsAShareOfTheScreenForOverlappedWindowsOnly) {
  struct Case {
    const char* name;
    DWORD style;
    SIZE screen;
    SIZE expected;
  };
  // The expected sizes are three quarters of the screen, rounded down: 1366 gives 1024 and 768
  // gives 576. INT_MAX gives 1610612735 without overflow. Pop-ups, children and screens with no
  // positive size get 0.
  const Case cases[] = {
      {"overlapped", WS_CAPTION, {1366, 768}, {1024, 576}},
      {"overlapped, plain", 0, {1024, 768}, {768, 576}},
      {"pop-up", WS_POPUP | WS_CAPTION, {1366, 768}, {0, 0}},
      {"child", WS_CHILD, {1366, 768}, {0, 0}},
      {"no screen", WS_CAPTION, {0, 0}, {0, 0}},
      {"negative screen", WS_CAPTION, {-5, INT_MIN}, {0, 0}},
      {"screen near INT_MAX", WS_CAPTION, {INT_MAX, INT_MAX}, {1610612735, 1610612735}},
  };
  for (const Case& c : cases) {
    const SIZE size = DefaultOuterSize(c.style, c.screen);
    EXPECT_EQ(size.cx, c.expected.cx) << c.name;
    EXPECT_EQ(size.cy, c.expected.cy) << c.name;
  }
}

}  // namespace
