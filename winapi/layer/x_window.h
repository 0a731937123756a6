// The X side of a window: the driver's CreateNativeWindow,
// ShowNativeWindow and DestroyNativeWindow (the X window that is its client
// area, and what the window manager is told about a top-level window), and
// the back buffer's resizing.
#pragma once

#include "winapi/layer/window_table.h"

namespace layer {

// A top-level window the window manager (or another client) resized. When
// there is no memory for the new buffer (or it passes the surfaces'
// limit), the window keeps the old one and its old size, says so once on
// stderr, and returns false.
bool ResizeBackBuffer(Wnd& wnd, XWindowState& state, int width, int height);
// Marks a top-level window as a modal dialog; the owner it was created with
// is already its transient-for window.
void MarkAsModalDialog(const Wnd& wnd);

}  // namespace layer
