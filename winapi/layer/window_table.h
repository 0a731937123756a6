// The layer's windows: the core's window records, the X state of each keyed
// by its handle, and the X window -> handle map. The bottom of the window layer: it calls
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

// The driver's own state of one window, made with its X window
// (CreateNativeWindow) and dropped with it (DestroyNativeWindow).
struct XWindowState {
  // The X window that is the window's client area.
  ::Window window = 0;
  // Another client destroyed the X window: no request may name it.
  bool gone = false;
  // The size the window manager or another client last gave the window,
  // until it is taken up.
  std::optional<SIZE> reportedSize;
  // The last back buffer size refused, not to be tried again.
  int refusedWidth = 0;
  int refusedHeight = 0;
  // The button's; goes into the core with the button.
  DrawnFace drawnFace;
};

// A window as the core keeps it (the layer makes the records:
// NewWindowRecord); its X state is the driver's (XWindowState).
struct Wnd : core::WindowRecord {};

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

// The window's X state; null before its X window is made and after it
// goes.
XWindowState* FindXState(HWND hwnd);
// Its X window, or 0 when it has none.
::Window XWindowOf(HWND hwnd);
// Its X window while requests may name it: 0 when it has none or another
// client destroyed it.
::Window LiveXWindowOf(HWND hwnd);
Wnd* FindWndByX(::Window xwindow);
XWindowState& AddXState(HWND hwnd, ::Window xwindow);
// Forgets the window's X state and the X window's handle.
void RemoveXState(HWND hwnd);
// A window of ours that another client destroyed: X errors about it are
// expected until the layer has caught up.
void RememberGoneXWindow(::Window xwindow);
// Whether an X window is, or was until another client destroyed it, one of
// the layer's.
bool IsOursOrGone(::Window xwindow);

}  // namespace layer
