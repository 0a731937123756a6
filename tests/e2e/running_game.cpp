// The running game's fixture: starting it and placing its window, reading
// its client area and target, clicking the target without a move the game
// could see, and its message box.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game_fixture.h"

void RunningGame::SetUp() {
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

void RunningGame::TearDown() {
  E2ETest::TearDown();
  if (game_) {
    game_->Kill();
    // The next test's windows must not meet this one's.
    EXPECT_TRUE(x_->WaitUntil([&] { return x_->ClientList().empty(); }, After(REACTION_TIME)))
        << "the game's windows outlived it";
  }
}

Rect RunningGame::ClientArea() {
  const std::optional<Rect> area = x_->Placement(main_);
  return area.value_or(Rect{HOME.x, HOME.y, CLIENT_WIDTH, CLIENT_HEIGHT});
}

void RunningGame::MoveTo(Point client) {
  const Rect area = ClientArea();
  x_->MovePointer(area.x + client.x, area.y + client.y);
}

std::optional<Point> RunningGame::WaitForTarget(const std::function<bool(Point)>& accept, const char* what) {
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

std::optional<Point> RunningGame::ShowTarget(Point pointer) {
  MoveTo(pointer);
  return WaitForTarget([](Point) { return true; }, "no target after the first pointer move");
}

void RunningGame::ExpectTargetStill(Point target, const std::string& after) {
  x_->WaitUntil([&] { return FindTargets(ClientPixels()) == std::vector<Point>{target}; },
                After(REACTION_TIME));
  EXPECT_TRUE(Settle()) << "the screen kept changing after " << after;
  const Image client = ClientPixels();
  const std::vector<Point> targets = FindTargets(client);
  EXPECT_EQ(targets, std::vector<Point>{target})
      << "after " << after << " the client area shows " << Describe(targets) << " instead of the target at "
      << target;
}

void RunningGame::ClickTargetWithoutMotion(Point target) {
  // With the pointer outside, the window can go home without passing over
  // the pointer.
  x_->MovePointer(Park().x, Park().y);
  ASSERT_TRUE(x_->MoveWindowTo(main_, HOME.x, HOME.y, After(REACTION_TIME)));
  ClickTargetFromWithin(target, NearbyOffTarget(target));
}

void RunningGame::ClickTargetFromWithin(Point target, Point rest) {
  MoveTo(rest);
  // A move is turned into client coordinates when the game takes it; it
  // must have been taken before the window moves under it.
  ASSERT_TRUE(Settle());
  const Rect area = ClientArea();
  const Point centre = TargetCentre(target);
  ASSERT_TRUE(
      x_->MoveWindowTo(main_, area.x + rest.x - centre.x, area.y + rest.y - centre.y, After(REACTION_TIME)));
  x_->Click(1);
}

Window RunningGame::WaitForMessageBox() {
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

bool RunningGame::Gone(Window window) {
  const std::vector<Window> clients = x_->ClientList();
  return std::ranges::find(clients, window) == clients.end();
}

void RunningGame::ExpectClientIntactBeside(Window other, Point target, const std::string& when) {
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
      << Point{framed.width, framed.height} << (seeThrough ? ", see-through outside its client area)" : ")");
}

void RunningGame::CloseWithEnter(Window box) {
  // Enter goes to the focused window; the window manager focuses a new
  // dialog, but only once it has managed it.
  x_->Watch(box);
  x_->WaitUntil([&] { return x_->ActiveWindow() == box; }, After(REACTION_TIME));
  x_->PressKey("Return");
  EXPECT_TRUE(x_->WaitUntil([&] { return Gone(box); }, After(REACTION_TIME)))
      << "Enter did not close the message box (active window 0x" << std::hex << x_->ActiveWindow() << ")";
}
