// What reaches the screen when device contexts share the layer's drawing
// state, and when a repaint finds a control's face already drawn: read back
// from the X window itself and from the back buffer.
#include "x11_fixture.h"

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF BUTTON_FACE = RGB(0xC0, 0xC0, 0xC0);

class PaintingTest : public X11LayerTest {
 protected:
  // The pixel the X window shows, as a COLORREF.
  COLORREF OnScreen(HWND hwnd, int x, int y) {
    Settle();
    XImage* image = XGetImage(display, XWindowOf(hwnd), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
      ADD_FAILURE() << "cannot read the window";
      return CLR_INVALID;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }
  // The pixel the back buffer holds, through a window DC.
  static COLORREF InBuffer(HWND hwnd, int x, int y) {
    HDC hdc = GetDC(hwnd);
    const COLORREF color = GetPixel(hdc, x, y);
    ReleaseDC(hwnd, hdc);
    return color;
  }
};

// A paint DC is clipped to the update area and a window DC is not; drawing
// with them in turn must keep each to its own clip.
TEST_F(PaintingTest, ContextsWithDifferentClipsDrawInTurn) {
  const HWND hwnd = CreateShown(WS_POPUP, 40, 40, 100, 60);
  const RECT client{0, 0, 100, 60};
  const RECT update{10, 10, 30, 30};
  const RECT later{50, 10, 70, 30};
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  bool painted = false;
  onMessage = [&](HWND target, UINT message, WPARAM, LPARAM) {
    if (target != hwnd || message != WM_PAINT || painted) {
      return;
    }
    painted = true;
    PAINTSTRUCT paint;
    HDC paintDc = BeginPaint(hwnd, &paint);
    HDC windowDc = GetDC(hwnd);
    FillRect(windowDc, &client, black);
    FillRect(paintDc, &client, white);
    FillRect(windowDc, &later, white);
    FillRect(paintDc, &client, white);
    ReleaseDC(hwnd, windowDc);
    EndPaint(hwnd, &paint);
  };
  InvalidateRect(hwnd, &update, FALSE);
  ASSERT_TRUE(SettleUntil([&] { return painted; }));

  struct Probe {
    const char* where;
    int x;
    int y;
    COLORREF color;
  };
  const Probe probes[] = {
      {"inside the update area", 20, 20, WHITE},
      {"outside it, filled by the window DC", 40, 40, BLACK},
      {"the window DC's later fill", 60, 20, WHITE},
      {"a corner", 0, 0, BLACK},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(InBuffer(hwnd, p.x, p.y), p.color) << p.where << " (back buffer)";
    EXPECT_EQ(OnScreen(hwnd, p.x, p.y), p.color) << p.where << " (screen)";
  }
}

// The parent's repaint repaints its button too. When something else drew
// on the button since, its face must come back, not be taken as drawn.
TEST_F(PaintingTest, ButtonFaceComesBackAfterSomethingDrewOverIt) {
  const HWND parent = CreateShown(WS_POPUP, 40, 40, 120, 80);
  const HWND button = CreateWindowExA(0, "button", "x", WS_CHILD | WS_VISIBLE, 10, 10, 60, 30, parent,
                                      nullptr, nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  UpdateWindow(parent);
  Settle();
  // Inside the raised edge, clear of the label.
  ASSERT_EQ(OnScreen(button, 5, 5), BUTTON_FACE);

  HDC hdc = GetDC(button);
  const RECT all{0, 0, 60, 30};
  FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(button, hdc);
  ASSERT_EQ(OnScreen(button, 5, 5), BLACK);

  InvalidateRect(parent, nullptr, TRUE);
  UpdateWindow(parent);
  EXPECT_EQ(InBuffer(button, 5, 5), BUTTON_FACE);
  EXPECT_EQ(OnScreen(button, 5, 5), BUTTON_FACE);

  // And again with nothing in between: the face stays.
  InvalidateRect(parent, nullptr, TRUE);
  UpdateWindow(parent);
  EXPECT_EQ(OnScreen(button, 5, 5), BUTTON_FACE);
  DestroyWindow(button);
}

}  // namespace
