// The capture: the window that gets all pointer input while it holds it.
// The layer's button holds it while pressed; there is no SetCapture.
#pragma once

#include "winapi/layer/window_table.h"

namespace layer {

// Internal messages of the platform the layer uses between its own parts.
inline constexpr UINT WM_CAPTURECHANGED_INTERNAL = 0x0215;

// The live window holding the capture; null when none does.
Wnd* CaptureHolder();
// The window then gets all pointer input until ReleaseCapture; the window
// that loses the capture is told with WM_CAPTURECHANGED.
void SetCaptureWindow(HWND hwnd);
void ReleaseCaptureWindow();
// A window that is disabled or destroyed loses the capture if it or one of
// its descendants holds it.
void DropCaptureWithin(HWND hwnd);
// Forgets the holder without a message; for the end of the process.
void ResetCapture();

}  // namespace layer
