// What the game does about the window managers' own policies: another
// program's resize request for its fixed-size window.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game_fixture.h"

namespace {

constexpr int GROWN_WIDTH = CLIENT_WIDTH + 56;
constexpr int GROWN_HEIGHT = CLIENT_HEIGHT + 55;

// The first pixel where two images of the same size differ.
std::optional<Point> FirstDifference(const Image& a, const Image& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Rgb p = a.At(x, y);
      const Rgb q = b.At(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b) {
        return Point{x, y};
      }
    }
  }
  return std::nullopt;
}

bool HasSize(const std::optional<Rect>& area, int width, int height) {
  return area && area->width == width && area->height == height;
}

// The main window's size hints fix its size, and the game never resizes
// it. Another program may still ask to. openbox, xfwm4 and metacity hold
// the window to its hints; i3, fluxbox, icewm and twm pass the request
// through (as the platform does: the Windows exe under Wine grows the same
// way), and without a window manager the X server grants it. Either way the
// client area shows what the game draws, and a resize back restores it.
TEST_F(RunningGame, AnotherProgramsResizeRequestLeavesACorrectClientArea) {
  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  Point t = *shown;
  ASSERT_TRUE(Settle());
  const Image before = ClientPixels();

  x_->RequestResize(main_, GROWN_WIDTH, GROWN_HEIGHT);
  const bool grown = x_->WaitUntil([&] { return HasSize(x_->Placement(main_), GROWN_WIDTH, GROWN_HEIGHT); },
                                   After(desktop().passesResizeOfFixedWindow ? REACTION_TIME : ABSENCE_TIME));
  ASSERT_EQ(grown, desktop().passesResizeOfFixedWindow)
      << desktop().windowManager << (grown ? " granted" : " refused")
      << " the resize request, unlike what the tests know of its policy";
  ASSERT_TRUE(Settle());
  if (!grown) {
    EXPECT_TRUE(HasSize(x_->Placement(main_), CLIENT_WIDTH, CLIENT_HEIGHT));
    const std::optional<Point> changed = FirstDifference(before, ClientPixels());
    EXPECT_FALSE(changed.has_value()) << "a refused resize changed the client pixel at " << *changed;
    return;
  }

  // The whole bigger client area is white, but for the target where it was
  // and the "x" button at its client position; and the game goes on.
  Image big = ClientPixels();
  Point stray;
  EXPECT_TRUE(OnlyTargetDrawn(big, &t, &stray)) << "after growing, pixel at " << stray;
  EXPECT_EQ(FindTargets(big), std::vector<Point>{t});
  int buttonInk = 0;
  for (int y = CLOSE_BUTTON.y; y < CLOSE_BUTTON.y + CLOSE_BUTTON.height; ++y) {
    for (int x = CLOSE_BUTTON.x; x < CLOSE_BUTTON.x + CLOSE_BUTTON.width; ++x) {
      buttonInk += IsDark(big.At(x, y)) ? 1 : 0;
    }
  }
  EXPECT_GT(buttonInk, 0) << "the close button is not drawn at its client position";
  MoveTo({t.x + 1, t.y + 1});
  const Point old = t;
  const std::optional<Point> moved =
      WaitForTarget([&](Point now) { return !(now == old); }, "in the grown window the target stayed put");
  ASSERT_TRUE(moved.has_value());
  t = *moved;
  ASSERT_TRUE(Settle());
  big = ClientPixels();
  EXPECT_TRUE(OnlyTargetDrawn(big, &t, &stray)) << "after the target moved, pixel at " << stray;

  // Back to the game's size: exactly what the same part showed before.
  x_->RequestResize(main_, CLIENT_WIDTH, CLIENT_HEIGHT);
  ASSERT_TRUE(x_->WaitUntil([&] { return HasSize(x_->Placement(main_), CLIENT_WIDTH, CLIENT_HEIGHT); },
                            After(REACTION_TIME)))
      << desktop().windowManager << " did not take the window back to its size";
  ASSERT_TRUE(Settle());
  const Image restored = ClientPixels();
  Image expected(CLIENT_WIDTH, CLIENT_HEIGHT);
  for (int y = 0; y < CLIENT_HEIGHT; ++y) {
    for (int x = 0; x < CLIENT_WIDTH; ++x) {
      expected.Set(x, y, big.At(x, y));
    }
  }
  const std::optional<Point> differs = FirstDifference(expected, restored);
  EXPECT_FALSE(differs.has_value()) << "after the resize back, pixel at " << *differs
                                    << " differs from what the grown window showed there";
  SaveScreenshot("resized-back", x_->CaptureScreen());
}

}  // namespace
