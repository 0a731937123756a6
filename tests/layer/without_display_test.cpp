// What the layer does before, or without, an X connection: regions, stock
// objects, classes and the queue need none, and a call that needs one ends
// the process with one clear line when there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "winapi/layer/display.h"
#include "winapi/winapi.h"

namespace {

// No test here may open a connection: DISPLAY is gone for the whole process,
// so one that tried would end it.
class WithoutDisplay : public ::testing::Test {
 protected:
  // Runs once, before the suite's first test, so every test of the fixture runs with DISPLAY
  // unset; nothing here sets it back.
  static void SetUpTestSuite() { unsetenv("DISPLAY"); }
  // Runs after each test: a non-null answer from ConnectionIfOpen fails that test, which catches
  // any call that reached for the X server.
  void TearDown() override { EXPECT_EQ(layer::ConnectionIfOpen(), nullptr) << "a connection was opened"; }
};

// Window procedure for the class registered in the process-ending test; it hands every message to
// the default handling.
LRESULT CALLBACK Ignore(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(WithoutDisplay, StaleAndMadeUpGdiHandlesAreRefusedHarmlessly) {
  HRGN kept = CreateRectRgn(0, 0, 10, 10);
  // The corners come in reversed, as (40,20) and (10,5), and the region still spans 10..40 by
  // 5..20, so (10,5) is its top-left corner and lies inside.
  HRGN region = CreateRectRgn(40, 20, 10, 5);
  ASSERT_NE(region, nullptr);
  EXPECT_TRUE(PtInRegion(region, 10, 5)) << "corners are normalised";
  EXPECT_TRUE(DeleteObject(region));
  EXPECT_FALSE(DeleteObject(region)) << "already deleted";
  EXPECT_FALSE(PtInRegion(region, 10, 5)) << "a deleted region contains nothing";

  // The stale handle stays dead while its slot is reused.
  HRGN reused = CreateRectRgn(0, 0, 100, 100);
  // The new region may reuse the deleted one's slot but must not get the same handle value, so the
  // old handle can never reach it.
  EXPECT_NE(reused, region);
  EXPECT_FALSE(DeleteObject(region));
  EXPECT_TRUE(PtInRegion(reused, 50, 50));

  int local = 0;
  // The handles are a stack address, an arbitrary number, 1 and all bits set; both calls must
  // refuse each of them without crashing.
  const HGDIOBJ garbage[] = {&local, reinterpret_cast<HGDIOBJ>(0xDEADBEEF), reinterpret_cast<HGDIOBJ>(1),
                             reinterpret_cast<HGDIOBJ>(~std::uintptr_t{0})};
  for (HGDIOBJ object : garbage) {
    EXPECT_FALSE(DeleteObject(object)) << object;
    EXPECT_FALSE(PtInRegion(static_cast<HRGN>(object), 0, 0)) << object;
  }
  EXPECT_FALSE(DeleteObject(nullptr));
  // kept was made before any refused call, so it still holding its point shows the refusals
  // touched no live object.
  EXPECT_TRUE(PtInRegion(kept, 5, 5)) << "refused handles harmed another object";
  EXPECT_TRUE(DeleteObject(kept));
  EXPECT_TRUE(DeleteObject(reused));
}

TEST_F(WithoutDisplay, StockBrushesSurviveDeletion) {
  // Deleting a stock brush reports success, yet GetStockObject keeps handing back the same handle
  // afterwards.
  for (int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH}) {
    const HGDIOBJ brush = GetStockObject(index);
    ASSERT_NE(brush, nullptr) << index;
    EXPECT_TRUE(DeleteObject(brush)) << index;
    EXPECT_EQ(GetStockObject(index), brush) << index;
  }
  EXPECT_NE(GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_BRUSH));
  // An index outside the stock objects gives null.
  EXPECT_EQ(GetStockObject(12345), nullptr);
}

TEST_F(WithoutDisplay, QueueWorksBeforeAnyWindowExists) {
  // A null window makes this a thread message, so it can be posted before any window or display
  // exists.
  EXPECT_TRUE(PostMessageA(nullptr, WM_USER + 1, 1, 10));
  EXPECT_TRUE(PostMessageA(nullptr, WM_USER + 2, 2, 20));
  EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0xDEADBEEF), WM_USER, 0, 0)) << "no such window";
  // The quit request with exit code 7 is handed out only once the posted messages are gone; see
  // the GetMessageA calls further down.
  PostQuitMessage(7);

  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1)) << "PM_NOREMOVE leaves it in place";
  // The filter WM_USER+2..WM_USER+2 skips the earlier message and removes only the later one, so
  // WM_USER+1 is still first in the queue.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 2u) << "the range filter picks the later message";
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE) << "quit once nothing posted is left";
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "the quit request is taken once";
  // A null MSG pointer is refused with -1 and does not crash.
  EXPECT_EQ(GetMessageA(nullptr, nullptr, 0, 0), -1);
}

TEST_F(WithoutDisplay, DeadWindowHandlesAnswerQuietly) {
  const HWND dead = reinterpret_cast<HWND>(0x12345678);
  RECT rect{1, 2, 3, 4};
  char text[8] = "x";
  EXPECT_FALSE(IsWindow(dead));
  EXPECT_FALSE(DestroyWindow(dead));
  EXPECT_FALSE(ShowWindow(dead, SW_SHOW));
  EXPECT_FALSE(GetClientRect(dead, &rect));
  EXPECT_EQ(GetWindowTextA(dead, text, sizeof text), 0);
  // The buffer is emptied even though the window does not exist.
  EXPECT_STREQ(text, "");
  EXPECT_EQ(SendMessageA(dead, WM_USER, 0, 0), 0);
  EXPECT_EQ(GetDC(dead), nullptr);
  EXPECT_FALSE(InvalidateRect(dead, nullptr, TRUE));
  EXPECT_EQ(GetPixel(reinterpret_cast<HDC>(0x1234), 0, 0), CLR_INVALID);
  EXPECT_FALSE(TextOutA(reinterpret_cast<HDC>(0x1234), 0, 0, "x", 1));
}

// A plain test, not the fixture, so it may set DISPLAY itself; EXPECT_EXIT runs create() in a
// child process, which must exit with code 1 and end its stderr with the given line.
TEST(NoDisplay, CreatingAWindowEndsTheProcessWithOneLine) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = Ignore;
  windowClass.lpszClassName = "NoDisplayClass";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  const auto create = [] {
    CreateWindowExA(0, "NoDisplayClass", "", WS_CAPTION, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  };
  unsetenv("DISPLAY");
  EXPECT_EXIT(create(), ::testing::ExitedWithCode(1), "cannot open X display: DISPLAY is not set\n$");
  // Display 4242 has no server here; the name is in the message.
  setenv("DISPLAY", ":4242", 1);
  EXPECT_EXIT(create(), ::testing::ExitedWithCode(1), "cannot open X display \":4242\"\n$");
  unsetenv("DISPLAY");
  // Frees the class name for any later test in the process.
  UnregisterClassA("NoDisplayClass", nullptr);
}

}  // namespace
