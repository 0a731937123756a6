// End-to-end tests: the built game as a user meets it, on an X server with a
// real window manager, driven by real pointer and key events and checked
// through what X publishes about its windows and through the pixels on the
// screen. The same tests run the native program and the Windows exe under
// Wine (see variant.h), under each window manager and colour depth the
// build registers (see desktop.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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

TEST_F(RunningGame, DebuggerAttachedLaterEndsTheGameAtTheNextMessage) {
  const std::optional<Point> shown = ShowTarget({172, 162});
  ASSERT_TRUE(shown.has_value());
  std::unique_ptr<Program> debugger = Start(variant().AttachDebugger(game_->pid()), true);
  ASSERT_TRUE(debugger->WaitForOutput("attached", After(variant().StartTime())))
      << "the debugger did not attach; it said:\n"
      << debugger->Output();
  ASSERT_TRUE(game_->Running()) << "the game ended before handling anything under the debugger";

  // Moves off the target, so the game has messages to handle and nothing
  // else to do.
  const Point rest = NearbyOffTarget(*shown);
  std::optional<int> code;
  const Deadline deadline = After(EXIT_TIME);
  for (int i = 0; !code && Clock::now() < deadline; ++i) {
    MoveTo({rest.x + i % 2, rest.y});
    code = game_->Wait(After(200ms));
  }
  ASSERT_TRUE(code.has_value()) << "the game went on handling pointer moves under a debugger";
  const std::optional<int> debuggerCode = debugger->Wait(After(EXIT_TIME));
  ASSERT_TRUE(debuggerCode.has_value()) << "the debugger did not end with the game";
  if (variant().wine) {
    // The Windows exit code is the one the Windows debugger saw. The Unix
    // process carrying the game has been seen, on a busy machine, to end by
    // SIGKILL (137) after a debugged exit whose Windows exit code was 1, so
    // its status is no verdict here.
    EXPECT_EQ(*debuggerCode, 1) << "Windows exit code; the Unix process ended with " << *code;
  } else {
    EXPECT_EQ(*code, 1);
  }
}

// The connect() calls strace saw, one per line; empty when there were none.
std::string Connections(const std::string& traceFile) {
  std::ifstream trace(traceFile);
  std::string found;
  for (std::string line; std::getline(trace, line);) {
    if (line.find("connect(") != std::string::npos) {
      found += line + "\n";
    }
  }
  return found;
}

// The guard ends the game before it touches the window system at all: no
// class, no window, not even a connection to the X server. Natively strace
// shows every connect(); under Wine the display driver, loaded with the
// first window, must not show among the modules Wine reports loading.
TEST_F(E2ETest, StartedUnderADebuggerTheGameEndsWithoutAWindow) {
  const std::string traceFile = variant().logDir + "/" + variant().name + "-" + TestName() + ".trace";
  std::unique_ptr<Program> game =
      Start(variant().CommandUnderDebugger(traceFile), false,
            variant().wine ? std::vector<std::string>{"WINEDEBUG=+loaddll"} : std::vector<std::string>{});
  bool windowSeen = false;
  x_->WaitUntil(
      [&] {
        windowSeen = windowSeen || !WindowsTitled(TITLE).empty();
        return windowSeen || !game->Running();
      },
      After(variant().StartTime()), game->exitFd());
  EXPECT_FALSE(windowSeen) << "the game opened its window under a debugger";
  const std::optional<int> code = game->Wait(After(EXIT_TIME));
  ASSERT_TRUE(code.has_value()) << "the game runs on under a debugger";
  EXPECT_EQ(*code, 1) << game->Output();
  if (!variant().wine) {
    EXPECT_EQ(Connections(traceFile), "") << "the game connected under a debugger";
    return;
  }
  std::string output = game->Output();
  std::ranges::transform(output, output.begin(), [](unsigned char c) { return std::tolower(c); });
  ASSERT_NE(output.find("flinkor.exe"), std::string::npos) << "Wine did not report the modules it loads:\n"
                                                           << output;
  EXPECT_EQ(output.find("winex11.drv"), std::string::npos)
      << "the display driver was loaded under a debugger";
}

// With nothing to connect to, a game that ends before reaching for the
// display ends as silently as with one: no word about the display.
TEST_F(E2ETest, StartedUnderADebuggerWithoutADisplayTheGameEndsSilently) {
  // A sanitized build's leak checker cannot work under a tracer and says so
  // at exit; what counts here is what the game itself prints.
  std::unique_ptr<Program> game =
      Start(variant().CommandUnderDebugger(), false, {"ASAN_OPTIONS=detect_leaks=0"}, {"DISPLAY"});
  const std::optional<int> code = game->Wait(After(variant().StartTime()));
  ASSERT_TRUE(code.has_value()) << "the game runs on under a debugger";
  EXPECT_EQ(*code, 1);
  EXPECT_EQ(game->Output(), "") << "the game reached for the display under a debugger";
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
