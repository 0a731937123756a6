// What the web layer knows about classes and windows, and the small pure
// helpers they share. Start reading here; the page's side of every call is
// declared in page.h. Device contexts, GDI objects and the drawing are the
// core's: each window's pixels live in its core surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "winapi/core/geometry.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/core/surface.h"
#include "winapi/winapi.h"

namespace web {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  int windows = 0;
  bool predefined = false;
};

struct Wnd {
  HWND handle = nullptr;
  WindowClass* windowClass = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  std::string text;
  HWND parent = nullptr;  // a child's parent
  HWND owner = nullptr;   // a top-level window's owner
  HMENU menu = nullptr;   // a child's id
  // A child's client area within its parent's; a top-level window's outer
  // top left corner on the desktop.
  int x = 0;
  int y = 0;
  int width = 0;  // the client area
  int height = 0;
  std::vector<HWND> children;
  RECT update{};  // bounding rectangle of what needs painting
  bool erasePending = false;
  bool destroying = false;
  int controlState = 0;  // for the predefined controls' own use
  void* controlData = nullptr;
  // The client area's pixels, which the page shows on the window's canvas.
  core::Surface surface;
};

using core::FACE_COLOR;
inline constexpr char BUTTON_CLASS[] = "button";
inline constexpr char MESSAGE_BOX_CLASS[] = "#32770";

// The core's rectangles and the classic frame metrics.
using core::ClientSizeForOuter;
using core::DefaultOuterSize;
using core::FrameForStyle;
using core::FrameMetrics;
using core::IntersectRects;
using core::OffsetRectBy;
using core::RectContains;
using core::RectIsEmpty;
using core::UnionRects;
RECT ClientRectOf(const Wnd& wnd);

// Windows (windows.cpp).
Wnd* FindWnd(HWND hwnd);
Wnd& TopLevelOf(Wnd& wnd);
bool EffectivelyVisible(const Wnd& wnd);
bool EffectivelyEnabled(const Wnd& wnd);
bool IsSelfOrDescendant(HWND ancestor, HWND hwnd);
// Every live window, parents before their children.
std::vector<HWND> WindowsParentFirst();
WindowClass* FindClass(LPCSTR name);
// The page's id for a window: the handle's value.
int PageId(HWND hwnd);

// Painting (paint.cpp).
void InvalidateArea(Wnd& wnd, const RECT& area, bool erase);
HWND NextWindowToPaint(HWND filter);
// Invalidates every window, e.g. after the screen's pixel ratio changed.
void InvalidateEverything();

// The page's canvases (driver.cpp): shows what a window drew in area, or
// every window's whole surface again (new backing stores).
void PresentDrawn(Wnd& wnd, const RECT& area);
void PresentEverything();

// The queue (queue.cpp).
void ForgetMessagesFor(HWND hwnd);

// The predefined classes' procedures (button.cpp, message_box.cpp).
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace web
