// Uncovering a window shows what it last drew again, from its back buffer,
// without a paint: a window of another client covers part of it and goes
// away, and the screen, read back from the X server, shows the picture.
#include <string>

#include "x11_fixture.h"

#include <X11/Xutil.h>

namespace {

constexpr int WIDTH = 120;
constexpr int HEIGHT = 80;
// The square drawn into the window, in client coordinates.
constexpr RECT SQUARE{10, 10, 40, 30};
constexpr unsigned long RGB_MASK = 0xFFFFFF;
constexpr unsigned long SCREEN_BLACK = 0x000000;
constexpr unsigned long SCREEN_WHITE = 0xFFFFFF;
constexpr unsigned long SCREEN_RED = 0xFF0000;

class Uncover : public X11LayerTest {
 protected:
  // The client area as the screen shows it: '#' black, '.' white, 'r' red,
  // '?' anything else. Empty when it cannot be read.
  std::string ScreenPicture(HWND hwnd) {
    const POINT origin = ScreenOrigin(hwnd);
    XImage* image =
        XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (image == nullptr) {
      return "";
    }
    std::string picture;
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        const unsigned long pixel = XGetPixel(image, x, y) & RGB_MASK;
        picture += pixel == SCREEN_BLACK   ? '#'
                   : pixel == SCREEN_WHITE ? '.'
                   : pixel == SCREEN_RED   ? 'r'
                                           : '?';
      }
      picture += '\n';
    }
    XDestroyImage(image);
    return picture;
  }

  static std::string Expected() {
    std::string picture;
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        const bool inSquare = x >= SQUARE.left && x < SQUARE.right && y >= SQUARE.top && y < SQUARE.bottom;
        picture += inSquare ? '#' : '.';
      }
      picture += '\n';
    }
    return picture;
  }
};

TEST_F(Uncover, ShowsTheBackBufferAgainWithoutAPaint) {
  const HWND hwnd = CreateShown(WS_POPUP, 100, 100, WIDTH, HEIGHT);
  HDC hdc = GetDC(hwnd);
  FillRect(hdc, &SQUARE, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(hwnd, hdc);
  std::string picture;
  ASSERT_TRUE(SettleUntil([&] { return (picture = ScreenPicture(hwnd)) == Expected(); }))
      << "the drawing never reached the screen:\n"
      << picture;
  const std::size_t paints = Of(hwnd, WM_PAINT).size();

  // Another client's window over the middle of it, then gone again.
  const POINT origin = ScreenOrigin(hwnd);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = SCREEN_RED;
  attributes.override_redirect = True;
  const ::Window cover = XCreateWindow(display, DefaultRootWindow(display), origin.x + 5, origin.y + 5,
                                       WIDTH - 10, HEIGHT - 10, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  ASSERT_TRUE(SettleUntil([&] { return ScreenPicture(hwnd).find('r') != std::string::npos; }))
      << "the covering window never showed";
  XDestroyWindow(display, cover);
  XSync(display, False);

  EXPECT_TRUE(SettleUntil([&] { return (picture = ScreenPicture(hwnd)) == Expected(); }))
      << "the uncovered part does not show the window's picture:\n"
      << picture;
  EXPECT_EQ(Of(hwnd, WM_PAINT).size(), paints) << "the picture comes from the back buffer, not a paint";
}

}  // namespace
