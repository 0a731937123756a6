// A window's life in the core: made with its native window, shown and
// hidden, enabled and disabled, and freed with everything it held.
// CreateWindowExA, DestroyWindow, ShowWindow and EnableWindow are public
// (winapi/api); this is what the layers' other modules need.
#pragma once

#include "winapi/winapi.h"

namespace core {

// WM_SIZE with the client size, once, the first time a window is shown.
void SendFirstSize(HWND hwnd);
// Frees every window without a message, for the orderly end.
void FreeAllWindows();

}  // namespace core
