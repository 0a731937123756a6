// Faults from outside the game: its windows destroyed by another client,
// standard streams closed at start, a server that refuses memory, and a
// server that goes away. Nothing may hang, and the game says at most one
// clear line.
#include "own_server_game.h"
#include "variant.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr auto EXIT_TIME = 15s;
constexpr auto REACTION_TIME = 10s;

int Lines(const std::string& text) { return static_cast<int>(std::ranges::count(text, '\n')); }

// Another client destroys one of the game's windows, as any client may.
class DestroyedFromOutside : public OwnServerGame {
 protected:
  void DestroyFromOutside(Window window) {
    XDestroyWindow(x_->display(), window);
    XSync(x_->display(), False);
  }

  // The window's destruction ends the game the ordinary way: exit code 0 and
  // nothing said.
  void ExpectCleanEnd() {
    const std::optional<int> code = game_->Wait(After(EXIT_TIME));
    ASSERT_TRUE(code.has_value()) << "the game runs on without its window; it is " << game_->State();
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(game_->Output(), "");
  }
};

TEST_F(DestroyedFromOutside, MainWindowEndsTheGameWithExitCodeZero) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(ShowTarget({172, 162}).has_value());
  DestroyFromOutside(main_);
  ExpectCleanEnd();
}

TEST_F(DestroyedFromOutside, MainWindowWithTheMessageBoxOpenEndsTheGame) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::optional<Point> target = ShowTarget({172, 162});
  ASSERT_TRUE(target.has_value());
  const Window box = OpenMessageBox(*target);
  ASSERT_NE(box, 0UL) << "a hit on the target opened no message box";
  DestroyFromOutside(main_);
  ExpectCleanEnd();
  EXPECT_FALSE(Exists(box)) << "the message box outlived the game";
}

TEST_F(DestroyedFromOutside, MessageBoxReturnsAndItsOwnerIsEnabledAgain) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::optional<Point> target = ShowTarget({172, 162});
  ASSERT_TRUE(target.has_value());
  const Window box = OpenMessageBox(*target);
  ASSERT_NE(box, 0UL) << "a hit on the target opened no message box";
  DestroyFromOutside(box);
  ASSERT_TRUE(x_->WaitUntil([&] { return MessageBox() == 0; }, After(REACTION_TIME)));
  ASSERT_TRUE(GoHome());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(game_->Running()) << game_->Output();
  // Enabled again: a move onto the target sends it away, and the next hit
  // opens a new box.
  const std::optional<Point> moved = Relocate(*target);
  ASSERT_TRUE(moved.has_value()) << "the main window ignores the pointer after its message box was destroyed";
  const Window again = OpenMessageBox(*moved);
  EXPECT_NE(again, 0UL) << "no message box on the next hit";
  EXPECT_EQ(game_->Output(), "");
  DestroyFromOutside(main_);
  ExpectCleanEnd();
}

TEST_F(DestroyedFromOutside, CloseButtonGoesQuietly) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::vector<Window> children = x_->Children(main_);
  ASSERT_EQ(children.size(), 1U) << "the main window should have one child, the close button";
  const Window button = children[0];
  DestroyFromOutside(button);
  // The game goes on and draws as before, without a word.
  const std::optional<Point> target = ShowTarget({172, 162});
  ASSERT_TRUE(target.has_value());
  ASSERT_TRUE(Relocate(*target).has_value());
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(game_->Running());
  EXPECT_EQ(game_->Output(), "");
  DestroyFromOutside(main_);
  ExpectCleanEnd();
}

// Launchers and daemons may start the game with standard streams closed:
// the X connection must not take their descriptors, or the first line
// written to stderr would go into the X protocol stream.
class ClosedStreams : public OwnServerGame, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(ClosedStreams, TheXConnectionTakesNoneOfThem) {
  if (!CurrentVariant().launcher.empty()) {
    GTEST_SKIP() << "a launcher (a memory checker) needs the streams itself";
  }
  ASSERT_NO_FATAL_FAILURE(Launch(0, GetParam()));
  for (int fd = 0; fd <= 2; ++fd) {
    const std::filesystem::path link = "/proc/" + std::to_string(game_->pid()) + "/fd/" + std::to_string(fd);
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(link, error).string();
    EXPECT_EQ(target.rfind("socket:", 0), std::string::npos) << "descriptor " << fd << " is " << target;
  }
  const std::optional<Point> target = ShowTarget({172, 162});
  ASSERT_TRUE(target.has_value());
  XDestroyWindow(x_->display(), main_);
  XSync(x_->display(), False);
  const std::optional<int> code = game_->Wait(After(EXIT_TIME));
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(Streams, ClosedStreams,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{2},
                                           std::vector<int>{1, 2}, std::vector<int>{0}),
                         [](const ::testing::TestParamInfo<std::vector<int>>& info) {
                           std::string name = "Closed";
                           for (int fd : info.param) {
                             name += std::to_string(fd);
                           }
                           return name;
                         });

// A window another client grew to 32000 x 32000 gets no back buffer of
// that size (4 GB, beyond the surfaces' limit; the server, short of
// memory, could not show it either). The game keeps what it has: it goes on
// drawing in its old area, and says so in one line.
TEST_F(OwnServerGame, AWindowGrownBeyondTheServersMemoryKeepsItsOldBackBuffer) {
  // Enough for the server and a screen, far too little for a 4 GB pixmap.
  constexpr std::size_t SERVER_ADDRESS_SPACE = std::size_t{512} << 20;
  ASSERT_NO_FATAL_FAILURE(Launch(SERVER_ADDRESS_SPACE));
  const std::optional<Point> target = ShowTarget({172, 162});
  ASSERT_TRUE(target.has_value());

  XResizeWindow(x_->display(), main_, 32000, 32000);
  XSync(x_->display(), False);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(game_->Running()) << game_->Output();
  // Still drawn, and still played.
  EXPECT_EQ(FindTargets(ClientPixels()), std::vector<Point>{*target}) << "the target is no longer shown";
  const std::optional<Point> moved = Relocate(*target);
  ASSERT_TRUE(moved.has_value()) << "the game stopped drawing after the refused resize";
  SaveScreenshot(TestName(), x_->CaptureScreen());

  XResizeWindow(x_->display(), main_, CLIENT_WIDTH, CLIENT_HEIGHT);
  XSync(x_->display(), False);
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(Relocate(*moved).has_value());
  const std::string output = game_->Output();
  EXPECT_EQ(output.find("X error"), std::string::npos) << output;
  EXPECT_EQ(Lines(output), 1) << "not one line:\n" << output;
  EXPECT_NE(output.find("32000"), std::string::npos) << output;

  MoveTo({CLOSE_BUTTON.x + CLOSE_BUTTON.width / 2, CLOSE_BUTTON.y + CLOSE_BUTTON.height / 2});
  x_->Click(1);
  const std::optional<int> code = game_->Wait(After(EXIT_TIME));
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
}

// The server goes away (killed, or the session ends) while the game is
// idle, busy with a flood of input, or showing its message box: it ends at
// once with one line and exit code 1, not silently by SIGPIPE and without
// spinning.
enum class Moment { Idle, MidFlood, MessageBoxOpen };

class ServerGone : public OwnServerGame, public ::testing::WithParamInterface<Moment> {
 protected:
  // Input for the game to chew on, sent by another client until the server
  // dies under it: moves across the client area (some onto the target,
  // which repaints) and resizes, each of which makes the game fill a new
  // back buffer and repaint. The game both reads and writes all the time.
  pid_t StartFlood() {
    const Rect area = ClientArea();
    const Window window = main_;
    const std::string display = server_->display();
    const pid_t child = fork();
    if (child != 0) {
      return child;
    }
    Display* flood = XOpenDisplay(display.c_str());
    if (flood == nullptr) {
      _exit(2);
    }
    XSetIOErrorHandler([](Display*) -> int { _exit(0); });
    for (int i = 0;; ++i) {
      XTestFakeMotionEvent(flood, DefaultScreen(flood), area.x + (i * 37) % CLIENT_WIDTH,
                           area.y + (i * 53) % (CLOSE_BUTTON.y - 1), CurrentTime);
      XResizeWindow(flood, window, i % 2 == 0 ? 1000 : CLIENT_WIDTH, i % 2 == 0 ? 700 : CLIENT_HEIGHT);
      if (i % 100 == 0) {
        XSync(flood, False);
      }
    }
  }
};

TEST_P(ServerGone, TheGameEndsAtOnceWithOneLine) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  const std::optional<Point> target = ShowTarget({172, 162});
  ASSERT_TRUE(target.has_value());
  if (GetParam() == Moment::MessageBoxOpen) {
    ASSERT_NE(OpenMessageBox(*target), 0UL);
    ASSERT_TRUE(Settle());
  }
  pid_t flood = -1;
  if (GetParam() == Moment::MidFlood) {
    flood = StartFlood();
    ASSERT_GT(flood, 0);
    // Well into the flood; then the game falls behind (as one swapped
    // out or stopped in a debugger would), so that the server dies with
    // the connection full of events the game has yet to read.
    std::this_thread::sleep_for(1s);
    ASSERT_EQ(kill(game_->pid(), SIGSTOP), 0);
    std::this_thread::sleep_for(1s);
  }
  // The test's own connection goes first: it would die with the server.
  x_.reset();
  const std::chrono::milliseconds cpuBefore = game_->CpuTime();
  server_->Kill();
  if (GetParam() == Moment::MidFlood) {
    ASSERT_EQ(kill(game_->pid(), SIGCONT), 0);
  }
  const std::optional<int> code = game_->Wait(After(EXIT_TIME));
  if (flood > 0) {
    int status = 0;
    waitpid(flood, &status, 0);
  }
  ASSERT_TRUE(code.has_value()) << "the game outlived its X server; it is " << game_->State();
  const std::string output = game_->Output();
  EXPECT_EQ(*code, 1) << output;
  EXPECT_EQ(Lines(output), 1) << "not one line:\n" << output;
  EXPECT_NE(output.find("lost the connection"), std::string::npos) << output;
  // What the game still had to do, and its leak check under a memory
  // checker; a game spinning on the dead connection would use the whole
  // wait.
  EXPECT_LT(game_->CpuTime() - cpuBefore, 5s);
}

INSTANTIATE_TEST_SUITE_P(Moments, ServerGone,
                         ::testing::Values(Moment::Idle, Moment::MidFlood, Moment::MessageBoxOpen),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                           switch (info.param) {
                             case Moment::Idle:
                               return "Idle";
                             case Moment::MidFlood:
                               return "MidFlood";
                             case Moment::MessageBoxOpen:
                               return "MessageBoxOpen";
                           }
                           return "Unknown";
                         });

}  // namespace
