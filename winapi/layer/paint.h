// Update areas, back buffers and when a window is painted.
#pragma once

#include "winapi/layer/window_table.h"

namespace layer {

// Adds area (client coordinates) to the update area of a visible window and
// of the children it covers.
void InvalidateArea(Wnd& wnd, const RECT& area, bool erase);
// Sends WM_ERASEBKGND at once for a pending erase, as showing a window does
// on the platform; the WM_PAINT that follows then has nothing to erase.
void EraseNow(Wnd& wnd);
// Makes the window show its back buffer in area.
void ShowBackBuffer(Wnd& wnd, const RECT& area);
// The X server lost part of the window: the back buffer shows there again.
void OnExpose(Wnd& wnd, const RECT& area);
// The first window, parents first, with a pending update that matches the
// message filter's window; null when none.
HWND NextWindowToPaint(HWND filter);

}  // namespace layer
