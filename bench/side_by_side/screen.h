// The harness's view of the X server: windows appearing, drawing seen as
// DAMAGE events, pixels read back, and pointer input through XTest.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <vector>

using Clock = std::chrono::steady_clock;

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// The pixels of an area, each reduced to what the harness needs to know.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> ink;  // 0 white, 1 black, 2 anything else
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  }
  unsigned char At(int x, int y) const { return ink[Index(x, y)]; }
};

class XView {
 public:
  // Throws std::runtime_error without a display, XTest or DAMAGE.
  XView();
  ~XView();
  XView(const XView&) = delete;
  XView& operator=(const XView&) = delete;

  Display* display() const { return display_; }

  // Waits for a top-level window titled title to be mapped.
  std::optional<Window> WaitForWindow(const char* title, Clock::time_point deadline);
  // Where a window is on the screen.
  std::optional<Box> Placement(Window window);
  Pixels Read(const Box& area);
  // Waits for drawing that touches area; the time it was seen, or nothing
  // at the deadline.
  std::optional<Clock::time_point> WaitForDamage(const Box& area, Clock::time_point deadline);
  // Forgets drawing reported so far.
  void DropDamage();

  void Move(int x, int y, bool flush = true);
  void Click();
  void Sync() { XSync(display_, False); }

 private:
  bool NextEvent(XEvent& event, Clock::time_point deadline);

  Display* display_ = nullptr;
  Window root_ = 0;
  int damageEvent_ = 0;
  unsigned long damage_ = 0;
};

// The client area in a window's pixels: the white block of rows that are
// white for at least minimum pixels in a row. Nothing while it is not
// (yet) there.
std::optional<Box> FindClientArea(const Pixels& window, int minimum);
// The top-left corner of the game's target (a 40x20 box, 2-pixel black
// frame) in client pixels, if one is shown.
std::optional<Box> FindTarget(const Pixels& client);
