// End-to-end: the game's window as the desktop sees it, from start to end:
// its title, frame and hints, an idle game left alone, the ways it is
// closed, and a start without a display. Like every end-to-end test, run
// on the native program and the Windows exe under Wine (variant.h), under
// each window manager and colour depth the build registers (desktop.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "game_fixture.h"

namespace {

using namespace std::chrono_literals;

TEST_F(RunningGame, WindowIsTitledFixedInSizeAndAsksForNoCloseBox) {
  EXPECT_EQ(x_->TextProperty(main_, "WM_NAME"), TITLE);
  const std::optional<std::string> netName = x_->TextProperty(main_, "_NET_WM_NAME");
  if (netName) {
    EXPECT_EQ(*netName, TITLE);
  }
  const std::optional<std::pair<std::string, std::string>> windowClass = x_->Class(main_);
  ASSERT_TRUE(windowClass.has_value()) << "no WM_CLASS";
  if (!variant().wine) {
    // What docks match with the desktop entry. Wine names the class after
    // the executable ("flinkor.exe").
    EXPECT_EQ(windowClass->second, variant().windowClass);
  }

  const Rect area = ClientArea();
  EXPECT_EQ(area.width, CLIENT_WIDTH);
  EXPECT_EQ(area.height, CLIENT_HEIGHT);

  const std::optional<XSizeHints> hints = x_->NormalHints(main_);
  ASSERT_TRUE(hints.has_value()) << "no WM_NORMAL_HINTS";
  ASSERT_TRUE((hints->flags & PMinSize) != 0 && (hints->flags & PMaxSize) != 0)
      << "no minimum and maximum size: the window could be resized";
  EXPECT_EQ(hints->min_width, CLIENT_WIDTH);
  EXPECT_EQ(hints->min_height, CLIENT_HEIGHT);
  EXPECT_EQ(hints->max_width, CLIENT_WIDTH);
  EXPECT_EQ(hints->max_height, CLIENT_HEIGHT);

  // What the program asks of the frame. Openbox draws its title buttons
  // regardless (under Wine too), so only the request itself is checked. The
  // window manager's close function is not checked: Wine offers it, and a
  // close request ends the game cleanly either way (see
  // WindowManagerCloseRequestEndsTheGame).
  const std::optional<MotifHints> motif = x_->Motif(main_);
  ASSERT_TRUE(motif.has_value()) << "no _MOTIF_WM_HINTS: the window manager would add every decoration";
  ASSERT_NE(motif->flags & MWM_HINTS_DECORATIONS, 0UL);
  EXPECT_NE(motif->decorations & MWM_DECOR_TITLE, 0UL) << "no caption";
  EXPECT_EQ(motif->decorations & (MWM_DECOR_ALL | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE |
                                  MWM_DECOR_RESIZEH),
            0UL)
      << "decorations 0x" << std::hex << motif->decorations;
  if ((motif->flags & MWM_HINTS_FUNCTIONS) != 0) {
    EXPECT_EQ(motif->functions & (MWM_FUNC_ALL | MWM_FUNC_RESIZE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
              0UL)
        << "functions 0x" << std::hex << motif->functions;
  }
  SaveScreenshot("window", x_->CaptureScreen());
}

TEST_F(RunningGame, BeforeAnyMoveTheClientIsWhiteAndAClickShowsNothing) {
  const Image client = ClientPixels();
  Point stray;
  EXPECT_TRUE(OnlyTargetDrawn(client, nullptr, &stray))
      << "pixel at " << stray << " is not white before any pointer move";
  int buttonInk = 0;
  for (int y = CLOSE_BUTTON.y; y < CLOSE_BUTTON.y + CLOSE_BUTTON.height; ++y) {
    for (int x = CLOSE_BUTTON.x; x < CLOSE_BUTTON.x + CLOSE_BUTTON.width; ++x) {
      buttonInk += IsDark(client.At(x, y)) ? 1 : 0;
    }
  }
  EXPECT_GT(buttonInk, 0) << "the close button is not drawn";

  // Pointer beside the window, then the window slid under it: the pointer
  // is over the client area without having moved there.
  const Point pointer{600, 400};
  const Point under{60, 250};
  x_->MovePointer(pointer.x, pointer.y);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(x_->MoveWindowTo(main_, pointer.x - under.x, pointer.y - under.y, After(REACTION_TIME)));
  // Under Wine the window arriving under the pointer counts as a pointer
  // move (as on Windows), so a target may now show; it is placed clear of
  // the pointer, so the click still hits nothing.
  x_->Click(1);
  EXPECT_FALSE(
      x_->WaitUntil([&] { return x_->ClientList().size() > 1; }, After(ABSENCE_TIME), game_->exitFd()))
      << "a click with no target showing opened a window";
  EXPECT_TRUE(game_->Running());
}

// Context switches of a process so far: every wake-up of an idle program
// shows here, however short.
long ContextSwitches(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.find("ctxt_switches:") != std::string::npos) {
      total += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

// Nothing but input wakes the game: no timer, no polling, even with the
// debugger guard in place.
TEST_F(RunningGame, AnIdleGameIsNeverWokenUp) {
  if (variant().wine || !variant().launcher.empty()) {
    GTEST_SKIP() << "Wine's own processes and threads keep time of their own; checked natively only";
  }
  ASSERT_TRUE(ShowTarget({172, 162}).has_value());
  ASSERT_TRUE(Settle());
  const long before = ContextSwitches(game_->pid());
  ASSERT_GT(before, 0) << "cannot read the game's context switches";
  // A window of time with nothing happening on the display.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_EQ(ContextSwitches(game_->pid()), before) << "the idle game woke up";
}

TEST_F(RunningGame, ClickOnCloseButtonEndsTheGameAtOnce) {
  MoveTo({CLOSE_BUTTON.x + CLOSE_BUTTON.width / 2, CLOSE_BUTTON.y + CLOSE_BUTTON.height / 2});
  ASSERT_TRUE(Settle());
  x_->Click(1);
  const std::optional<int> code = game_->Wait(After(EXIT_TIME));
  ASSERT_TRUE(code.has_value()) << "the game still runs after a click on its close button";
  EXPECT_EQ(*code, 0);
}

// Asked of the window manager where it takes such requests (all but twm);
// each passes it on as WM_DELETE_WINDOW, whether or not it shows a close box
// for the window (openbox does, whatever the Motif hints ask). Under twm and
// without a window manager the request goes to the window itself, as twm's
// own delete function sends it.
TEST_F(RunningGame, WindowManagerCloseRequestEndsTheGame) {
  ASSERT_TRUE(ShowTarget({172, 162}).has_value());
  x_->RequestClose(main_);
  const std::optional<int> code = game_->Wait(After(EXIT_TIME));
  ASSERT_TRUE(code.has_value()) << "the game still runs after the window manager's close request";
  EXPECT_EQ(*code, 0);
  EXPECT_TRUE(x_->WaitUntil([&] { return Gone(main_); }, After(REACTION_TIME)));
}

struct NoDisplayCase {
  const char* name;
  bool unset;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class NoDisplay : public E2ETest, public ::testing::WithParamInterface<NoDisplayCase> {};

// A display number no X server listens on.
std::string UnreachableDisplay() {
  for (int number = 99;; ++number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    if (!std::filesystem::exists(socket) && !std::filesystem::exists(lock)) {
      // Appended: GCC 12 misreads ":" + std::string at -O3 as an overlapping
      // copy (-Wrestrict).
      std::string display = ":";
      display += std::to_string(number);
      return display;
    }
  }
}

TEST_P(NoDisplay, TheGameSaysSoInOneLineAndEnds) {
  if (variant().wine) {
    GTEST_SKIP() << "Wine has its own start-up path without a display; the one-line message is the native "
                    "program's";
  }
  const std::string display = UnreachableDisplay();
  std::unique_ptr<Program> game = GetParam().unset
                                      ? Start(variant().Command(), false, {}, {"DISPLAY"})
                                      : Start(variant().Command(), false, {"DISPLAY=" + display}, {});
  const std::optional<int> code = game->Wait(After(EXIT_TIME));
  ASSERT_TRUE(code.has_value()) << "the game hangs without a display";
  EXPECT_EQ(*code, 1);
  const std::string output = game->Output();
  ASSERT_FALSE(output.empty()) << "no message";
  EXPECT_EQ(std::ranges::count(output, '\n'), 1) << "not one line:\n" << output;
  EXPECT_EQ(output.back(), '\n') << output;
  if (GetParam().unset) {
    std::string lower = output;
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(lower.find("display"), std::string::npos) << output;
  } else {
    EXPECT_NE(output.find(display), std::string::npos) << "the message does not name " << display << ":\n"
                                                       << output;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplay,
                         ::testing::Values(NoDisplayCase{"DisplayUnset", true},
                                           NoDisplayCase{"Unreachable", false}),
                         [](const ::testing::TestParamInfo<NoDisplayCase>& info) { return info.param.name; });

}  // namespace
