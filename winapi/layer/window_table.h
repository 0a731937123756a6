// The layer's windows: the core's window record with the X state added,
// and the X window -> handle map. The bottom of the window layer: it calls
// nothing above it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "winapi/core/window_tree.h"
#include "winapi/layer/x11.h"
#include "winapi/winapi.h"

namespace layer {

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

// A window as the core keeps it, with the X state the layer adds to it.
struct Wnd : core::WindowRecord {
  // All of the window's X state: made by CreateXWindow, discarded at once
  // by FreeXResources.
  XResources xres;
  // Another client destroyed the X window: no request may name it.
  bool xGone = false;
  // The size the window manager or another client last gave the window,
  // until it is taken up.
  std::optional<SIZE> reportedSize;
  // The last back buffer size refused, not to be tried again.
  int refusedWidth = 0;
  int refusedHeight = 0;
  // The button's; goes into the core with the button.
  DrawnFace drawnFace;
};

// Every window of this process is a Wnd: the layer makes them all.
Wnd* FindWnd(HWND hwnd);
Wnd& TopLevelOf(Wnd& wnd);
// The deepest window under point (client coordinates of wnd, turned into
// those of the window found), descending only into children admits lets
// through; wnd itself when no child is there.
Wnd& DeepestAt(Wnd& wnd, POINT& point, bool (*admits)(const core::WindowRecord& child));
using core::ClientRectOf;
using core::EffectivelyEnabled;
using core::EffectivelyVisible;
using core::IsSelfOrDescendant;
using core::OffsetInTopLevel;
using core::TopLevelWindows;
using core::WindowsParentFirst;

Wnd* FindWndByX(::Window xwindow);
void RememberXWindow(::Window xwindow, HWND hwnd);
void ForgetXWindow(::Window xwindow);
// A window of ours that another client destroyed: X errors about it are
// expected until the layer has caught up.
void RememberGoneXWindow(::Window xwindow);
// Whether an X window is, or was until another client destroyed it, one of
// the layer's.
bool IsOursOrGone(::Window xwindow);

}  // namespace layer
