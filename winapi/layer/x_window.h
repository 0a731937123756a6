// The X side of a window: the X window that is its client area, its back
// buffer (a surface of the core's), and what the window manager is told
// about a top-level window.
#pragma once

#include "winapi/layer/window_table.h"

namespace layer {

// Makes the X window and the back buffer, a surface filled with the class
// brush.
// A top-level window at (outerX, outerY) has its frame's corner there; with
// CW_USEDEFAULT the window manager places it.
bool CreateXWindow(Wnd& wnd, int outerX, int outerY);
// Frees the back buffer; destroys the X window too when destroyX is set (X
// destroys subwindows with their parent by itself).
void FreeXResources(Wnd& wnd, bool destroyX);
// A top-level window the window manager (or another client) resized. When
// there is no memory for the new buffer (or it passes the surfaces'
// limit), the window keeps the old one and its old size, says so once on
// stderr, and returns false.
bool ResizeBackBuffer(Wnd& wnd, int width, int height);
// Marks a top-level window as a modal dialog; the owner it was created with
// is already its transient-for window.
void MarkAsModalDialog(const Wnd& wnd);

}  // namespace layer
