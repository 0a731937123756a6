// Where real input (XTest) queues up among the rest: behind every posted
// message and behind the quit, even those posted after it arrived, and
// ahead of a pending paint. The game relies on this: a click waiting
// behind a quit, a move behind a paint.
#include <chrono>
#include <thread>
#include <vector>

#include "x11_fixture.h"

#include <X11/extensions/XTest.h>

namespace {

struct Retrieved {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  BOOL result;
};

class InputOrder : public X11LayerTest {
 protected:
  void SetUp() override {
    X11LayerTest::SetUp();
    MoveToScreen(1000, 740);
    hwnd = CreateShown(WS_POPUP, 100, 100, 120, 80);
    log.clear();
  }

  // Moves the pointer into the window through XTest and waits, within a
  // bounded time, until the layer has the move queued, without taking it.
  bool QueueMoveTo(int x, int y) {
    const POINT origin = ScreenOrigin(hwnd);
    XTestFakeMotionEvent(display, -1, origin.x + x, origin.y + y, CurrentTime);
    XSync(display, False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    MSG msg;
    while (PeekMessageA(&msg, hwnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE) == FALSE) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  // What GetMessageA hands out, as long as something is queued (so it
  // never blocks), dispatching all but the quit.
  std::vector<Retrieved> RetrieveAll() {
    std::vector<Retrieved> retrieved;
    MSG msg;
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE; ++i) {
      const BOOL result = GetMessageA(&msg, nullptr, 0, 0);
      retrieved.push_back({msg.hwnd, msg.message, msg.wParam, result});
      if (result != 0) {
        DispatchMessageA(&msg);
      }
    }
    return retrieved;
  }

  static std::vector<UINT> Messages(const std::vector<Retrieved>& retrieved) {
    std::vector<UINT> messages;
    messages.reserve(retrieved.size());
    for (const Retrieved& entry : retrieved) {
      messages.push_back(entry.message);
    }
    return messages;
  }

  HWND hwnd = nullptr;
};

TEST_F(InputOrder, PostedMessagesAndTheQuitComeBeforeQueuedInput) {
  ASSERT_TRUE(QueueMoveTo(20, 30)) << "the move never reached the layer";
  PostMessageA(hwnd, WM_USER + 1, 1, 0);
  PostQuitMessage(3);
  PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 30));

  const std::vector<Retrieved> retrieved = RetrieveAll();
  ASSERT_EQ(Messages(retrieved), (std::vector<UINT>{WM_USER + 1, WM_LBUTTONDOWN, WM_QUIT, WM_MOUSEMOVE}));
  EXPECT_EQ(retrieved[2].result, FALSE);
  EXPECT_EQ(retrieved[2].wParam, 3u) << "the quit's code";
  EXPECT_EQ(retrieved[3].hwnd, hwnd);
  ASSERT_EQ(Of(hwnd, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(Of(hwnd, WM_MOUSEMOVE)[0].lParam, MAKELPARAM(20, 30));
}

TEST_F(InputOrder, QueuedInputComesBeforeAPendingPaint) {
  InvalidateRect(hwnd, nullptr, TRUE);
  ASSERT_TRUE(QueueMoveTo(40, 10)) << "the move never reached the layer";
  EXPECT_EQ(Messages(RetrieveAll()), (std::vector<UINT>{WM_MOUSEMOVE, WM_PAINT}));
}

}  // namespace
