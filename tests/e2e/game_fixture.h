// The fixtures every end-to-end test shares: an X session of the tests' own,
// and a running game whose main window the tests have found and placed.
//
// A click on the target needs the pointer on it without a pointer move the
// game could see (any move onto the target sends it away). The tests bring
// the target under a still pointer by moving the window instead: X sends no
// motion for that.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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
  void SetUp() override {
    x_ = std::make_unique<XSession>();
    // Out of the way of every window the tests place, so nothing appears
    // under the pointer by accident.
    x_->MovePointer(Park().x, Park().y);
  }

  void TearDown() override {
    if (x_ && HasFailure()) {
      SaveScreenshot(TestName() + "-failure", x_->CaptureScreen());
    }
  }

  static const Variant& variant() { return CurrentVariant(); }
  static const Desktop& desktop() { return CurrentDesktop(); }

  Point Park() const { return {x_->screenWidth() - 4, x_->screenHeight() - 4}; }

  static std::string TestName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::ranges::replace(name, '/', '-');
    return name;
  }

  std::unique_ptr<Program> Start(std::vector<std::string> argv, bool captureOutput = false,
                                 std::vector<std::string> set = {}, std::vector<std::string> unset = {}) {
    ProgramOptions options;
    options.argv = std::move(argv);
    options.logPath = variant().logDir + "/" + variant().name + "-" + TestName() + ".log";
    options.captureOutput = captureOutput;
    options.setEnvironment = std::move(set);
    options.unsetEnvironment = std::move(unset);
    return std::make_unique<Program>(options);
  }

  void SaveScreenshot(const std::string& name, const Image& image) {
    const std::string path = variant().screenshotDir + "/" + variant().name + "-" + name + ".png";
    try {
      WritePng(image, path);
      RecordProperty("screenshot", path);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
    }
  }

  std::vector<Window> WindowsTitled(const char* title) {
    std::vector<Window> found;
    for (Window window : x_->ClientList()) {
      // A title set after the window is managed wakes the waiting too.
      x_->Watch(window);
      if (x_->TextProperty(window, "WM_NAME") == title) {
        found.push_back(window);
      }
    }
    return found;
  }

  std::unique_ptr<XSession> x_;
};

// Each test starts its own game, finds its window and puts it at HOME.
class RunningGame : public E2ETest {
 protected:
  void SetUp() override {
    E2ETest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    BeforeTheGameStarts();
    game_ = Start(variant().Command());
    ASSERT_TRUE(x_->WaitUntil([&] { return !WindowsTitled(TITLE).empty(); }, After(variant().StartTime()),
                              game_->exitFd()))
        << "no window titled \"" << TITLE << "\" appeared; the program is " << game_->State() << "\n"
        << x_->DescribeWindows() << "program output:\n"
        << game_->Output();
    main_ = WindowsTitled(TITLE).front();
    x_->Watch(main_);
    // A window manager may place a new window once more after the first
    // move: i3 when it turns it floating, metacity when its own placement
    // lands between our requests (then one request ends elsewhere). Move it
    // home again until it stays there; where it stays is what counts.
    bool home = false;
    for (int attempt = 0; attempt < 3 && !home; ++attempt) {
      x_->MoveWindowTo(main_, HOME.x, HOME.y, After(REACTION_TIME));
      ASSERT_TRUE(x_->Settle(variant().QuietTime(), After(REACTION_TIME)));
      const std::optional<Rect> placed = x_->Placement(main_);
      home = placed && placed->x == HOME.x && placed->y == HOME.y;
    }
    ASSERT_TRUE(home) << "the window manager keeps moving the game's window away from " << HOME;
  }

  void TearDown() override {
    E2ETest::TearDown();
    if (game_) {
      game_->Kill();
      // The next test's windows must not meet this one's.
      EXPECT_TRUE(x_->WaitUntil([&] { return x_->ClientList().empty(); }, After(REACTION_TIME)))
          << "the game's windows outlived it";
    }
  }

  // For what the desktop must be like when the game starts.
  virtual void BeforeTheGameStarts() {}

  Rect ClientArea() {
    const std::optional<Rect> area = x_->Placement(main_);
    return area.value_or(Rect{HOME.x, HOME.y, CLIENT_WIDTH, CLIENT_HEIGHT});
  }

  Image ClientPixels() { return x_->Capture(ClientArea()); }

  void MoveTo(Point client) {
    const Rect area = ClientArea();
    x_->MovePointer(area.x + client.x, area.y + client.y);
  }

  bool Settle() { return x_->Settle(variant().QuietTime(), After(REACTION_TIME)); }

  // Waits until exactly one target shows and it satisfies accept. Says what
  // was on the screen if that never happens.
  std::optional<Point> WaitForTarget(const std::function<bool(Point)>& accept, const char* what) {
    std::vector<Point> seen;
    const bool found = x_->WaitUntil(
        [&] {
          seen = FindTargets(ClientPixels());
          return seen.size() == 1 && accept(seen.front());
        },
        After(REACTION_TIME));
    if (!found) {
      ADD_FAILURE() << what << ": the client area shows " << Describe(seen);
      return std::nullopt;
    }
    return seen.front();
  }

  // The first pointer move in the client area places the target.
  std::optional<Point> ShowTarget(Point pointer) {
    MoveTo(pointer);
    return WaitForTarget([](Point) { return true; }, "no target after the first pointer move");
  }

  // After the screen has settled, the target is where it was and is the only
  // thing drawn. A window that went away over it may take a while to leave
  // the screen (the window manager and its compositor repaint when they get
  // to it, which on a loaded machine can outlast any quiet time), so the
  // target is waited for first, and only then must it stay.
  void ExpectTargetStill(Point target, const std::string& after) {
    x_->WaitUntil([&] { return FindTargets(ClientPixels()) == std::vector<Point>{target}; },
                  After(REACTION_TIME));
    EXPECT_TRUE(Settle()) << "the screen kept changing after " << after;
    const Image client = ClientPixels();
    const std::vector<Point> targets = FindTargets(client);
    EXPECT_EQ(targets, std::vector<Point>{target})
        << "after " << after << " the client area shows " << Describe(targets) << " instead of the target at "
        << target;
  }

  // Brings the target's centre under the still pointer by moving the window,
  // then presses and releases the left button there.
  void ClickTargetWithoutMotion(Point target) {
    // With the pointer outside, the window can go home without passing over
    // the pointer.
    x_->MovePointer(Park().x, Park().y);
    ASSERT_TRUE(x_->MoveWindowTo(main_, HOME.x, HOME.y, After(REACTION_TIME)));
    ClickTargetFromWithin(target, NearbyOffTarget(target));
  }

  // The same with the pointer inside the client area all along, from rest (a
  // client point off the target): it never crosses into or out of the window,
  // which a window manager whose focus follows the pointer acts on.
  void ClickTargetFromWithin(Point target, Point rest) {
    MoveTo(rest);
    // A move is turned into client coordinates when the game takes it; it
    // must have been taken before the window moves under it.
    ASSERT_TRUE(Settle());
    const Rect area = ClientArea();
    const Point centre = TargetCentre(target);
    ASSERT_TRUE(x_->MoveWindowTo(main_, area.x + rest.x - centre.x, area.y + rest.y - centre.y,
                                 After(REACTION_TIME)));
    x_->Click(1);
  }

  // The first window of the game other than its main window.
  Window WaitForMessageBox() {
    Window box = 0;
    x_->WaitUntil(
        [&] {
          for (Window window : x_->ClientList()) {
            if (window != main_) {
              box = window;
              return true;
            }
          }
          return false;
        },
        After(REACTION_TIME), game_->exitFd());
    return box;
  }

  bool Gone(Window window) {
    const std::vector<Window> clients = x_->ClientList();
    return std::ranges::find(clients, window) == clients.end();
  }

  // While another window covers part of the main window, every client pixel
  // left in view shows what the game drew: nothing stale, nothing unpainted.
  // In view means not hidden by what the user sees of the other window: a
  // window manager's frame may reach further than that with see-through
  // parts (metacity's invisible borders and shadow, blended by its
  // compositor), and what shows through them is the game's.
  void ExpectClientIntactBeside(Window other, Point target, const std::string& when) {
    EXPECT_TRUE(Settle()) << "the screen kept changing " << when;
    const Rect area = ClientArea();
    const std::optional<Rect> frame = x_->FramePlacement(other);
    const std::optional<Rect> inner = x_->Placement(other);
    ASSERT_TRUE(frame.has_value() && inner.has_value()) << "the other window has gone " << when;
    const Rect framed{frame->x - area.x, frame->y - area.y, frame->width, frame->height};
    const Rect client{inner->x - area.x, inner->y - area.y, inner->width, inner->height};
    const std::vector<std::uint32_t> glass = x_->TranslucentFrame(other);
    const bool seeThrough = glass.size() == static_cast<std::size_t>(framed.width) * framed.height;
    const auto white = [&](Point p) -> std::optional<SeenAs> {
      if (!framed.Contains(p)) {
        return SeenAs{WHITE};
      }
      if (!seeThrough || client.Contains(p)) {
        return std::nullopt;
      }
      const std::uint32_t argb = glass[static_cast<std::size_t>(p.y - framed.y) * framed.width +
                                       static_cast<std::size_t>(p.x - framed.x)];
      const unsigned alpha = argb >> 24U;
      if (alpha == ALPHA_OPAQUE) {
        return std::nullopt;
      }
      // Premultiplied: the frame's own colour, plus what its alpha leaves of
      // the white beneath.
      const auto channel = [&](unsigned shift) {
        return static_cast<std::uint8_t>(
            std::min(ALPHA_OPAQUE, ((argb >> shift) & ALPHA_OPAQUE) + ALPHA_OPAQUE - alpha));
      };
      return SeenAs{Rgb{channel(16), channel(8), channel(0)}, BLEND_ROUNDING};
    };
    const Image pixels = ClientPixels();
    Point stray;
    EXPECT_TRUE(OnlyTargetDrawnBeside(pixels, &target, white, &stray))
        << when << ", the main window's client pixel at " << stray << " is not what the game drew: it shows "
        << Hex(pixels.At(stray.x, stray.y)) << " (the target at " << target
        << ", the other window's frame over " << Point{framed.x, framed.y} << " size "
        << Point{framed.width, framed.height}
        << (seeThrough ? ", see-through outside its client area)" : ")");
  }

  void CloseWithEnter(Window box) {
    // Enter goes to the focused window; the window manager focuses a new
    // dialog, but only once it has managed it.
    x_->Watch(box);
    x_->WaitUntil([&] { return x_->ActiveWindow() == box; }, After(REACTION_TIME));
    x_->PressKey("Return");
    EXPECT_TRUE(x_->WaitUntil([&] { return Gone(box); }, After(REACTION_TIME)))
        << "Enter did not close the message box (active window 0x" << std::hex << x_->ActiveWindow() << ")";
  }

  std::unique_ptr<Program> game_;
  Window main_ = 0;
};
