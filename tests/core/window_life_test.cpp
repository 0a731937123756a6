// A window's life in the core on the recording driver: the native window
// made as asked and freed once, showing, enabling, and what a refused or
// repeated end leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recording_driver.h"
#include "winapi/core/geometry.h"
#include "winapi/core/window_classes.h"
#include "winapi/core/window_life.h"
#include "winapi/core/window_tree.h"
#include "winapi/winapi.h"

namespace {

using Heard = std::vector<std::pair<HWND, UINT>>;

// Every (window, message) pair that Logging received, in order. It is cleared in SetUp and again
// before each check.
Heard heard;
// What the procedure does instead of answering as a default one would.
std::function<std::optional<LRESULT>(HWND, UINT)> reaction;

// Records the message, then lets the test's reaction answer. Otherwise it returns TRUE to
// WM_NCCREATE, so that creation goes on, and 0 to everything else.
LRESULT CALLBACK Logging(HWND hwnd, UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  heard.emplace_back(hwnd, message);
  if (reaction) {
    if (const std::optional<LRESULT> answer = reaction(hwnd, message)) {
      return *answer;
    }
  }
  return message == WM_NCCREATE ? TRUE : 0;
}

constexpr char CLASS_NAME[] = "LifeTest";

class WindowLife : public ::testing::Test {
 protected:
  // Resets the shared state and the recording driver before registering, so that the recorded
  // calls and natives belong to this test only.
  void SetUp() override {
    heard.clear();
    reaction = nullptr;
    ResetRecordedDriver();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Logging;
    windowClass.lpszClassName = CLASS_NAME;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
  }
  // Windows are freed before the classes, because a class with a live window cannot be
  // unregistered. The driver is reset last, after the frees it records.
  void TearDown() override {
    reaction = nullptr;
    core::FreeAllWindows();
    core::FreeClasses();
    ResetRecordedDriver();
  }

  static HWND Create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr) {
    return CreateWindowExA(0, CLASS_NAME, "title", style, x, y, width, height, parent, nullptr, nullptr,
                           nullptr);
  }

  static int CountHeard(HWND hwnd, UINT message) {
    return static_cast<int>(std::ranges::count(heard, std::pair{hwnd, message}));
  }
};

TEST_F(WindowLife, TheNativeWindowIsMadeAsAskedAndSizesTheClientArea) {
  // The owner uses CW_USEDEFAULT for everything, so the platform places it. Its requested client
  // size is the default outer size for the driver's screen, less the frame of this style.
  const DWORD frameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  const HWND owner = Create(frameStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  ASSERT_NE(owner, nullptr);
  // A WS_POPUP given a parent handle gets it as its owner, not its parent, as the request checks
  // below show.
  const HWND owned = Create(WS_POPUP | WS_CAPTION, 30, 40, 200, 100, owner);
  const HWND child = Create(WS_CHILD | WS_BORDER, 5, 6, 50, 20, owned);
  ASSERT_NE(owned, nullptr);
  ASSERT_NE(child, nullptr);
  const RecordingDriver& driver = Recorded();

  const core::NativeWindowRequest& top = driver.windows.at(driver.NativeOf(owner)).request;
  EXPECT_TRUE(top.platformPlaces);
  EXPECT_EQ(top.parent, 0u);
  EXPECT_EQ(top.owner, 0u);
  EXPECT_EQ(top.title, "title");
  const SIZE outer = core::DefaultOuterSize(frameStyle, driver.screen);
  const SIZE client = core::ClientSizeForOuter(frameStyle, outer.cx, outer.cy);
  EXPECT_EQ(top.client.cx, client.cx);
  EXPECT_EQ(top.client.cy, client.cy);

  const core::NativeWindowRequest& box = driver.windows.at(driver.NativeOf(owned)).request;
  EXPECT_FALSE(box.platformPlaces);
  EXPECT_EQ(box.position.x, 30);
  EXPECT_EQ(box.position.y, 40);
  EXPECT_EQ(box.owner, driver.NativeOf(owner));
  EXPECT_EQ(box.parent, 0u);

  const core::NativeWindowRequest& inner = driver.windows.at(driver.NativeOf(child)).request;
  const core::FrameMetrics border = core::FrameForStyle(WS_CHILD | WS_BORDER);
  EXPECT_EQ(inner.parent, driver.NativeOf(owned));
  EXPECT_EQ(inner.owner, 0u);
  // A child's native position is its client area's corner, so its frame is added. For example, x =
  // 5 + border.left.
  EXPECT_EQ(inner.position.x, 5 + border.left) << "a child's client area, inside its frame";
  EXPECT_EQ(inner.position.y, 6 + border.top);
  EXPECT_FALSE(inner.platformPlaces);

  // A platform that grants less than was asked has the last word.
  Recorded().largestClient = SIZE{64, 32};
  // The window asks for 500 by 400, but the driver grants only 64 by 32. Both the client rect and
  // the window's surface take the granted size.
  const HWND big = Create(WS_POPUP, 0, 0, 500, 400);
  RECT rect{};
  ASSERT_TRUE(GetClientRect(big, &rect));
  EXPECT_EQ(rect.right, 64);
  EXPECT_EQ(rect.bottom, 32);
  const core::WindowRecord* record = core::FindWindowRecord(big);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->surface.width, 64);
  EXPECT_EQ(record->surface.height, 32);
}

TEST_F(WindowLife, APlatformThatRefusesLeavesNoWindowAndNothingHeard) {
  // The driver refuses the next native window, so CreateWindowExA returns null before any message
  // is sent.
  Recorded().refuseNext = true;
  EXPECT_EQ(Create(WS_POPUP, 0, 0, 10, 10), nullptr);
  EXPECT_TRUE(heard.empty()) << "no message for a window that never was";
  EXPECT_TRUE(core::TopLevelWindows().empty());
  // Unregistering succeeds, which shows the class's window count was not left raised.
  EXPECT_TRUE(UnregisterClassA(CLASS_NAME, nullptr)) << "the class has no window left";
}

// The native window goes exactly once, however the window goes: after its
// last message, and a child's with its parent's.
TEST_F(WindowLife, EachNativeWindowIsFreedOnceAfterTheLastMessage) {
  struct Case {
    const char* name;
    // Ends the pop-up (which has a child); true when it went.
    std::function<void(HWND popup)> end;
    // How the pop-up's native window is expected to end in this case.
    core::NativeEnd popupEnd;
  };
  const Case cases[] = {
      {"DestroyWindow", [](HWND popup) { EXPECT_TRUE(DestroyWindow(popup)); }, core::NativeEnd::Alone},
      {"DestroyWindow again from WM_DESTROY",
       [](HWND popup) {
         // DestroyWindow is called again from the pop-up's own WM_DESTROY. It must return true,
         // and must add no second destroy call.
         reaction = [popup](HWND hwnd, UINT message) -> std::optional<LRESULT> {
           if (hwnd == popup && message == WM_DESTROY) {
             EXPECT_TRUE(DestroyWindow(popup)) << "it is going, as asked";
           }
           return std::nullopt;
         };
         EXPECT_TRUE(DestroyWindow(popup));
       },
       core::NativeEnd::Alone},
      {"the owner's DestroyWindow",
       [](HWND popup) { EXPECT_TRUE(DestroyWindow(core::FindWindowRecord(popup)->owner)); },
       core::NativeEnd::Alone},
      {"the program's end", [](HWND) { core::FreeAllWindows(); }, core::NativeEnd::WithTheProgram},
  };
  for (const Case& c : cases) {
    // Each case builds the same tree: a hidden owner, a visible pop-up it owns, and a visible
    // child of the pop-up.
    const HWND owner = Create(WS_POPUP, 0, 0, 10, 10);
    const HWND popup = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, owner);
    const HWND child = Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, popup);
    ASSERT_NE(child, nullptr) << c.name;
    // The natives are taken while the windows live, and the driver's records of them are read
    // after the end.
    const core::NativeWindow popupNative = Recorded().NativeOf(popup);
    const core::NativeWindow childNative = Recorded().NativeOf(child);
    // Clearing here leaves only what the end itself does to check.
    heard.clear();
    Recorded().calls.clear();

    c.end(popup);
    // Reset before the checks and cleanup, so that the reaction does not act on later messages.
    reaction = nullptr;
    EXPECT_FALSE(IsWindow(popup)) << c.name;
    EXPECT_FALSE(IsWindow(child)) << c.name;
    const RecordedWindow& popupWindow = Recorded().windows.at(popupNative);
    const RecordedWindow& childWindow = Recorded().windows.at(childNative);
    EXPECT_EQ(popupWindow.end, c.popupEnd) << c.name;
    // The child's native goes with its parent, except at the program's end, where every native
    // goes with the program.
    EXPECT_EQ(childWindow.end,
              c.popupEnd == core::NativeEnd::WithTheProgram ? c.popupEnd : core::NativeEnd::WithItsParent)
        << c.name;
    // No destroy call the driver records may end in "again", which the test counts as the native
    // being destroyed twice.
    const std::vector<std::string> destroyed = Recorded().CallsStarting("destroy");
    EXPECT_EQ(
        std::ranges::count_if(destroyed, [](const std::string& call) { return call.ends_with("again"); }), 0)
        << c.name;
    if (c.popupEnd == core::NativeEnd::Alone) {
      EXPECT_EQ(CountHeard(popup, WM_DESTROY), 1) << c.name;
      EXPECT_EQ(CountHeard(popup, WM_NCDESTROY), 1) << c.name;
      // Hidden first, so that the platform never shows it half gone.
      const auto hide = std::ranges::find(Recorded().calls, "hide " + std::to_string(popupNative));
      const auto destroy =
          std::ranges::find(Recorded().calls, "destroy " + std::to_string(popupNative) + " alone");
      EXPECT_LT(hide, destroy) << c.name;
    } else {
      EXPECT_TRUE(heard.empty()) << c.name << ": the program's end sends nothing";
    }
    // The pop-up is forgotten exactly once, whichever way it ended.
    EXPECT_EQ(Recorded().CallsStarting("forget " + Name(popup)).size(), 1u) << c.name;
    // Frees the owner and anything else left before the next case builds its tree.
    core::FreeAllWindows();
  }
}

TEST_F(WindowLife, ARefusedCreationFreesItsNativeWindow) {
  for (const UINT refusing : {static_cast<UINT>(WM_NCCREATE), static_cast<UINT>(WM_CREATE)}) {
    reaction = [refusing](HWND, UINT message) -> std::optional<LRESULT> {
      if (message == refusing) {
        // FALSE refuses WM_NCCREATE and -1 refuses WM_CREATE.
        return refusing == WM_NCCREATE ? FALSE : -1;
      }
      return std::nullopt;
    };
    Recorded().calls.clear();
    EXPECT_EQ(Create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10), nullptr) << refusing;
    reaction = nullptr;
    // The test takes the driver's next as the native made for the refused window.
    const core::NativeWindow native = Recorded().next;
    EXPECT_EQ(Recorded().windows.at(native).end, core::NativeEnd::Alone) << refusing;
    // The WS_VISIBLE window is refused before it is shown, so the driver gets no show call.
    EXPECT_TRUE(Recorded().CallsStarting("show").empty()) << refusing << ": never shown";
  }
}

TEST_F(WindowLife, ShowingTellsThePlatformOnceAndSizesOnce) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 30, 20);
  const core::NativeWindow native = Recorded().NativeOf(hwnd);
  // A window created hidden gets no WM_SIZE until it is first shown.
  EXPECT_EQ(CountHeard(hwnd, WM_SIZE), 0) << "a hidden window hears of its size when first shown";
  Recorded().calls.clear();

  // ShowWindow returns whether the window was visible before the call.
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW)) << "it was hidden";
  EXPECT_TRUE(ShowWindow(hwnd, SW_SHOWNORMAL)) << "it was shown";
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_FALSE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
  const std::string token = std::to_string(native);
  // Showing sends "show" then "shown"; hiding sends "hiding", "release", then "hide"; showing
  // again sends both once more. A repeated hide or show adds nothing.
  EXPECT_EQ(Recorded().calls,
            (std::vector<std::string>{"show " + token, "shown " + Name(hwnd), "hiding " + Name(hwnd),
                                      "release " + Name(hwnd), "hide " + token, "show " + token,
                                      "shown " + Name(hwnd)}));
  // WM_SIZE is sent only on the first show, not on the second.
  EXPECT_EQ(CountHeard(hwnd, WM_SIZE), 1);
  EXPECT_FALSE(ShowWindow(nullptr, SW_SHOW));
}

TEST_F(WindowLife, EnablingTellsTheWindowOnlyOfAChange) {
  const HWND hwnd = Create(WS_POPUP, 0, 0, 30, 20);
  struct Step {
    BOOL enable;
    BOOL returned;  // whether it was disabled before
    bool heard;
  };
  // Enabling an enabled window returns FALSE and sends nothing. A first disable returns FALSE and
  // sends WM_ENABLE. A second disable returns TRUE and sends nothing. A re-enable returns TRUE and
  // sends WM_ENABLE.
  const Step steps[] = {{TRUE, FALSE, false}, {FALSE, FALSE, true}, {FALSE, TRUE, false}, {TRUE, TRUE, true}};
  for (const Step& step : steps) {
    heard.clear();
    EXPECT_EQ(EnableWindow(hwnd, step.enable), step.returned) << step.enable;
    EXPECT_EQ(IsWindowEnabled(hwnd), step.enable);
    EXPECT_EQ(CountHeard(hwnd, WM_ENABLE), step.heard ? 1 : 0) << step.enable;
  }
  // The driver hears of each real change once.
  EXPECT_EQ(Recorded().CallsStarting("disabled").size(), 1u);
  EXPECT_EQ(Recorded().CallsStarting("enabled").size(), 1u);
  EXPECT_FALSE(EnableWindow(nullptr, TRUE));
}

}  // namespace
