// Where pointer and keyboard input goes: the window under the pointer, the
// window holding the capture, the focused top-level window.
#pragma once

#include "winapi/layer/window_state.h"

namespace layer {

// Internal messages of the platform the layer uses between its own parts.
inline constexpr UINT WM_CAPTURECHANGED_INTERNAL = 0x0215;

HWND CaptureWindow();
// The window then gets all pointer input until ReleaseCapture; the window
// that loses the capture is told with WM_CAPTURECHANGED.
void SetCaptureWindow(HWND hwnd);
void ReleaseCaptureWindow();
// A window that is disabled or destroyed loses the capture if it or one of
// its descendants holds it.
void DropCaptureWithin(HWND hwnd);

// Turns X input events into queued input messages.
void RoutePointerEvent(const XEvent& event);
void RouteKeyEvent(XKeyEvent& event);

}  // namespace layer
