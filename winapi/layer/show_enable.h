// Showing and enabling windows: ShowWindow and EnableWindow are public;
// creation also needs the first WM_SIZE on its own.
#pragma once

#include "winapi/winapi.h"

namespace layer {

// Sends the window's first WM_SIZE unless it had it already.
void SendFirstSize(HWND hwnd);

}  // namespace layer
