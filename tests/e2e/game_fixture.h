// The fixtures every end-to-end test shares: an X session of the tests' own,
// and a running game whose main window the tests have found and placed.
//
// A click on the target needs the pointer on it without a pointer move the
// game could see (any move onto the target sends it away). The tests bring
// the target under a still pointer by moving the window instead: X sends no
// motion for that.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "desktop.h"
#include "program.h"
#include "target_finder.h"
#include "variant.h"
#include "x_session.h"

// Test names and failure messages show points as (x,y).
std::ostream& operator<<(std::ostream& out, Point p);

// Where the tests keep the game's window: wholly on screen, with room to
// slide it a little either way.
inline constexpr Point HOME{100, 100};
// For the program to react to one input.
inline constexpr std::chrono::seconds REACTION_TIME{10};
inline constexpr std::chrono::seconds EXIT_TIME{15};
// Long enough for a wrongly opened window to show up; a window that should
// not appear can only be awaited up to some time.
inline constexpr std::chrono::seconds ABSENCE_TIME{2};

// Alpha of an opaque pixel, and how far a compositor's blending may round.
inline constexpr unsigned ALPHA_OPAQUE = 0xFF;
inline constexpr int BLEND_ROUNDING = 2;

inline constexpr const char* TITLE = "Flinkor";
inline constexpr const char* MESSAGE_BOX_TITLE = "Gotcha";

// A pixel as failure messages show it.
inline std::string Hex(Rgb colour) {
  std::ostringstream text;
  text << "#" << std::hex << std::setfill('0') << std::setw(2) << int{colour.r} << std::setw(2)
       << int{colour.g} << std::setw(2) << int{colour.b};
  return text.str();
}

inline std::string Describe(const std::vector<Point>& points) {
  std::ostringstream text;
  text << points.size() << " target(s)";
  for (const Point& p : points) {
    text << " " << p;
  }
  return text.str();
}

// A client point off the target, near it, never on the close button (the
// target's centre column stays left of it), and in the client area.
inline Point NearbyOffTarget(Point target) {
  return {target.x + TARGET_WIDTH / 2,
          target.y >= KEEP_OUT ? target.y - KEEP_OUT : target.y + TARGET_HEIGHT + KEEP_OUT};
}

class E2ETest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static const Variant& variant() { return CurrentVariant(); }
  static const Desktop& desktop() { return CurrentDesktop(); }

  Point Park() const { return {x_->screenWidth() - 4, x_->screenHeight() - 4}; }
  static std::string TestName();
  std::unique_ptr<Program> Start(std::vector<std::string> argv, bool captureOutput = false,
                                 std::vector<std::string> set = {}, std::vector<std::string> unset = {});
  void SaveScreenshot(const std::string& name, const Image& image);
  std::vector<Window> WindowsTitled(const char* title);

  std::unique_ptr<XSession> x_;
};

// Each test starts its own game, finds its window and puts it at HOME.
class RunningGame : public E2ETest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // For what the desktop must be like when the game starts.
  virtual void BeforeTheGameStarts() {}

  Rect ClientArea();
  Image ClientPixels() { return x_->Capture(ClientArea()); }
  void MoveTo(Point client);
  bool Settle() { return x_->Settle(variant().QuietTime(), After(REACTION_TIME)); }

  // Waits until exactly one target shows and it satisfies accept. Says what
  // was on the screen if that never happens.
  std::optional<Point> WaitForTarget(const std::function<bool(Point)>& accept, const char* what);

  // The first pointer move in the client area places the target.
  std::optional<Point> ShowTarget(Point pointer);

  // After the screen has settled, the target is where it was and is the only
  // thing drawn. A window that went away over it may take a while to leave
  // the screen (the window manager and its compositor repaint when they get
  // to it, which on a loaded machine can outlast any quiet time), so the
  // target is waited for first, and only then must it stay.
  void ExpectTargetStill(Point target, const std::string& after);

  // Brings the target's centre under the still pointer by moving the window,
  // then presses and releases the left button there.
  void ClickTargetWithoutMotion(Point target);

  // The same with the pointer inside the client area all along, from rest (a
  // client point off the target): it never crosses into or out of the window,
  // which a window manager whose focus follows the pointer acts on.
  void ClickTargetFromWithin(Point target, Point rest);

  // The first window of the game other than its main window.
  Window WaitForMessageBox();
  bool Gone(Window window);

  // While another window covers part of the main window, every client pixel
  // left in view shows what the game drew: nothing stale, nothing unpainted.
  // In view means not hidden by what the user sees of the other window: a
  // window manager's frame may reach further than that with see-through
  // parts (metacity's invisible borders and shadow, blended by its
  // compositor), and what shows through them is the game's.
  void ExpectClientIntactBeside(Window other, Point target, const std::string& when);
  void CloseWithEnter(Window box);
  std::unique_ptr<Program> game_;
  Window main_ = 0;
};
