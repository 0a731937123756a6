// An event storm: many thousands of random pointer moves, clicks and key
// presses sent to the running game through XTest, with its message box
// opened by real hits and closed along the way, and its window resized by
// another client now and then. The game must survive it, keep the target
// clear of the pointer at every sampled relocation, and end with the memory
// and the X resources it had after the first thousand events.
#include "own_server_game.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "variant.h"

namespace {

using namespace std::chrono_literals;

constexpr int DEFAULT_EVENTS = 100'000;
constexpr int SEGMENT = 1'000;
// Events sent between two waits for the server.
constexpr int BATCH = 250;
// The first segment warms the program up; its state after it is the
// baseline.
constexpr int BASELINE_SEGMENT = 1;
constexpr long HIGH_WATER_GROWTH_KB = 1024;

int StormSize() {
  const char* size = std::getenv("FLINKOR_STORM_EVENTS");
  return size != nullptr ? std::atoi(size) : DEFAULT_EVENTS;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

using ResourceCounts = std::map<std::string, unsigned>;

std::string Show(const ResourceCounts& counts) {
  std::ostringstream text;
  for (const auto& [type, count] : counts) {
    text << type << "=" << count << " ";
  }
  return text.str();
}

class Storm : public OwnServerGame {
 protected:
  // What the server holds for the game's client, by resource type (X-Resource).
  ResourceCounts XResources() {
    Display* display = x_->display();
    ResourceCounts counts;
    int clientCount = 0;
    XResClient* clients = nullptr;
    if (XResQueryClients(display, &clientCount, &clients) == 0) {
      ADD_FAILURE() << "XResQueryClients failed";
      return counts;
    }
    XID base = 0;
    for (int i = 0; i < clientCount; ++i) {
      if ((main_ & ~clients[i].resource_mask) == clients[i].resource_base) {
        base = clients[i].resource_base;
      }
    }
    XFree(clients);
    if (base == 0) {
      ADD_FAILURE() << "no X client owns the game's window";
      return counts;
    }
    int typeCount = 0;
    XResType* types = nullptr;
    if (XResQueryClientResources(display, base, &typeCount, &types) == 0) {
      ADD_FAILURE() << "XResQueryClientResources failed";
      return counts;
    }
    for (int i = 0; i < typeCount; ++i) {
      char* name = XGetAtomName(display, types[i].resource_type);
      counts[name != nullptr ? name : "?"] = types[i].count;
      XFree(name);
    }
    XFree(types);
    return counts;
  }

  // Random input inside the client area, never on the close button.
  void RandomEvents(std::mt19937& random, int count) {
    Display* display = x_->display();
    const Rect area = ClientArea();
    std::uniform_int_distribution<int> kind(0, 99);
    std::uniform_int_distribution<int> x(0, CLIENT_WIDTH - 1);
    std::uniform_int_distribution<int> y(0, CLIENT_HEIGHT - 1);
    std::uniform_int_distribution<std::size_t> key(0, keys_.size() - 1);
    for (int i = 0; i < count; ++i) {
      const int roll = kind(random);
      if (roll < 80) {
        Point p{x(random), y(random)};
        if (CLOSE_BUTTON.Contains(p)) {
          p.x -= CLOSE_BUTTON.width + 5;
        }
        XTestFakeMotionEvent(display, DefaultScreen(display), area.x + p.x, area.y + p.y, CurrentTime);
      } else if (roll < 90) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
      } else {
        const KeyCode code = keys_[key(random)];
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
      }
      if ((i + 1) % BATCH == 0) {
        XSync(display, False);
      }
    }
    XSync(display, False);
  }

  // A move onto the target: it jumps, clear of the pointer, as a screenshot
  // shows.
  void SampleRelocation(int segment) {
    const std::vector<Point> seen = FindTargets(ClientPixels());
    if (seen.size() != 1) {
      // No target yet, or one partly under the close button; the next
      // segment samples again.
      return;
    }
    const Point target = seen.front();
    const Point onto{target.x + 1, target.y + 1};
    MoveTo(onto);
    const std::optional<Point> moved =
        WaitForTarget([&](Point now) { return !(now == target); }, "a sampled move onto the target");
    ASSERT_TRUE(moved.has_value()) << "segment " << segment;
    EXPECT_FALSE(InKeepOutZone(*moved, onto))
        << "segment " << segment << ": target placed at (" << moved->x << "," << moved->y
        << ") for the pointer at (" << onto.x << "," << onto.y << ")";
    EXPECT_TRUE(moved->x >= 0 && moved->y >= 0 && moved->x <= TARGET_MAX_CORNER &&
                moved->y <= TARGET_MAX_CORNER);
    ++relocationsSampled_;
  }

  void OpenAndCloseMessageBox(std::mt19937& random) {
    const std::vector<Point> seen = FindTargets(ClientPixels());
    if (seen.size() != 1) {
      return;
    }
    const Window box = OpenMessageBox(seen.front());
    ASSERT_NE(box, 0UL) << "a hit on the target opened no message box";
    ++boxesOpened_;
    // Some of the storm with the box open: the box may be answered by it.
    RandomEvents(random, 200);
    ASSERT_TRUE(Settle());
    if (const Window still = MessageBox()) {
      CloseMessageBoxWithItsButton(still);
    }
    ASSERT_TRUE(GoHome());
  }

  std::vector<KeyCode> keys_;
  int relocationsSampled_ = 0;
  int boxesOpened_ = 0;
};

TEST_F(Storm, TheGameSurvivesWithItsMemoryAndXResourcesUnchanged) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  for (const char* name : {"a", "z", "1", "space", "Return", "Escape", "Tab", "Left", "F1", "Shift_L"}) {
    keys_.push_back(XKeysymToKeycode(x_->display(), XStringToKeysym(name)));
  }
  // Xlib loads the keyboard's mapping, and the server then holds an Xkb
  // record for the game, when the game first translates a key. Whether the
  // random first segment delivers a key to an enabled window depends on
  // where its clicks leave the target and the message box, so one key is
  // handed to the idle main window before the baseline is taken.
  MoveTo(Point{CLIENT_WIDTH / 2, CLIENT_HEIGHT / 2});
  x_->PressKey("a");
  ASSERT_TRUE(Settle());
  const int total = StormSize();
  const int segments = std::max(BASELINE_SEGMENT + 1, total / SEGMENT);
  // A memory checker's or a sanitizer's own bookkeeping (ASan's quarantine
  // of freed memory) swamps the game's.
  const bool memoryChecked =
      CurrentVariant().launcher.empty() && std::getenv("FLINKOR_STORM_NO_MEMORY") == nullptr;
  std::mt19937 random(20261212);
  long baselineMemory = 0;
  long halfwayMemory = 0;
  ResourceCounts baselineResources;
  const Clock::time_point start = Clock::now();
  for (int segment = 0; segment < segments; ++segment) {
    const bool resized = segment % 7 == 0;
    if (resized) {
      XResizeWindow(x_->display(), main_, 400 + segment % 200, 300 + segment % 150);
    }
    RandomEvents(random, SEGMENT);
    if (resized) {
      XResizeWindow(x_->display(), main_, CLIENT_WIDTH, CLIENT_HEIGHT);
    }
    ASSERT_TRUE(Settle()) << "segment " << segment;
    ASSERT_TRUE(game_->Running()) << "the game ended in segment " << segment << ":\n" << game_->Output();
    if (const Window box = MessageBox()) {
      ASSERT_NO_FATAL_FAILURE(CloseMessageBoxWithItsButton(box));
      ASSERT_TRUE(GoHome());
    }
    ASSERT_NO_FATAL_FAILURE(SampleRelocation(segment));
    if (segment % 10 == 0) {
      ASSERT_NO_FATAL_FAILURE(OpenAndCloseMessageBox(random));
    }
    if (segment == BASELINE_SEGMENT - 1) {
      ASSERT_TRUE(Settle());
      baselineMemory = ResidentKilobytes(game_->pid());
      baselineResources = XResources();
    }
    if (segment == segments / 2) {
      halfwayMemory = ResidentKilobytes(game_->pid());
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(Settle());
  const long endMemory = ResidentKilobytes(game_->pid());
  const ResourceCounts endResources = XResources();
  std::cout << "storm: " << segments * SEGMENT << " events in " << seconds << " s; " << relocationsSampled_
            << " relocations sampled, " << boxesOpened_ << " message boxes opened by hits\n"
            << "storm: VmRSS " << baselineMemory << " kB after the first " << SEGMENT << " events, "
            << halfwayMemory << " kB halfway, " << endMemory << " kB at the end\n"
            << "storm: X resources after the first " << SEGMENT << " events: " << Show(baselineResources)
            << "\nstorm: X resources at the end: " << Show(endResources) << "\n";
  EXPECT_GT(relocationsSampled_, segments / 4);
  EXPECT_GT(boxesOpened_, 0);
  EXPECT_EQ(endResources, baselineResources)
      << "X resources before: " << Show(baselineResources) << "\nafter: " << Show(endResources);
  if (memoryChecked) {
    // Resident memory is counted in pages and keeps high-water marks, which
    // the bursts of the storm set at any time: Xlib keeps the queue nodes of
    // the largest backlog of events it has seen (how far the game falls
    // behind depends on the machine's load), malloc its arenas. Measured:
    // 124 to 560 kB over the run, whether 10,000 or 100,000 events long. A
    // leak of 11 bytes per event exceeds the bound; valgrind's run of this
    // test finds any leak.
    EXPECT_LE(endMemory - baselineMemory, HIGH_WATER_GROWTH_KB)
        << "the game's memory grew from " << baselineMemory << " kB to " << endMemory << " kB ("
        << halfwayMemory << " kB halfway)";
  }
  EXPECT_EQ(game_->Output(), "");
  SaveScreenshot(TestName(), x_->CaptureScreen());
}

}  // namespace
