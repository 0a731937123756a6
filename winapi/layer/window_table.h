// The window table: what the layer knows about each window, and the
// relations between windows (parent, owner, children). The bottom of the
// window layer: it calls nothing above it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "winapi/core/surface.h"
#include "winapi/layer/x11.h"
#include "winapi/winapi.h"

namespace layer {

struct WindowClass;

// The X window that is a window's client area.
struct XResources {
  ::Window window = 0;
};

// What a control last drew on its whole back buffer, so that a repaint that
// would draw the same again can be left out.
struct DrawnFace {
  bool valid = false;
  int state = 0;
  DWORD style = 0;
  std::string text;
  int width = 0;
  int height = 0;
  // The surface's drawCount right after that drawing.
  unsigned generation = 0;
};

struct Wnd {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  // A child's parent; null for a top-level window.
  HWND parent = nullptr;
  // A top-level window's owner; null for children.
  HWND owner = nullptr;
  // A child's id.
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  // A child's client area within its parent's client area.
  int x = 0;
  int y = 0;
  // The client area's size; the X window has exactly this size (at least 1).
  int width = 0;
  int height = 0;
  int outerWidth = 0;
  int outerHeight = 0;
  // Bottom to top, as X stacks them.
  std::vector<HWND> children;

  // All of the window's X state: made by CreateXWindow, discarded at once
  // by FreeXResources.
  XResources xres;
  // The client area's pixels, which the X window presents (its back
  // buffer); a child has its own until children draw on their top-level's.
  core::Surface surface;

  // Bounding rectangle of the update area; empty when nothing is pending.
  RECT update{};
  bool erasePending = false;
  bool everPainted = false;
  // WM_SIZE goes out once the window is first shown.
  bool sizeSent = false;
  bool destroying = false;
  // Another client destroyed the X window: no request may name it.
  bool xGone = false;
  // The size the window manager or another client last gave the window,
  // until it is taken up.
  std::optional<SIZE> reportedSize;
  // The last back buffer size refused, not to be tried again.
  int refusedWidth = 0;
  int refusedHeight = 0;

  // For the predefined controls' own use.
  int controlState = 0;
  void* controlData = nullptr;
  DrawnFace drawnFace;
};

Wnd* FindWnd(HWND hwnd);
HWND AddWnd(std::unique_ptr<Wnd> wnd);
std::unique_ptr<Wnd> RemoveWnd(HWND hwnd);
// Every live window, parents before their children, top-level windows in
// the order they were made.
std::vector<HWND> WindowsParentFirst();
const std::vector<HWND>& TopLevelWindows();

Wnd* FindWndByX(::Window xwindow);
void RememberXWindow(::Window xwindow, HWND hwnd);
void ForgetXWindow(::Window xwindow);
// A window of ours that another client destroyed: X errors about it are
// expected until the layer has caught up.
void RememberGoneXWindow(::Window xwindow);
// Whether an X window is, or was until another client destroyed it, one of
// the layer's.
bool IsOursOrGone(::Window xwindow);

RECT ClientRectOf(const Wnd& wnd);
Wnd& TopLevelOf(Wnd& wnd);
// Where wnd's client area starts within its top-level window's client area.
POINT OffsetInTopLevel(const Wnd& wnd);
// The window and all its ancestors have WS_VISIBLE.
bool EffectivelyVisible(const Wnd& wnd);
// Neither the window nor any ancestor is disabled.
bool EffectivelyEnabled(const Wnd& wnd);
bool IsSelfOrDescendant(HWND ancestor, HWND hwnd);
// The deepest window under point (client coordinates of wnd, turned into
// those of the window found), descending only into children admits lets
// through; wnd itself when no child is there.
Wnd& DeepestAt(Wnd& wnd, POINT& point, bool (*admits)(const Wnd& child));

}  // namespace layer
