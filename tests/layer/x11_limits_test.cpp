// The layer at the edges of what it is given: rectangles and sizes at the
// limits of int and of X's 16-bit coordinates, windows of the message box's
// class made by someone else, and X errors of requests made before an error
// trap was set.
#include <climits>
#include <cstring>
#include <string>

#include "x11_fixture.h"

#include "winapi/layer/classes.h"
#include "winapi/layer/display.h"

namespace {

using LimitsTest = X11LayerTest;

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr int BEYOND_16_BITS = 65536;

// A window that cleared to white, with a DC on it.
struct Canvas {
  HWND hwnd;
  HDC hdc;
};

Canvas WhiteCanvas(int width, int height) {
  const HWND hwnd = CreateWindowExA(0, LOGGING_CLASS, "canvas", WS_POPUP, 0, 0, width, height, nullptr,
                                    nullptr, nullptr, nullptr);
  const HDC hdc = GetDC(hwnd);
  RECT all{0, 0, width, height};
  FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  return Canvas{hwnd, hdc};
}

void Release(const Canvas& canvas) {
  ReleaseDC(canvas.hwnd, canvas.hdc);
  DestroyWindow(canvas.hwnd);
}

struct FillCase {
  const char* name;
  RECT rect;
  POINT probe;
  COLORREF expected;
};

TEST_F(LimitsTest, FillRectClipsBeforeItsArithmeticAndNeverWrapsAt16Bits) {
  const FillCase cases[] = {
      {"whole int range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {100, 20}, BLACK},
      {"left of the window, 65536 to the right",
       {BEYOND_16_BITS + 10, 5, BEYOND_16_BITS + 20, 15},
       {15, 10},
       WHITE},
      {"below, 65536 down", {10, BEYOND_16_BITS + 5, 20, BEYOND_16_BITS + 15}, {15, 10}, WHITE},
      {"inverted", {50, 30, 10, 5}, {20, 10}, WHITE},
      {"empty", {10, 10, 10, 30}, {10, 20}, WHITE},
      {"from far left into the window", {INT_MIN, 0, 30, 40}, {29, 20}, BLACK},
      {"right edge stays outside", {INT_MIN, 0, 30, 40}, {30, 20}, WHITE},
  };
  for (const FillCase& c : cases) {
    const Canvas canvas = WhiteCanvas(200, 40);
    testing::internal::CaptureStderr();
    EXPECT_EQ(FillRect(canvas.hdc, &c.rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1) << c.name;
    EXPECT_EQ(GetPixel(canvas.hdc, c.probe.x, c.probe.y), c.expected) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    Release(canvas);
  }
}

TEST_F(LimitsTest, FrameRgnAtTheLimitsDrawsOnlyWhatFallsInside) {
  struct Case {
    const char* name;
    RECT region;
    int width;
    int height;
    POINT probe;
    COLORREF expected;
  };
  const Case cases[] = {
      {"region 65536 to the right", {BEYOND_16_BITS + 10, 5, BEYOND_16_BITS + 40, 30}, 2, 2, {10, 5}, WHITE},
      {"whole int range, thin frame", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 1, 1, {100, 20}, WHITE},
      {"strokes near INT_MAX fill the region", {10, 10, 30, 30}, INT_MAX, INT_MAX, {20, 20}, BLACK},
      {"strokes near INT_MAX stay inside", {10, 10, 30, 30}, INT_MAX, INT_MAX, {30, 20}, WHITE},
  };
  for (const Case& c : cases) {
    const Canvas canvas = WhiteCanvas(200, 40);
    const HRGN region = CreateRectRgn(c.region.left, c.region.top, c.region.right, c.region.bottom);
    ASSERT_NE(region, nullptr) << c.name;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(
        FrameRgn(canvas.hdc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), c.width, c.height))
        << c.name;
    EXPECT_EQ(GetPixel(canvas.hdc, c.probe.x, c.probe.y), c.expected) << c.name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    DeleteObject(region);
    Release(canvas);
  }
}

TEST_F(LimitsTest, TextOutBeyond16BitsDrawsNothingInView) {
  const POINT places[] = {
      {BEYOND_16_BITS + 10, 5}, {10, BEYOND_16_BITS + 5}, {INT_MAX, INT_MAX}, {INT_MIN, 5}};
  for (const POINT& place : places) {
    const Canvas canvas = WhiteCanvas(200, 40);
    EXPECT_TRUE(TextOutA(canvas.hdc, place.x, place.y, "XXXX", 4));
    int ink = 0;
    for (int y = 0; y < 40; y += 2) {
      for (int x = 0; x < 60; x += 2) {
        ink += GetPixel(canvas.hdc, x, y) != WHITE ? 1 : 0;
      }
    }
    EXPECT_EQ(ink, 0) << "text at (" << place.x << "," << place.y << ") shows in the window";
    Release(canvas);
  }
  // In view it still shows.
  const Canvas canvas = WhiteCanvas(200, 40);
  EXPECT_TRUE(TextOutA(canvas.hdc, 10, 5, "XXXX", 4));
  int ink = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      ink += GetPixel(canvas.hdc, x, y) == BLACK ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 10) << "text in view is not drawn";
  Release(canvas);
}

TEST_F(LimitsTest, ValidatingTheWholeIntRangeValidatesTheWindowAndItsChildren) {
  const HWND parent = CreateShown(WS_POPUP, 20, 20, 200, 100);
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 5, 5, 50, 30, parent);
  // Painted once, so that its first exposure is behind it.
  ASSERT_TRUE(SettleUntil([&] { return !Of(child, WM_PAINT).empty(); }));
  const RECT everything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  const RECT inverted{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  MSG msg;
  EXPECT_TRUE(InvalidateRect(parent, &everything, TRUE));
  EXPECT_TRUE(ValidateRect(parent, &inverted));
  EXPECT_TRUE(PeekMessageA(&msg, parent, WM_PAINT, WM_PAINT, PM_NOREMOVE))
      << "an inverted rectangle validated something";
  EXPECT_TRUE(ValidateRect(parent, &everything));
  EXPECT_FALSE(PeekMessageA(&msg, parent, WM_PAINT, WM_PAINT, PM_NOREMOVE))
      << "still to paint: " << (msg.hwnd == child ? "the child" : "the parent");
  // The whole range reaches the child as its whole client area.
  log.clear();
  EXPECT_TRUE(InvalidateRect(child, &everything, FALSE));
  UpdateWindow(child);
  EXPECT_EQ(Of(child, WM_PAINT).size(), 1U);
}

TEST_F(LimitsTest, SizesAndPlacesNearIntMaxStayWithinXsSixteenBits) {
  const HWND parent = CreateShown(WS_POPUP, 20, 20, 200, 100);
  testing::internal::CaptureStderr();
  const HWND child =
      Create(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, INT_MAX, INT_MAX, INT_MAX, 40, parent);
  const HWND wide = Create(WS_POPUP, 0, 0, 40000, 20);
  Settle();
  ASSERT_NE(child, nullptr);
  ASSERT_NE(wide, nullptr);
  ::Window rootReturn = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  ASSERT_TRUE(XGetGeometry(display, XWindowOf(child), &rootReturn, &x, &y, &width, &height, &border, &depth));
  EXPECT_GE(x, 200) << "a child placed at INT_MAX shows inside its parent";
  EXPECT_GE(y, 100) << "a child placed at INT_MAX shows inside its parent";

  // The wide window is as wide as X allows, and all of that can be drawn on.
  RECT client{};
  ASSERT_TRUE(GetClientRect(wide, &client));
  EXPECT_EQ(client.right, 32767);
  const HDC hdc = GetDC(wide);
  const RECT all{0, 0, 40000, 20};
  FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(hdc, 32766, 10), BLACK);
  EXPECT_EQ(GetPixel(hdc, 35000, 10), CLR_INVALID);
  ReleaseDC(wide, hdc);
  Settle();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  DestroyWindow(wide);
}

// Only MessageBoxA gives a box its state: a window someone else makes of
// the box's class with creation data of its own must not have that data
// taken for the box's and written to.
TEST_F(LimitsTest, AWindowOfTheMessageBoxClassLeavesItsCreationDataAlone) {
  unsigned char data[64];
  std::memset(data, 0xA5, sizeof data);
  const HWND hwnd = CreateWindowExA(0, layer::MESSAGE_BOX_CLASS, "not a box", WS_POPUP, 0, 0, 100, 50,
                                    nullptr, nullptr, nullptr, data);
  ASSERT_NE(hwnd, nullptr);
  SendMessageA(hwnd, WM_COMMAND, IDOK, 0);
  SendMessageA(hwnd, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  for (unsigned char byte : data) {
    ASSERT_EQ(byte, 0xA5) << "the creation data was written to";
  }
  if (IsWindow(hwnd)) {
    DestroyWindow(hwnd);
  }
}

// An X error trap answers for its own requests only: the failure of one
// made before it was set is reported as usual, not blamed on the call the
// trap guards.
TEST_F(LimitsTest, AnErrorTrapIgnoresFailuresOfEarlierRequests) {
  const HWND hwnd = CreateShown(WS_POPUP, 20, 20, 100, 50);
  // A window id that certainly is no window any more.
  const ::Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(display, gone);
  XSync(display, False);

  Display* layerDisplay = layer::OpenConnection().display;
  testing::internal::CaptureStderr();
  XMapWindow(layerDisplay, gone);
  bool failed = false;
  {
    layer::ErrorTrap trap;
    XMapWindow(layerDisplay, XWindowOf(hwnd));
    failed = trap.Failed();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(failed) << "the trap took the earlier request's failure for its own";
  EXPECT_NE(said.find("BadWindow"), std::string::npos) << "the earlier failure went unreported: " << said;

  layer::ErrorTrap trap;
  XMapWindow(layerDisplay, gone);
  EXPECT_TRUE(trap.Failed()) << "the trap missed its own request's failure";
}

}  // namespace
