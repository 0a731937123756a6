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

class MessageBoxAnswer : public RunningGame, public ::testing::WithParamInterface<Answer> {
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
};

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

  // The main window is enabled again: its "x" button ends the game.
  MoveTo({CLOSE_BUTTON.x + CLOSE_BUTTON.width / 2, CLOSE_BUTTON.y + CLOSE_BUTTON.height / 2});
  ASSERT_TRUE(Settle());
  x_->Click(1);
  const std::optional<int> code = game_->Wait(After(EXIT_TIME));
  ASSERT_TRUE(code.has_value()) << "the \"x\" button did not end the game after the message box closed";
  EXPECT_EQ(*code, 0);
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

}  // namespace
