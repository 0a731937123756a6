// The hit message answered every way a user answers it on the platform:
// Return, Space or Escape, wherever the pointer is, or a click on OK. While
// it is open the main window shows what the game drew beside it; once it is
// gone the game is whole again, down to its "x" button.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game_fixture.h"

namespace {

enum class PointerAt {
  // Over the main window, which the box keeps disabled.
  Owner,
  // Away from every window of the game.
  Away,
};

struct Answer {
  const char* name;
  // Null for a click on OK.
  const char* key;
  PointerAt pointer;
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class MessageBoxTest : public RunningGame {
 protected:
  // A client point of the main window that neither the box's frame, the
  // target nor the close button covers.
  std::optional<Point> UncoveredOwnerPoint(Window box, Point target) {
    const Rect area = ClientArea();
    const std::optional<Rect> frame = x_->FramePlacement(box);
    if (!frame) {
      return std::nullopt;
    }
    for (const Point p : {Point{4, 4}, Point{CLIENT_WIDTH - 5, 4}, Point{4, CLIENT_HEIGHT - 5},
                          Point{CLIENT_WIDTH / 2, 4}, Point{4, CLIENT_HEIGHT / 2}}) {
      const Point onScreen{area.x + p.x, area.y + p.y};
      if (!frame->Contains(onScreen) && !InsideTarget(target, p) && !CLOSE_BUTTON.Contains(p)) {
        return p;
      }
    }
    return std::nullopt;
  }

  // The OK button, on the screen. The platform and the layer lay the box out
  // differently, so it is found from the pixels: the box's one button sits
  // at the bottom in the middle, and the lowest dark pixel of the client's
  // centre column is its frame's bottom edge.
  std::optional<Point> OkButton(Window box) {
    const std::optional<Rect> area = x_->Placement(box);
    if (!area) {
      return std::nullopt;
    }
    const Image pixels = x_->Capture(*area);
    const int x = pixels.width() / 2;
    for (int y = pixels.height() - 1; y >= 0; --y) {
      if (IsDark(pixels.At(x, y))) {
        return Point{area->x + x, area->y + y - 6};
      }
    }
    return std::nullopt;
  }

  // The "x" button ends the game: the main window is enabled again.
  void ExpectCloseButtonEndsTheGame(const std::string& after) {
    MoveTo({CLOSE_BUTTON.x + CLOSE_BUTTON.width / 2, CLOSE_BUTTON.y + CLOSE_BUTTON.height / 2});
    ASSERT_TRUE(Settle());
    x_->Click(1);
    const std::optional<int> code = game_->Wait(After(EXIT_TIME));
    ASSERT_TRUE(code.has_value()) << "the \"x\" button did not end the game after " << after;
    EXPECT_EQ(*code, 0);
  }
};

class MessageBoxAnswer : public MessageBoxTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(MessageBoxAnswer, ClosesTheBoxAndGivesTheGameBack) {
  const Answer& answer = GetParam();
  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  const Point t = *shown;
  ClickTargetWithoutMotion(t);
  const Window box = WaitForMessageBox();
  ASSERT_NE(box, 0UL) << "a click on the target opened no message box";
  x_->Watch(box);
  ExpectClientIntactBeside(box, t, "with the message box open");
  SaveScreenshot("message-box-" + std::string(answer.name), x_->CaptureScreen());

  if (answer.key != nullptr) {
    // Off the target first, over the disabled main window: Wine remembers
    // the last place it saw the pointer in its windows, and makes a pointer
    // move there once the box is gone (as the platform does).
    const std::optional<Point> owner = UncoveredOwnerPoint(box, t);
    ASSERT_TRUE(owner.has_value()) << "the message box covers the whole main window";
    MoveTo(*owner);
    ASSERT_TRUE(Settle());
    if (answer.pointer == PointerAt::Away && !desktop().focusFollowsPointer) {
      x_->MovePointer(Park().x, Park().y);
    } else if (answer.pointer == PointerAt::Away) {
      // twm's focus follows the pointer (the setup its users run): over the
      // bare root window no window has the keyboard, so away from the game
      // the user is over the box itself.
      const std::optional<Rect> boxArea = x_->Placement(box);
      ASSERT_TRUE(boxArea.has_value());
      x_->MovePointer(boxArea->x + 4, boxArea->y + 4);
    }
    // The key comes once the window manager is done with the new box, as a
    // user's would.
    ASSERT_TRUE(Settle());
    x_->PressKey(answer.key);
  } else {
    // Off the main window first: under Wine a window going away from under
    // a still pointer makes a pointer move (as on the platform), and one
    // landing on the target would send it away.
    const std::optional<Rect> boxArea = x_->Placement(box);
    ASSERT_TRUE(boxArea.has_value());
    ASSERT_TRUE(x_->MoveWindowTo(box, x_->screenWidth() - boxArea->width - 20, 60, After(REACTION_TIME)));
    ExpectClientIntactBeside(box, t, "once the message box has moved away");
    const std::optional<Point> ok = OkButton(box);
    ASSERT_TRUE(ok.has_value()) << "no button in the message box";
    x_->MovePointer(ok->x, ok->y);
    ASSERT_TRUE(Settle());
    x_->Click(1);
  }
  ASSERT_TRUE(x_->WaitUntil([&] { return Gone(box); }, After(REACTION_TIME), game_->exitFd()))
      << answer.name << " did not close the message box (active window 0x" << std::hex << x_->ActiveWindow()
      << ")";
  ExpectTargetStill(t, std::string("closing the message box by ") + answer.name);
  ASSERT_TRUE(game_->Running());

  ExpectCloseButtonEndsTheGame("the message box closed");
}

INSTANTIATE_TEST_SUITE_P(Ways, MessageBoxAnswer,
                         ::testing::Values(Answer{"Return", "Return", PointerAt::Owner},
                                           Answer{"Space", "space", PointerAt::Away},
                                           Answer{"Escape", "Escape", PointerAt::Away},
                                           Answer{"EscapeOverOwner", "Escape", PointerAt::Owner},
                                           Answer{"OK", nullptr, PointerAt::Owner}),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                           return std::string(info.param.name);
                         });

// A player drags the box off the main window, just clear of its right edge
// at the same height. The window manager's frame may still reach over the
// main window there with parts the user sees through (metacity's invisible
// borders and shadow): the game must show through them, with nothing stale
// left where the box was.
TEST_F(MessageBoxTest, MovedBesideTheMainWindowLeavesItWhole) {
  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  const Point t = *shown;
  ClickTargetWithoutMotion(t);
  const Window box = WaitForMessageBox();
  ASSERT_NE(box, 0UL) << "a click on the target opened no message box";
  x_->Watch(box);
  ExpectClientIntactBeside(box, t, "with the message box open");
  const Rect area = ClientArea();
  const std::optional<Rect> boxArea = x_->Placement(box);
  ASSERT_TRUE(boxArea.has_value());
  constexpr int GAP = 20;
  ASSERT_TRUE(x_->MoveWindowTo(box, area.x + area.width + GAP, boxArea->y, After(REACTION_TIME)));
  ExpectClientIntactBeside(box, t, "once the message box has moved beside the main window");
  SaveScreenshot("message-box-beside", x_->CaptureScreen());
  CloseWithEnter(box);
  ExpectTargetStill(t, "closing the message box");
}

// Keys that reach the disabled owner belong to its box every time, not only
// the first. A player clicks the target, answers with a key, clicks it again
// and answers again, the pointer resting over the main window all along:
// never over a box, never off the game. Where the focus follows the pointer
// (twm) no window manager hands the keyboard on between the two boxes, as the
// pointer crosses no window.
class SecondMessageBox : public MessageBoxTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // A client point off the target from which a click on the target leaves
  // the pointer beside the box that opens (box, client coordinates), not
  // under it. Below the target: the window then moves down, never towards
  // the screen's top, where window managers hold title bars back.
  static std::optional<Point> RestBesideBox(Point target, const Rect& box) {
    constexpr int MARGIN = 8;
    const Rect grown{box.x - MARGIN, box.y - MARGIN, box.width + 2 * MARGIN, box.height + 2 * MARGIN};
    const Point rest{target.x + TARGET_WIDTH / 2, target.y + TARGET_HEIGHT + KEEP_OUT};
    const Rect client{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT};
    if (grown.Contains(TargetCentre(target)) || grown.Contains(rest) || !client.Contains(rest) ||
        CLOSE_BUTTON.Contains(rest)) {
      return std::nullopt;
    }
    return rest;
  }
};

TEST_P(SecondMessageBox, TakesKeysWithThePointerOverItsOwner) {
  const char* key = GetParam();
  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  Point t = *shown;
  ClickTargetWithoutMotion(t);
  const Window first = WaitForMessageBox();
  ASSERT_NE(first, 0UL) << "a click on the target opened no message box";
  x_->Watch(first);
  ASSERT_TRUE(Settle());
  // The next box opens at the same place on the main window.
  const Rect area = ClientArea();
  const std::optional<Rect> frame = x_->FramePlacement(first);
  ASSERT_TRUE(frame.has_value());
  const Rect boxOnOwner{frame->x - area.x, frame->y - area.y, frame->width, frame->height};
  const std::optional<Point> owner = UncoveredOwnerPoint(first, t);
  ASSERT_TRUE(owner.has_value()) << "the message box covers the whole main window";
  MoveTo(*owner);
  ASSERT_TRUE(Settle());
  x_->PressKey("Return");
  ASSERT_TRUE(x_->WaitUntil([&] { return Gone(first); }, After(REACTION_TIME), game_->exitFd()))
      << "Return over the owner did not close the first message box";
  ExpectTargetStill(t, "closing the first message box");

  // The target is sent on, by moves within the main window, until a click on
  // it leaves the pointer beside the next box.
  std::optional<Point> rest = RestBesideBox(t, boxOnOwner);
  for (int move = 0; move < 30 && !rest; ++move) {
    const Point old = t;
    MoveTo(TargetCentre(t));
    const std::optional<Point> moved =
        WaitForTarget([&](Point now) { return !(now == old); }, "a move onto the target left it in place");
    ASSERT_TRUE(moved.has_value());
    t = *moved;
    rest = RestBesideBox(t, boxOnOwner);
  }
  ASSERT_TRUE(rest.has_value()) << "the target never came to rest beside the message box's place";
  ClickTargetFromWithin(t, *rest);
  const Window second = WaitForMessageBox();
  ASSERT_NE(second, 0UL) << "the second click on the target opened no message box";
  x_->Watch(second);
  // The key comes once the window manager is done with the new box, as a
  // user's would.
  ASSERT_TRUE(Settle());
  const Rect moved = ClientArea();
  const Point pointer{moved.x + TargetCentre(t).x, moved.y + TargetCentre(t).y};
  const std::optional<Rect> secondFrame = x_->FramePlacement(second);
  ASSERT_TRUE(secondFrame.has_value());
  ASSERT_FALSE(secondFrame->Contains(pointer)) << "the second box opened under the pointer, not beside it";
  // Off the target, still over the owner and beside the box, crossing no
  // window. On the platform the box's button holds the capture while Space
  // is down, and letting it go sends the window under the pointer a move:
  // over the target, that move would rightly send it on.
  MoveTo(*rest);
  ASSERT_TRUE(Settle());
  const Point restOnScreen{moved.x + rest->x, moved.y + rest->y};
  ASSERT_FALSE(secondFrame->Contains(restOnScreen))
      << "the second box covers the pointer's place off the target";
  SaveScreenshot("second-message-box-" + std::string(key), x_->CaptureScreen());

  x_->PressKey(key);
  ASSERT_TRUE(x_->WaitUntil([&] { return Gone(second); }, After(REACTION_TIME), game_->exitFd()))
      << key << " with the pointer over the owner did not close the second message box (focus on 0x"
      << std::hex << x_->ActiveWindow() << ")";
  SaveScreenshot("second-message-box-" + std::string(key) + "-answered", x_->CaptureScreen());
  ExpectTargetStill(t, std::string("closing the second message box by ") + key);
  ExpectCloseButtonEndsTheGame("the second message box closed");
}

INSTANTIATE_TEST_SUITE_P(Keys, SecondMessageBox, ::testing::Values("Return", "space", "Escape"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
