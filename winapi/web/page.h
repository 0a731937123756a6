// The page's side of the layer: functions written in JavaScript
// (library.js) that the layer calls. Windows are known to the page by an id
// (PageId); coordinates are CSS pixels, which the page shows each as a whole
// block of device pixels.
#pragma once

extern "C" {

// A top-level window: `edge` and `caption` are the frame the page draws
// around its client area, `owner` its owner's id or 0. Its frame's top left
// at (x, y) on the desktop.
void flinkor_top_level_create(int id, int owner, int x, int y, int width, int height, int edge, int caption,
                              int closeBox, const char* title);
// A child: its client area at (x, y) in the parent's client area.
void flinkor_child_create(int id, int parent, int x, int y, int width, int height);
void flinkor_window_show(int id, int visible);
void flinkor_window_enable(int id, int enabled);
void flinkor_window_destroy(int id);
// The desktop's size in CSS pixels, the screen that CW_USEDEFAULT sizes
// are a share of.
int flinkor_desktop_width();
int flinkor_desktop_height();
// Where a top-level window's frame is on the desktop now, its top left
// corner: the user may have moved it since it was made.
int flinkor_frame_left(int id);
int flinkor_frame_top(int id);

// Shows the box [left, right) x [top, bottom) of a window's client area from
// its pixels in memory (0x00RRGGBB, `stride` pixels a row, rows from the
// top; core/surface.h), each pixel a whole block of device pixels.
void flinkor_present(int id, const unsigned* pixels, int stride, int left, int top, int right, int bottom);
// A window finished a paint: the page notes when the first one was done.
void flinkor_painted(int id);

// The next input event into out[0..5] (kind, window id, x, y, key or
// buttons, character); 0 when there is none.
int flinkor_next_input(int* out);
// Suspends the program until input arrives; an idle page runs nothing.
void flinkor_wait_input();
double flinkor_now();
}

namespace web {

// The kinds of input event the page reports.
enum InputKind {
  INPUT_MOVE = 1,
  INPUT_DOWN = 2,
  INPUT_UP = 3,
  INPUT_KEY_DOWN = 4,
  INPUT_KEY_UP = 5,
  INPUT_CLOSE = 6,
  INPUT_REPAINT = 7,
};

}  // namespace web
