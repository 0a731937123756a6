// End-to-end: the debugger guard, with a real debugger attached at start-up
// and later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game_fixture.h"

namespace {

using namespace std::chrono_literals;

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

}  // namespace
