// The benchmark's baseline: the least X client that does what the game must.
// One window of the game's client size, a blocking event loop, the game's
// placement rule, a clear + 2-pixel frame + label in the server's default
// font on every relocation, and an exit on a click in the close button's
// square. Plain Xlib, nothing of the layer.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The client area in pixels. Every placement and the close square fit inside it: the target's
// corner reaches at most 299 + 40 = 339 across and 299 + 20 = 319 down, and the close square ends
// at 340 by 315.
constexpr int CLIENT_WIDTH = 344;
constexpr int CLIENT_HEIGHT = 325;
constexpr int TARGET_WIDTH = 40;
constexpr int TARGET_HEIGHT = 20;
// The gap kept around the target. For a target at (100, 100), a pointer with 70 < px < 170 and 70
// < py < 150 rejects the position.
constexpr int KEEP_OUT_MARGIN = 30;
constexpr int PLACEMENT_RANGE = 300;
constexpr int FRAME = 2;
constexpr int CLOSE_LEFT = 325;
constexpr int CLOSE_TOP = 300;
constexpr int CLOSE_SIZE = 15;

struct Client {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  // The default font's ascent, asked for once the first label is drawn.
  int ascent = -1;
  bool targetShown = false;
  int targetX = 0;
  int targetY = 0;
};

// The bounds are strict on every side, so a pointer exactly on the outer edge of the margin does
// not reject a position.
bool InKeepOutZone(int x, int y, int px, int py) {
  return x - KEEP_OUT_MARGIN < px && px < x + TARGET_WIDTH + KEEP_OUT_MARGIN && y - KEEP_OUT_MARGIN < py &&
         py < y + TARGET_HEIGHT + KEEP_OUT_MARGIN;
}

// The test is half-open: a 40 by 20 box at (100, 100) holds x 100..139 and y 100..119. It is false
// while no target has been placed.
bool InTarget(const Client& c, int px, int py) {
  return c.targetShown && c.targetX <= px && px < c.targetX + TARGET_WIDTH && c.targetY <= py &&
         py < c.targetY + TARGET_HEIGHT;
}

// The position is drawn again until it falls outside the keep-out zone around the pointer that
// caused the move, so the target never lands under it.
void Place(Client& c, int px, int py) {
  do {
    c.targetX = std::rand() % PLACEMENT_RANGE;
    c.targetY = std::rand() % PLACEMENT_RANGE;
  } while (InKeepOutZone(c.targetX, c.targetY, px, py));
  c.targetShown = true;
}

// The font is asked for only once, because each query waits on the server. If the query fails, the
// result is cached as 0 and the label's baseline falls at y + 1.
int Ascent(Client& c) {
  if (c.ascent < 0) {
    XFontStruct* font = XQueryFont(c.display, XGContextFromGC(c.gc));
    c.ascent = font != nullptr ? font->ascent : 0;
    if (font != nullptr) {
      XFreeFontInfo(nullptr, font, 1);
    }
  }
  return c.ascent;
}

// The whole window is cleared first, so a repaint after a relocation leaves nothing of the old
// frame behind.
void Paint(Client& c) {
  XClearWindow(c.display, c.window);
  if (!c.targetShown) {
    return;
  }
  const short x = static_cast<short>(c.targetX);
  const short y = static_cast<short>(c.targetY);
  // The side bars start below the top bar and stop above the bottom one. For a target at (100, 50)
  // the bars are: 100,50 40x2; 100,68 40x2; 100,52 2x16; 138,52 2x16.
  XRectangle bars[] = {{x, y, TARGET_WIDTH, FRAME},
                       {x, static_cast<short>(y + TARGET_HEIGHT - FRAME), TARGET_WIDTH, FRAME},
                       {x, static_cast<short>(y + FRAME), FRAME, TARGET_HEIGHT - 2 * FRAME},
                       {static_cast<short>(x + TARGET_WIDTH - FRAME), static_cast<short>(y + FRAME), FRAME,
                        TARGET_HEIGHT - 2 * FRAME}};
  XFillRectangles(c.display, c.window, c.gc, bars, 4);
  XDrawImageString(c.display, c.window, c.gc, x + 2, y + 1 + Ascent(c), "Click!", 6);
}

}  // namespace

int main() {
  Client c;
  c.display = XOpenDisplay(nullptr);
  if (c.display == nullptr) {
    std::fprintf(stderr, "bare_client: cannot open the X display\n");
    return 1;
  }
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  const int screen = DefaultScreen(c.display);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = WhitePixel(c.display, screen);
  attributes.event_mask = ExposureMask | PointerMotionMask | ButtonPressMask;
  c.window =
      XCreateWindow(c.display, RootWindow(c.display, screen), 0, 0, CLIENT_WIDTH, CLIENT_HEIGHT, 0,
                    CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
  XStoreName(c.display, c.window, "Flinkor");
  XGCValues values{};
  values.foreground = BlackPixel(c.display, screen);
  values.background = WhitePixel(c.display, screen);
  c.gc = XCreateGC(c.display, c.window, GCForeground | GCBackground, &values);
  XMapWindow(c.display, c.window);

  for (;;) {
    XEvent event;
    XNextEvent(c.display, &event);
    // Only the last Expose of a series repaints, because one Paint redraws the whole window
    // anyway.
    if (event.type == Expose && event.xexpose.count == 0) {
      Paint(c);
    } else if (event.type == MotionNotify) {
      const int px = event.xmotion.x;
      const int py = event.xmotion.y;
      // No target exists at start, so the first motion places one. After that, only a motion
      // inside the target moves it.
      if (!c.targetShown || InTarget(c, px, py)) {
        Place(c, px, py);
        Paint(c);
      }
    } else if (event.type == ButtonPress && event.xbutton.button == Button1) {
      const int px = event.xbutton.x;
      const int py = event.xbutton.y;
      // This is the close square, x 325..339 and y 300..314. A left click there leaves the loop
      // and frees the GC and display.
      if (CLOSE_LEFT <= px && px < CLOSE_LEFT + CLOSE_SIZE && CLOSE_TOP <= py &&
          py < CLOSE_TOP + CLOSE_SIZE) {
        break;
      }
    }
  }
  XFreeGC(c.display, c.gc);
  XCloseDisplay(c.display);
  return 0;
}
