// The tests' own connection to the X server: what the window manager and the
// program publish about their windows, real input through XTest, pixels read
// back from the screen, and waiting on X events with a deadline.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "image.h"
#include "target_finder.h"

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

inline Deadline After(std::chrono::milliseconds span) { return Clock::now() + span; }

// The _MOTIF_WM_HINTS property: which frame parts and window manager
// functions the program asks for.
struct MotifHints {
  unsigned long flags = 0;
  unsigned long functions = 0;
  unsigned long decorations = 0;
};
constexpr unsigned long MWM_HINTS_FUNCTIONS = 1UL << 0;
constexpr unsigned long MWM_HINTS_DECORATIONS = 1UL << 1;
constexpr unsigned long MWM_FUNC_ALL = 1UL << 0;
constexpr unsigned long MWM_FUNC_RESIZE = 1UL << 1;
constexpr unsigned long MWM_FUNC_MINIMIZE = 1UL << 3;
constexpr unsigned long MWM_FUNC_MAXIMIZE = 1UL << 4;
constexpr unsigned long MWM_DECOR_ALL = 1UL << 0;
constexpr unsigned long MWM_DECOR_RESIZEH = 1UL << 2;
constexpr unsigned long MWM_DECOR_TITLE = 1UL << 3;
constexpr unsigned long MWM_DECOR_MENU = 1UL << 4;
constexpr unsigned long MWM_DECOR_MINIMIZE = 1UL << 5;
constexpr unsigned long MWM_DECOR_MAXIMIZE = 1UL << 6;

class XSession {
 public:
  // Throws std::runtime_error when there is no display or it lacks XTest or
  // DAMAGE.
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  Display* display() const { return display_; }
  Window root() const { return root_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  Atom Intern(const char* name) const;

  // Window manager and program properties. A window that has gone away reads
  // as having none of them.
  std::vector<Window> ClientList();
  std::optional<std::string> TextProperty(Window window, const char* name);
  std::optional<std::pair<std::string, std::string>> Class(Window window);
  Window TransientFor(Window window);
  std::optional<XSizeHints> NormalHints(Window window);
  std::optional<MotifHints> Motif(Window window);
  // The client the window manager calls active, or without one the client
  // that has the keyboard focus.
  Window ActiveWindow();
  // The window's children, bottom first; none once it has gone.
  std::vector<Window> Children(Window window);
  // Where the window is on the root window and how large it is.
  std::optional<Rect> Placement(Window window);
  // The same for the window manager's frame around it (the window itself
  // when it has none).
  std::optional<Rect> FramePlacement(Window window);
  // Whether the window manager lists the hint in _NET_SUPPORTED.
  bool Supports(const char* hint);
  // The window manager's frame around the window when a compositor blends
  // it over what lies beneath (a frame with an alpha channel: metacity's
  // invisible borders and shadow): its premultiplied ARGB pixels, a row at a
  // time from its top-left corner at FramePlacement. Empty when the frame is
  // opaque, there is no frame or no compositor.
  std::vector<std::uint32_t> TranslucentFrame(Window window);

  // Drives the event loop until condition() holds, re-checking after every
  // batch of X events. False if the deadline comes first. The wait also ends
  // once extraFd turns readable (a program's exit), with condition()'s
  // verdict at that moment.
  bool WaitUntil(const std::function<bool()>& condition, Deadline deadline, int extraFd = -1);
  // Waits until nothing has been drawn on the screen for quiet. False if the
  // screen is still changing at the deadline.
  bool Settle(std::chrono::milliseconds quiet, Deadline deadline);
  // Window changes (title, configuration, destruction) of this window wake
  // WaitUntil.
  void Watch(Window window);

  // Real input, as a user's devices make it. The pointer jumps: no motion
  // events in between.
  void MovePointer(int x, int y);
  void Click(unsigned button);
  void PressKey(const char* keysymName);

  // Asks the window manager to place the window's top-left corner at (x, y)
  // of the root window, correcting for however it applies gravity, and waits
  // until it is there.
  bool MoveWindowTo(Window window, int x, int y, Deadline deadline);
  // Another program's request to resize the window (which the window manager
  // may grant or refuse).
  void RequestResize(Window window, int width, int height);
  // The window manager's close request: asked of the window manager where
  // it takes one (_NET_CLOSE_WINDOW), else WM_DELETE_WINDOW sent directly.
  void RequestClose(Window window);

  // For failure reports: the window manager, and every top-level window
  // with its map state, place and title (a frame's by its client).
  std::string DescribeWindows();

  Image Capture(const Rect& area);
  Image CaptureScreen() { return Capture({0, 0, screenWidth_, screenHeight_}); }

 private:
  void DrainEvents();
  bool HasProperty(Window window, const char* name);
  std::vector<Window> TopLevelWindows();
  // The client window inside a top-level window (a frame, or the client
  // itself), or 0.
  Window ClientIn(Window top);
  // The child of the root that holds window.
  Window TopLevelOf(Window window);

  Display* display_ = nullptr;
  Window root_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  int damageEventBase_ = 0;
  unsigned long damage_ = 0;
  Clock::time_point lastDrawing_;
};
