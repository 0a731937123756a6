// End-to-end: the target under real pointer moves, from the first move to
// the click that catches it.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

using namespace std::chrono_literals;

class FirstMove : public RunningGame, public ::testing::WithParamInterface<Point> {};

TEST_P(FirstMove, ShowsTheTargetClearOfThePointer) {
  const Point pointer = GetParam();
  const std::optional<Point> target = ShowTarget(pointer);
  ASSERT_TRUE(target.has_value());
  EXPECT_GE(target->x, 0);
  EXPECT_GE(target->y, 0);
  EXPECT_LE(target->x, TARGET_MAX_CORNER);
  EXPECT_LE(target->y, TARGET_MAX_CORNER);
  EXPECT_FALSE(InKeepOutZone(*target, pointer)) << "target at " << *target << ", pointer at " << pointer;

  ASSERT_TRUE(Settle());
  const Image client = ClientPixels();
  Point stray;
  EXPECT_TRUE(OnlyTargetDrawn(client, &*target, &stray)) << "stray pixel at " << stray;
  const bool underButton =
      target->x + TARGET_WIDTH > CLOSE_BUTTON.x && target->y + TARGET_HEIGHT > CLOSE_BUTTON.y;
  if (!underButton) {
    // "Click!" in black: a few dozen dark pixels whatever the font.
    EXPECT_GE(LabelInkPixels(client, *target), 20) << "no label inside the target";
  }
  if (GetParam() == Point{172, 162}) {
    SaveScreenshot("target", x_->CaptureScreen());
  }
}

INSTANTIATE_TEST_SUITE_P(Points, FirstMove,
                         ::testing::Values(Point{172, 162}, Point{0, 0}, Point{343, 0}, Point{0, 324},
                                           Point{300, 290}));

TEST_F(RunningGame, MovesOffTheTargetAndOntoItsOuterEdgesLeaveIt) {
  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  const Point t = *shown;
  struct Case {
    const char* name;
    Point offset;
  };
  // The right and bottom edges are the first pixels outside the target.
  const Case cases[] = {
      {"right edge line", {TARGET_WIDTH, TARGET_HEIGHT / 2}},
      {"right edge line, top", {TARGET_WIDTH, 0}},
      {"bottom edge line", {TARGET_WIDTH / 2, TARGET_HEIGHT}},
      {"bottom edge line, left", {0, TARGET_HEIGHT}},
      {"bottom-right corner outside", {TARGET_WIDTH, TARGET_HEIGHT}},
      {"just left", {-1, TARGET_HEIGHT / 2}},
      {"just above", {TARGET_WIDTH / 2, -1}},
      {"diagonal above-left", {-1, -1}},
      {"far", {t.x < 150 ? 250 - t.x : -t.x + 10, t.y < 150 ? 250 - t.y : -t.y + 10}},
  };
  int tried = 0;
  for (const Case& c : cases) {
    const Point p{t.x + c.offset.x, t.y + c.offset.y};
    if (!Rect{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT}.Contains(p) || CLOSE_BUTTON.Contains(p)) {
      continue;
    }
    ++tried;
    MoveTo(p);
    ExpectTargetStill(t, std::string("a move to ") + c.name);
  }
  EXPECT_GE(tried, 4);
  // Proof the game has taken every move: the click after them finds the
  // target where it was.
  ClickTargetWithoutMotion(t);
  const Window box = WaitForMessageBox();
  ASSERT_NE(box, 0UL) << "a click where the target was found nothing";
  CloseWithEnter(box);
}

TEST_F(RunningGame, MovesOntoTheTargetRelocateItClearOfThePointerEveryTime) {
  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  Point t = *shown;
  // Left and top edges belong to the target.
  const Point inside[] = {{0, 0},
                          {TARGET_WIDTH - 1, TARGET_HEIGHT - 1},
                          {20, 10},
                          {TARGET_WIDTH - 1, 0},
                          {0, TARGET_HEIGHT - 1},
                          {1, 1},
                          {0, 10},
                          {20, 0}};
  constexpr int RELOCATIONS = 30;
  for (int i = 0; i < RELOCATIONS; ++i) {
    Point p{t.x + inside[i % std::size(inside)].x, t.y + inside[i % std::size(inside)].y};
    if (CLOSE_BUTTON.Contains(p)) {
      p = {t.x, t.y};  // The left column is never under the button.
    }
    MoveTo(p);
    const Point old = t;
    const std::optional<Point> moved =
        WaitForTarget([&](Point now) { return !(now == old); }, "the target stayed under the pointer");
    ASSERT_TRUE(moved.has_value()) << "move " << i << " onto " << p << " of the target at " << old;
    t = *moved;
    EXPECT_GE(t.x, 0);
    EXPECT_GE(t.y, 0);
    EXPECT_LE(t.x, TARGET_MAX_CORNER);
    EXPECT_LE(t.y, TARGET_MAX_CORNER);
    EXPECT_FALSE(InKeepOutZone(t, p))
        << "move " << i << ": target placed at " << t << " for the pointer at " << p;
    ASSERT_TRUE(Settle());
    Point stray;
    const Image client = ClientPixels();
    EXPECT_EQ(FindTargets(client), std::vector<Point>{t});
    EXPECT_TRUE(OnlyTargetDrawn(client, &t, &stray))
        << "move " << i << ": pixel at " << stray << " left behind";
  }
}

TEST_F(RunningGame, MovesOverTheCloseButtonNeverReachTheGame) {
  const Point onButton[] = {{325, 300}, {339, 314}, {332, 307}, {339, 300}, {325, 314}};
  // A target only rarely lies under the button, so what shows a move over
  // the button reaching the game is the first move: entering the client area
  // over the button, and moving about on it, places no target.
  for (Point p : onButton) {
    MoveTo(p);
  }
  ASSERT_TRUE(Settle());
  Point stray;
  EXPECT_TRUE(OnlyTargetDrawn(ClientPixels(), nullptr, &stray))
      << "moves over the close button drew at " << stray << " before any move reached the game";

  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  const Point t = *shown;
  for (Point p : onButton) {
    MoveTo(p);
    std::ostringstream what;
    what << "a move over the close button at " << p;
    ExpectTargetStill(t, what.str());
  }
  ClickTargetWithoutMotion(t);
  const Window box = WaitForMessageBox();
  ASSERT_NE(box, 0UL) << "a click where the target was found nothing";
  CloseWithEnter(box);
}

TEST_F(RunningGame, ClickOnTheTargetShowsAnOwnedMessageBoxUntilEnter) {
  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  const Point t = *shown;

  ClickTargetWithoutMotion(t);
  const Window box = WaitForMessageBox();
  ASSERT_NE(box, 0UL) << "a click on the target opened no window";
  EXPECT_EQ(x_->TransientFor(box), main_) << "the message box is not owned by the main window";
  // One program to docks and task bars: the box is grouped with the game.
  EXPECT_EQ(x_->Class(box), x_->Class(main_)) << "the message box's WM_CLASS is not the game's";
  ExpectClientIntactBeside(box, t, "where the window manager put the message box");
  const std::optional<std::string> title = x_->TextProperty(box, "WM_NAME");
  ASSERT_TRUE(title.has_value()) << "the message box has no title";
  EXPECT_EQ(title->size(), 6U);
  EXPECT_EQ(*title, MESSAGE_BOX_TITLE);
  EXPECT_TRUE(game_->Running());

  // Out of the way, so the whole target stays in reach of the pointer: top
  // right, where no window manager keeps a panel (icewm's task bar and
  // fluxbox's toolbar take the bottom and hold windows off it).
  const std::optional<Rect> boxArea = x_->Placement(box);
  ASSERT_TRUE(boxArea.has_value());
  ASSERT_TRUE(x_->MoveWindowTo(box, x_->screenWidth() - boxArea->width - 20, 60, After(REACTION_TIME)));
  ExpectClientIntactBeside(box, t, "once the message box has moved away");
  const std::optional<Rect> placed = x_->Placement(box);
  ASSERT_TRUE(placed.has_value());
  const Image boxPixels = x_->Capture(*placed);
  int ink = 0;
  for (int y = 0; y < boxPixels.height(); ++y) {
    for (int x = 0; x < boxPixels.width(); ++x) {
      ink += IsDark(boxPixels.At(x, y)) ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 30) << "the message box shows no text";
  SaveScreenshot("message-box", x_->CaptureScreen());

  // The main window is disabled while the box is open: moves onto the target
  // reach nothing.
  const Point inside[] = {{0, 0}, {20, 10}, {TARGET_WIDTH - 1, TARGET_HEIGHT - 1}, {5, 5}};
  for (Point offset : inside) {
    const Point p{t.x + offset.x, t.y + offset.y};
    if (!CLOSE_BUTTON.Contains(p)) {
      MoveTo(p);
      ExpectTargetStill(t, "a move onto the target while the message box is open");
    }
  }
  // Off the target before the main window comes back to life.
  MoveTo(NearbyOffTarget(t));
  ASSERT_TRUE(Settle());

  CloseWithEnter(box);
  ExpectTargetStill(t, "closing the message box");
  EXPECT_TRUE(game_->Running());

  ClickTargetWithoutMotion(t);
  const Window again = WaitForMessageBox();
  ASSERT_NE(again, 0UL) << "the next click on the target opened no message box";
  EXPECT_EQ(x_->TransientFor(again), main_);
  ExpectClientIntactBeside(again, t, "with the message box open again");
  CloseWithEnter(again);
}

}  // namespace
