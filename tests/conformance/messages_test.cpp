// Message order and timing: creation, the queue, painting, quitting, closing,
// the button's command and the client area's size. Each test compares the
// messages the game cares about against a table; the platform's other
// messages (non-client, activation, sizing, position) are filtered out.
#include <chrono>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "logging_window.h"
#include "winapi/winapi.h"

namespace {

using Log = std::vector<LoggedMessage>;

// GetMessageA, but failing instead of blocking forever when nothing is
// queued: it is called only once PeekMessageA has seen a message waiting.
std::optional<BOOL> GetMessageWithin(MSG* msg, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!PeekMessageA(msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return GetMessageA(msg, nullptr, 0, 0);
}

// Runs the game's message loop until GetMessageA returns 0 and hands back
// that last message; fails instead of blocking when the quit never comes.
std::optional<MSG> RunMessageLoop() {
  for (int i = 0; i < 1000; ++i) {
    MSG msg;
    const std::optional<BOOL> result = GetMessageWithin(&msg, std::chrono::milliseconds(5000));
    if (!result) {
      ADD_FAILURE() << "the queue ran dry before GetMessageA returned 0";
      return std::nullopt;
    }
    if (*result == 0) {
      return msg;
    }
    EXPECT_NE(msg.message, static_cast<UINT>(WM_QUIT)) << "GetMessageA returned non-zero with WM_QUIT";
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  ADD_FAILURE() << "GetMessageA never returned 0";
  return std::nullopt;
}

class Messages : public LoggingWindowTest {};

TEST_F(Messages, CreateArrivesInsideCreateWindowWithAValidHandle) {
  struct {
    bool seen = false;
    bool returned = false;  // CreateWindowExA had already returned when it came
    HWND hwnd = nullptr;
    BOOL isWindow = FALSE;
    CREATESTRUCTA fields{};
    std::string name;
    std::string className;
  } create;
  bool returned = false;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam, LRESULT*) {
    if (message == WM_CREATE) {
      create.seen = true;
      create.returned = returned;
      create.hwnd = hwnd;
      create.isWindow = IsWindow(hwnd);
      create.fields = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
      create.name = create.fields.lpszName != nullptr ? create.fields.lpszName : "(null)";
      create.className = create.fields.lpszClass != nullptr ? create.fields.lpszClass : "(null)";
    }
    return false;
  };
  int creationData = 0;
  HWND hwnd = Create(WS_CAPTION, 30, 40, 200, 150, nullptr, nullptr, &creationData, "Flinkor");
  returned = true;
  ASSERT_NE(hwnd, nullptr);

  ASSERT_TRUE(create.seen) << "no WM_CREATE during CreateWindowExA";
  EXPECT_FALSE(create.returned);
  EXPECT_EQ(Count(hwnd, WM_CREATE), 1);
  EXPECT_EQ(create.hwnd, hwnd);
  EXPECT_TRUE(create.isWindow) << "IsWindow inside WM_CREATE";
  EXPECT_EQ(create.fields.lpCreateParams, &creationData);
  EXPECT_EQ(create.fields.hInstance, instance);
  EXPECT_EQ(create.fields.hMenu, nullptr);
  EXPECT_EQ(create.fields.hwndParent, nullptr);
  EXPECT_EQ(create.fields.x, 30);
  EXPECT_EQ(create.fields.y, 40);
  EXPECT_EQ(create.fields.cx, 200);
  EXPECT_EQ(create.fields.cy, 150);
  EXPECT_EQ(create.fields.style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(create.fields.style & (WS_VISIBLE | WS_CHILD | WS_POPUP), 0);
  // The game creates its window with extended style 0 and never looks at it
  // again; the platform adds an edge style of its own for a caption window,
  // so dwExStyle is not compared.
  EXPECT_EQ(create.name, "Flinkor");
  EXPECT_EQ(create.className, className);

  char title[32] = "unchanged";
  EXPECT_EQ(GetWindowTextA(hwnd, title, sizeof title), 7);
  EXPECT_STREQ(title, "Flinkor");
  EXPECT_FALSE(IsWindowVisible(hwnd)) << "created without WS_VISIBLE";
  EXPECT_EQ(GetParent(hwnd), nullptr);
}

TEST_F(Messages, PostedComeOutInOrderAndSentAreHandledAtOnce) {
  handler = [](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_USER + 9) {
      *result = static_cast<LRESULT>(wParam) + lParam;
      return true;
    }
    return false;
  };
  HWND hwnd = Create(WS_POPUP, 0, 0, 50, 50);
  Drain();
  log.clear();

  PostMessageA(hwnd, WM_USER + 1, 1, 10);
  PostMessageA(hwnd, WM_USER + 2, 2, 20);
  EXPECT_EQ(SendMessageA(hwnd, WM_USER + 9, 3, 30), 33);
  const std::initializer_list<UINT> users = {WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 9};
  EXPECT_EQ(Seen(users), (Log{{hwnd, WM_USER + 9, 3, 30}})) << "the sent message alone, before any pumping";

  PostMessageA(hwnd, WM_USER + 3, 3, 30);
  Drain();
  EXPECT_EQ(Seen(users), (Log{{hwnd, WM_USER + 9, 3, 30},
                              {hwnd, WM_USER + 1, 1, 10},
                              {hwnd, WM_USER + 2, 2, 20},
                              {hwnd, WM_USER + 3, 3, 30}}));
}

// The game shows its window and leaves the first paint to the loop.
TEST_F(Messages, FirstPaintOfAShownWindowComesThroughTheQueue) {
  HWND hwnd = Create(WS_CAPTION, 0, 0, 200, 150);
  Drain();
  EXPECT_EQ(Count(hwnd, WM_PAINT), 0) << "a hidden window is not painted";
  ShowWindow(hwnd, SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(Count(hwnd, WM_PAINT), 0) << "ShowWindow itself does not paint";
  ASSERT_TRUE(WaitForPaint(hwnd));
  EXPECT_EQ(Count(hwnd, WM_PAINT), 1);
}

TEST_F(Messages, PaintComesAfterPostedMessagesAndOnceForManyInvalidations) {
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
  ASSERT_TRUE(WaitForPaint(hwnd));
  log.clear();

  const RECT corner{0, 0, 5, 5};
  InvalidateRect(hwnd, nullptr, TRUE);
  PostMessageA(hwnd, WM_USER + 1, 0, 0);
  InvalidateRect(hwnd, &corner, TRUE);
  PostMessageA(hwnd, WM_USER + 2, 0, 0);
  InvalidateRect(hwnd, nullptr, TRUE);
  PostMessageA(hwnd, WM_USER + 3, 0, 0);
  ASSERT_TRUE(WaitForPaint(hwnd));

  EXPECT_EQ(Seen({WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_PAINT}), (Log{{hwnd, WM_USER + 1, 0, 0},
                                                                          {hwnd, WM_USER + 2, 0, 0},
                                                                          {hwnd, WM_USER + 3, 0, 0},
                                                                          {hwnd, WM_PAINT, 0, 0}}));
}

struct EraseCase {
  const char* name;
  std::vector<BOOL> invalidations;  // the erase flag of each InvalidateRect
  bool erased;
};

// Test names print the case by name, not as raw bytes with padding.
void PrintTo(const EraseCase& c, std::ostream* out) { *out << c.name; }

class EraseOnPaint : public LoggingWindowTest, public ::testing::WithParamInterface<EraseCase> {};

// WM_ERASEBKGND comes from inside BeginPaint, with the paint DC, and only
// when some invalidation since the last paint asked for it.
TEST_P(EraseOnPaint, ErasesInsideBeginPaintOnlyWhenAsked) {
  HWND hwnd = Create(WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
  ASSERT_TRUE(WaitForPaint(hwnd));
  log.clear();

  for (BOOL erase : GetParam().invalidations) {
    InvalidateRect(hwnd, nullptr, erase);
  }
  ASSERT_TRUE(WaitForPaint(hwnd));

  const Log seen = Seen({WM_PAINT, WM_ERASEBKGND, BEGIN_PAINT_RETURNED});
  ASSERT_FALSE(seen.empty());
  const WPARAM paintDc = seen.back().wParam;
  EXPECT_NE(paintDc, 0u) << "BeginPaint gave no DC";
  Log expected{{hwnd, WM_PAINT, 0, 0}};
  if (GetParam().erased) {
    expected.push_back({hwnd, WM_ERASEBKGND, paintDc, 0});
  }
  expected.push_back({hwnd, BEGIN_PAINT_RETURNED, paintDc, 0});
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Invalidations, EraseOnPaint,
                         ::testing::Values(EraseCase{"Erase", {TRUE}, true},
                                           EraseCase{"NoErase", {FALSE}, false},
                                           EraseCase{"EraseAfterNoErase", {FALSE, TRUE}, true},
                                           EraseCase{"NoEraseAfterErase", {TRUE, FALSE}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Messages posted before PostQuitMessage still come out first; then
// GetMessageA returns 0, once, with the exit code in wParam.
TEST_F(Messages, QuitComesAfterMessagesPostedBeforeIt) {
  HWND hwnd = Create(WS_POPUP, 0, 0, 50, 50);
  Drain();
  log.clear();

  PostMessageA(hwnd, WM_USER + 1, 1, 0);
  PostMessageA(hwnd, WM_USER + 2, 2, 0);
  PostQuitMessage(42);

  const std::optional<MSG> quit = RunMessageLoop();
  ASSERT_TRUE(quit.has_value());
  EXPECT_EQ(quit->message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(quit->wParam, 42u);
  EXPECT_EQ(Seen({WM_USER + 1, WM_USER + 2}), (Log{{hwnd, WM_USER + 1, 1, 0}, {hwnd, WM_USER + 2, 2, 0}}));

  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT)
      << "the quit is delivered once";
}

// The game's window has no close box; when something closes it anyway the
// default handling destroys it, and its WM_DESTROY ends the loop with 0.
TEST_F(Messages, DefaultCloseDestroysTheWindowAndTheLoopEnds) {
  handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_DESTROY) {
      PostQuitMessage(0);
    }
    return false;
  };
  HWND hwnd = Create(WS_CAPTION | WS_VISIBLE, 0, 0, 100, 100);
  ASSERT_TRUE(WaitForPaint(hwnd));
  log.clear();

  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(Seen({WM_CLOSE, WM_DESTROY}), (Log{{hwnd, WM_CLOSE, 0, 0}, {hwnd, WM_DESTROY, 0, 0}}));

  const std::optional<MSG> quit = RunMessageLoop();
  ASSERT_TRUE(quit.has_value());
  EXPECT_EQ(quit->message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(quit->wParam, 0u);
}

TEST_F(Messages, DestroyWindowDestroysTheParentBeforeItsChildren) {
  HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
  HWND first = Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, reinterpret_cast<HMENU>(1));
  HWND second = Create(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, parent, reinterpret_cast<HMENU>(2));
  ASSERT_EQ(GetParent(first), parent);
  ASSERT_EQ(GetParent(second), parent);
  Drain();
  log.clear();

  EXPECT_TRUE(DestroyWindow(parent));
  const Log destroyed = Seen({WM_DESTROY});
  ASSERT_EQ(destroyed.size(), 3u);
  EXPECT_EQ(destroyed[0].hwnd, parent);
  EXPECT_TRUE((destroyed[1].hwnd == first && destroyed[2].hwnd == second) ||
              (destroyed[1].hwnd == second && destroyed[2].hwnd == first))
      << "each child once after the parent";
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_FALSE(IsWindow(second));
}

// A window whose WM_NCCREATE or WM_CREATE refuses is taken down before
// CreateWindowExA returns, which then fails; a refused child leaves its
// parent as it was.
TEST_F(Messages, ARefusedCreationTakesTheWindowDown) {
  struct Case {
    const char* name;
    DWORD style;
    UINT refusing;
    LRESULT answer;
    std::vector<UINT> expected;
  };
  const Case cases[] = {
      {"pop-up, WM_NCCREATE", WS_POPUP | WS_VISIBLE, WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
      {"pop-up, WM_CREATE", WS_POPUP | WS_VISIBLE, WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_NCDESTROY}},
      {"child, WM_NCCREATE", WS_CHILD | WS_VISIBLE, WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
      {"child, WM_CREATE", WS_CHILD | WS_VISIBLE, WM_CREATE, -1, {WM_NCCREATE, WM_CREATE, WM_NCDESTROY}},
  };
  HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
  for (const Case& c : cases) {
    HWND refused = nullptr;
    handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
      if (message == WM_NCCREATE && hwnd != parent) {
        refused = hwnd;
      }
      if (message == c.refusing && hwnd == refused) {
        *result = c.answer;
        return true;
      }
      return false;
    };
    log.clear();
    const HWND made =
        CreateWindowExA(0, className.c_str(), "", c.style, 0, 0, 20, 20,
                        (c.style & WS_CHILD) != 0 ? parent : nullptr, nullptr, instance, nullptr);
    handler = nullptr;
    EXPECT_EQ(made, nullptr) << c.name;
    ASSERT_NE(refused, nullptr) << c.name;
    EXPECT_FALSE(IsWindow(refused)) << c.name;
    std::vector<UINT> seen;
    for (const LoggedMessage& entry : Seen({WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY})) {
      EXPECT_EQ(entry.hwnd, refused) << c.name << ": the parent heard of it";
      seen.push_back(entry.message);
    }
    EXPECT_EQ(seen, c.expected) << c.name;
  }
  EXPECT_TRUE(IsWindow(parent));
  EXPECT_TRUE(DestroyWindow(parent));
}

// DestroyWindow on a window whose end has begun, from its own WM_DESTROY or
// WM_NCDESTROY, succeeds: the window is on its way out, as asked. (Under
// Wine the second call sends the end's messages again; the layers send them
// once.)
TEST_F(Messages, DestroyingAGoingWindowAgainSucceeds) {
  for (const UINT during : {static_cast<UINT>(WM_DESTROY), static_cast<UINT>(WM_NCDESTROY)}) {
    HWND hwnd = Create(WS_POPUP, 0, 0, 50, 50);
    std::optional<BOOL> again;
    bool called = false;
    handler = [&](HWND target, UINT message, WPARAM, LPARAM, LRESULT*) {
      if (message == during && target == hwnd && !called) {
        called = true;
        again = DestroyWindow(hwnd);
      }
      return false;
    };
    log.clear();
    EXPECT_TRUE(DestroyWindow(hwnd)) << std::hex << during;
    handler = nullptr;
    ASSERT_TRUE(again.has_value()) << std::hex << during;
    EXPECT_TRUE(*again) << "called during " << std::hex << during;
    EXPECT_FALSE(IsWindow(hwnd)) << std::hex << during;
    EXPECT_GE(Count(hwnd, WM_DESTROY), 1) << std::hex << during;
    EXPECT_GE(Count(hwnd, WM_NCDESTROY), 1) << std::hex << during;
  }
}

class ButtonClick : public LoggingWindowTest, public ::testing::WithParamInterface<int> {};

// Made from WM_CREATE like the game's close button; the game's has id 0.
TEST_P(ButtonClick, ReachesTheParentAsCommand) {
  const int id = GetParam();
  HWND button = nullptr;
  handler = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == WM_CREATE) {
      button = CreateWindowExA(0, "button", "x", WS_CHILD | WS_VISIBLE, 10, 10, 15, 15, hwnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), instance, nullptr);
    }
    return false;
  };
  HWND parent = Create(WS_POPUP | WS_VISIBLE, 0, 0, 60, 60);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(GetParent(button), parent);
  char caption[8] = "";
  EXPECT_EQ(GetWindowTextA(button, caption, sizeof caption), 1);
  EXPECT_STREQ(caption, "x");
  ASSERT_TRUE(WaitForPaint(parent));
  log.clear();

  SendMessageA(button, BM_CLICK, 0, 0);
  Drain();
  EXPECT_EQ(Seen({WM_COMMAND}),
            (Log{{parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button)}}));
}

INSTANTIATE_TEST_SUITE_P(Ids, ButtonClick, ::testing::Values(0, 7));

struct ClientCase {
  const char* name;
  DWORD style;
  int width, height;
  LONG clientWidth, clientHeight;
};

void PrintTo(const ClientCase& c, std::ostream* out) { *out << c.name; }

class ClientArea : public LoggingWindowTest, public ::testing::WithParamInterface<ClientCase> {};

TEST_P(ClientArea, GetClientRectHidesFrameAndCaption) {
  const ClientCase& c = GetParam();
  HWND hwnd = Create(c.style, 0, 0, c.width, c.height);
  RECT rect{-1, -1, -1, -1};
  ASSERT_TRUE(GetClientRect(hwnd, &rect));
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, c.clientWidth);
  EXPECT_EQ(rect.bottom, c.clientHeight);

  ShowWindow(hwnd, SW_SHOWNORMAL);
  ASSERT_TRUE(WaitForPaint(hwnd));
  ASSERT_TRUE(GetClientRect(hwnd, &rect));
  EXPECT_EQ(rect.right, c.clientWidth) << "after showing";
  EXPECT_EQ(rect.bottom, c.clientHeight) << "after showing";
}

// A caption window's fixed frame is 3 px each side and its caption 19 px.
INSTANTIATE_TEST_SUITE_P(Styles, ClientArea,
                         ::testing::Values(ClientCase{"GameWindow", WS_CAPTION, 350, 350, 344, 325},
                                           ClientCase{"SmallCaption", WS_CAPTION, 200, 100, 194, 75},
                                           ClientCase{"Popup", WS_POPUP, 120, 60, 120, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// CW_USEDEFAULT picks a size for an overlapped window only: a pop-up or a
// child made with it has no client area at all.
TEST_F(Messages, DefaultSizeIsForOverlappedWindowsOnly) {
  HWND overlapped = Create(WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  HWND popup = Create(WS_POPUP, 0, 0, CW_USEDEFAULT, CW_USEDEFAULT);
  HWND child = Create(WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, overlapped,
                      reinterpret_cast<HMENU>(1));
  RECT rect{-1, -1, -1, -1};
  ASSERT_TRUE(GetClientRect(overlapped, &rect));
  EXPECT_GT(rect.right, 100) << "a share of the screen";
  EXPECT_GT(rect.bottom, 50) << "a share of the screen";
  for (HWND hwnd : {popup, child}) {
    rect = RECT{-1, -1, -1, -1};
    ASSERT_TRUE(GetClientRect(hwnd, &rect));
    EXPECT_EQ(rect.right, 0) << (hwnd == popup ? "pop-up" : "child");
    EXPECT_EQ(rect.bottom, 0) << (hwnd == popup ? "pop-up" : "child");
  }
}

}  // namespace
