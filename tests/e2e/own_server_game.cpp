// The fixture's helpers: finding the game's windows without a window
// manager's client list, and playing the game through XTest.
#include "own_server_game.h"

#include <X11/Xatom.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>

#include "variant.h"

namespace {

using namespace std::chrono_literals;

// START_TIME bounds the wait for the game's first window; REACTION_TIME bounds each wait for the
// answer to one action; QUIET_TIME is the quiet span handed to x_->Settle.
constexpr auto START_TIME = 30s;
constexpr auto REACTION_TIME = 10s;
constexpr auto QUIET_TIME = 200ms;
// Where the pointer rests while the window is slid under it.
constexpr Point PARK{700, 500};

// IsViewable needs the window and all its ancestors mapped; a failed XGetWindowAttributes, as for
// a window already destroyed, counts as not mapped.
bool Mapped(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

}  // namespace

// Nothing to prepare here: each test starts the server and the game itself through Launch.
void OwnServerGame::SetUp() {}

// The failure screenshot is taken only while the server still runs, since capturing needs it. Then
// the game is killed, the test's connection dropped and the server ended last.
void OwnServerGame::TearDown() {
  if (x_ && HasFailure() && server_ && server_->Running()) {
    SaveScreenshot(TestName() + "-failure", x_->CaptureScreen());
  }
  if (game_) {
    game_->Kill();
  }
  x_.reset();
  server_.reset();
}

// '/' from parameterised names is replaced so the name fits in a file name: suite
// "Ways/MessageBoxAnswer" and test "ClosesTheBoxAndGivesTheGameBack/Return" give
// "Ways-MessageBoxAnswer.ClosesTheBoxAndGivesTheGameBack-Return".
std::string OwnServerGame::TestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::ranges::replace(name, '/', '-');
  return name;
}

std::string OwnServerGame::LogPath(const std::string& what) const {
  return CurrentVariant().logDir + "/" + CurrentVariant().name + "-" + TestName() + "-" + what + ".log";
}

// A screenshot that cannot be written marks the test failed but lets it go on.
void OwnServerGame::SaveScreenshot(const std::string& name, const Image& image) {
  const std::string path = CurrentVariant().screenshotDir + "/" + CurrentVariant().name + "-" + name + ".png";
  try {
    WritePng(image, path);
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  }
}

void OwnServerGame::Launch(std::size_t serverAddressSpace, const std::vector<int>& closedStreams,
                           const std::vector<std::string>& wrapper) {
  const std::string problem = CurrentVariant().Problem();
  ASSERT_TRUE(problem.empty()) << problem;
  server_ = std::make_unique<PrivateServer>(LogPath("server"), serverAddressSpace);
  // Set in this process's environment, so XSession connects to the private server and the game
  // inherits it, because ChildEnvironment copies environ.
  setenv("DISPLAY", server_->display().c_str(), 1);
  x_ = std::make_unique<XSession>();
  // The pointer is parked before the game starts, away from where its window will appear.
  x_->MovePointer(PARK.x, PARK.y);
  ProgramOptions options;
  options.argv = CurrentVariant().Command();
  // A wrapper replaces the variant's whole command; only the program path is kept, after the
  // wrapper's words.
  if (!wrapper.empty()) {
    options.argv = wrapper;
    options.argv.push_back(CurrentVariant().program);
  }
  options.logPath = LogPath("game");
  options.closedStreams = closedStreams;
  game_ = std::make_unique<Program>(options);
  ASSERT_TRUE(
      x_->WaitUntil([&] { return TopLevelTitled(GAME_TITLE) != 0; }, After(START_TIME), game_->exitFd()))
      << "no window titled \"" << GAME_TITLE << "\"; the game is " << game_->State() << "\n"
      << x_->DescribeWindows() << "its output:\n"
      << game_->Output();
  // Looked up again, since the wait's lambda keeps no result.
  main_ = TopLevelTitled(GAME_TITLE);
  x_->Watch(main_);
  ASSERT_TRUE(Settle());
}

Window OwnServerGame::TopLevelTitled(const char* title) {
  // Only direct children of the root are searched, as no window manager reparents them; the first
  // mapped one with the title wins.
  for (Window window : x_->Children(x_->root())) {
    if (Mapped(x_->display(), window) && x_->TextProperty(window, "WM_NAME") == title) {
      return window;
    }
  }
  return 0;
}

Window OwnServerGame::MessageBox() {
  for (Window window : x_->Children(x_->root())) {
    // The first mapped top-level window other than main_ whose transient-for owner is main_.
    if (window != main_ && x_->TransientFor(window) == main_ && Mapped(x_->display(), window)) {
      return window;
    }
  }
  return 0;
}

// Unlike TopLevelTitled and MessageBox, this counts unmapped children of the root as well.
bool OwnServerGame::Exists(Window window) {
  const std::vector<Window> windows = x_->Children(x_->root());
  return std::ranges::find(windows, window) != windows.end();
}

Rect OwnServerGame::ClientArea() {
  // Falls back to a client-sized rect at the screen's origin when the main window's placement
  // cannot be read.
  const Rect area = x_->Placement(main_).value_or(Rect{0, 0, CLIENT_WIDTH, CLIENT_HEIGHT});
  const int left = std::max(0, area.x);
  const int top = std::max(0, area.y);
  const int right = std::min({area.x + area.width, area.x + CLIENT_WIDTH, x_->screenWidth()});
  const int bottom = std::min({area.y + area.height, area.y + CLIENT_HEIGHT, x_->screenHeight()});
  // Each edge is clipped to the screen: a window at y = 600 on the 768-pixel-high screen gives at
  // most 168 rows. max(1, ...) keeps the rect at least 1×1 even when the window lies wholly off
  // the screen.
  return Rect{left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

Image OwnServerGame::ClientPixels() { return x_->Capture(ClientArea()); }

// Converts client coordinates to screen ones by adding the main window's origin, or (0, 0) when
// its placement is unknown.
void OwnServerGame::MoveTo(Point client) {
  const std::optional<Rect> area = x_->Placement(main_);
  const Point origin = area ? Point{area->x, area->y} : Point{0, 0};
  x_->MovePointer(origin.x + client.x, origin.y + client.y);
}

bool OwnServerGame::Settle() { return x_->Settle(QUIET_TIME, After(REACTION_TIME)); }

std::optional<Point> OwnServerGame::WaitForTarget(const std::function<bool(Point)>& accept,
                                                  const char* what) {
  // Keeps the last scan, so the failure message can report how many targets were seen.
  std::vector<Point> seen;
  const bool found = x_->WaitUntil(
      [&] {
        seen = FindTargets(ClientPixels());
        // Succeeds only when exactly one target shows and accept takes it; two targets, or none,
        // keep the wait going.
        return seen.size() == 1 && accept(seen.front());
      },
      After(REACTION_TIME), game_->exitFd());
  if (!found) {
    ADD_FAILURE() << what << ": the client area shows " << seen.size() << " target(s); the game is "
                  << game_->State();
    return std::nullopt;
  }
  return seen.front();
}

std::optional<Point> OwnServerGame::ShowTarget(Point pointer) {
  MoveTo(pointer);
  return WaitForTarget([](Point) { return true; }, "no target after the first pointer move");
}

std::optional<Point> OwnServerGame::Relocate(Point target) {
  MoveTo(target);
  // Any position other than the old one counts as a move.
  return WaitForTarget([&](Point now) { return !(now == target); }, "the target stayed under the pointer");
}

bool OwnServerGame::GoHome() { return x_->MoveWindowTo(main_, 0, 0, After(REACTION_TIME)); }

Window OwnServerGame::OpenMessageBox(Point target) {
  x_->MovePointer(PARK.x, PARK.y);
  if (!Settle()) {
    return 0;
  }
  const Point centre = TargetCentre(target);
  // Puts the target's centre under the parked pointer: a centre at (20, 30) moves the window to
  // (680, 470), so the centre lands on (700, 500). The click then comes without any pointer
  // motion.
  if (!x_->MoveWindowTo(main_, PARK.x - centre.x, PARK.y - centre.y, After(REACTION_TIME))) {
    return 0;
  }
  x_->Click(1);
  Window box = 0;
  // WaitUntil's result is not checked; on timeout box stays 0, which the caller takes as "no box".
  x_->WaitUntil([&] { return (box = MessageBox()) != 0; }, After(REACTION_TIME), game_->exitFd());
  return box;
}

void OwnServerGame::CloseMessageBoxWithItsButton(Window box) {
  const std::vector<Window> children = x_->Children(box);
  // The box's only child is taken as its OK button, and it is clicked at its centre.
  ASSERT_EQ(children.size(), 1U) << "the message box should have one child, its OK button";
  const Window button = children[0];
  const std::optional<Rect> place = x_->Placement(button);
  ASSERT_TRUE(place.has_value());
  x_->MovePointer(place->x + place->width / 2, place->y + place->height / 2);
  x_->Click(1);
  ASSERT_TRUE(x_->WaitUntil([&] { return MessageBox() == 0; }, After(10s), game_->exitFd()))
      << "a click on OK did not close the message box";
}
