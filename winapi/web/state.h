// What the web layer names of the core (classes, windows, geometry) and
// what its own modules share. Start reading here; the page's side of every call is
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
#include "winapi/core/window_classes.h"
#include "winapi/core/window_tree.h"
#include "winapi/winapi.h"

namespace web {

// Windows and classes are the core's; the web layer adds nothing native to
// a window (the page knows it by its handle's value, PageId, which is its
// native window's token too).
using core::WindowClass;
using Wnd = core::WindowRecord;

using core::BUTTON_CLASS;
using core::FACE_COLOR;
using core::MESSAGE_BOX_CLASS;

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

// Windows (the core's window tree).
inline Wnd* FindWnd(HWND hwnd) { return core::FindWindowRecord(hwnd); }
using core::ClientRectOf;
using core::EffectivelyEnabled;
using core::EffectivelyVisible;
using core::FindClass;
using core::IsSelfOrDescendant;
using core::TopLevelOf;
using core::WindowsParentFirst;
// The page's id for a window: the handle's value (windows.cpp).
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
void ClearQueue();

// The orderly end (process.cpp): frees everything the program holds.
void ShutDownLayer();

// The predefined classes' procedures (button.cpp, message_box.cpp).
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace web
