// What GetMessageA hands out first when several kinds of message wait:
// posted messages (even those posted after the quit), then the quit, and a
// pending paint only when nothing else is left. Input, which this suite
// cannot make on every platform, is ordered by the layer's own tests.
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "logging_window.h"
#include "winapi/winapi.h"

namespace {

using Log = std::vector<LoggedMessage>;

class QueueOrder : public LoggingWindowTest {
 protected:
  // GetMessageA's next message and its result, called only once
  // PeekMessageA has seen one waiting, so it never blocks; nothing when
  // none comes within a few seconds.
  std::optional<MSG> Next(BOOL* result) {
    MSG msg;
    const bool waiting = PumpUntil([&] { return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE; });
    if (!waiting) {
      return std::nullopt;
    }
    *result = GetMessageA(&msg, nullptr, 0, 0);
    return msg;
  }

  // Retrieves messages until GetMessageA returns 0, dispatching the others,
  // and returns them in the order retrieved, the quit last.
  Log RetrieveThroughTheQuit() {
    Log retrieved;
    for (int i = 0; i < 100; ++i) {
      BOOL result = -1;
      const std::optional<MSG> msg = Next(&result);
      if (!msg) {
        ADD_FAILURE() << "the queue ran dry before GetMessageA returned 0";
        return retrieved;
      }
      retrieved.push_back({msg->hwnd, msg->message, msg->wParam, msg->lParam});
      if (result == 0) {
        return retrieved;
      }
      if (!Dispatch(*msg)) {
        return retrieved;
      }
    }
    ADD_FAILURE() << "GetMessageA never returned 0";
    return retrieved;
  }
};

// The game's window can be closed while a click waits behind the quit: the
// click is still handed out first.
TEST_F(QueueOrder, MessagesPostedAfterTheQuitStillComeBeforeIt) {
  HWND hwnd = Create(WS_POPUP, 0, 0, 50, 50);
  Drain();
  log.clear();

  PostMessageA(hwnd, WM_USER + 1, 1, 10);
  PostQuitMessage(5);
  PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
  PostMessageA(hwnd, WM_USER + 2, 2, 20);

  const Log retrieved = RetrieveThroughTheQuit();
  EXPECT_EQ(retrieved, (Log{{hwnd, WM_USER + 1, 1, 10},
                            {hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4)},
                            {hwnd, WM_USER + 2, 2, 20},
                            {nullptr, WM_QUIT, 5, 0}}));
  Drain();
  EXPECT_EQ(Count(hwnd, WM_USER + 2), 1) << "each posted message once";
}

// A window waiting to be painted does not hold up the quit; its paint is
// still pending afterwards.
TEST_F(QueueOrder, TheQuitComesBeforeAPendingPaint) {
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
  ASSERT_TRUE(WaitForPaint(hwnd));
  log.clear();

  InvalidateRect(hwnd, nullptr, TRUE);
  PostMessageA(hwnd, WM_USER + 1, 0, 0);
  PostQuitMessage(0);

  EXPECT_EQ(RetrieveThroughTheQuit(), (Log{{hwnd, WM_USER + 1, 0, 0}, {nullptr, WM_QUIT, 0, 0}}));
  EXPECT_EQ(Count(hwnd, WM_PAINT), 0) << "painted before the quit was handed out";
  EXPECT_TRUE(WaitForPaint(hwnd)) << "the paint was lost";
  EXPECT_EQ(Count(hwnd, WM_PAINT), 1);
}

}  // namespace
