// Fixture for the tests of faults from outside the game: the native game on
// an X server of the test's own, without a window manager, so that the test
// can destroy, resize, starve or kill what the game depends on.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "private_server.h"
#include "program.h"
#include "target_finder.h"
#include "x_session.h"

inline constexpr const char* GAME_TITLE = "Flinkor";

class OwnServerGame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the server (with an address-space limit, if given) and the game
  // on it, and waits for the game's window.
  // wrapper: words put before the game (a tracer, say) instead of the
  // variant's launcher.
  void Launch(std::size_t serverAddressSpace = 0, const std::vector<int>& closedStreams = {},
              const std::vector<std::string>& wrapper = {});
  static std::string TestName();
  std::string LogPath(const std::string& what) const;
  void SaveScreenshot(const std::string& name, const Image& image);

  // A mapped top-level window with this title, or 0.
  Window TopLevelTitled(const char* title);
  // The game's message box: a mapped top-level window owned by the main
  // window, or 0.
  Window MessageBox();
  bool Exists(Window window);

  // The client area on the screen, clipped to the screen.
  Rect ClientArea();
  // The part of the client area the game's rules draw in.
  Image ClientPixels();
  void MoveTo(Point client);
  bool Settle();
  std::optional<Point> WaitForTarget(const std::function<bool(Point)>& accept, const char* what);
  std::optional<Point> ShowTarget(Point pointer);
  // Moves onto the target and waits for it to jump clear of the pointer.
  std::optional<Point> Relocate(Point target);
  // Hits the target the way a user can: the window is slid under the still
  // pointer, then clicked. Returns the message box, or 0.
  Window OpenMessageBox(Point target);
  // Answers the box the way a user can without a window manager giving it
  // the focus: a click on its OK button.
  void CloseMessageBoxWithItsButton(Window box);
  // Puts the main window back at the screen's corner.
  bool GoHome();

  std::unique_ptr<PrivateServer> server_;
  std::unique_ptr<XSession> x_;
  std::unique_ptr<Program> game_;
  Window main_ = 0;
};
