// The predefined "button" class's window procedure.
#pragma once

#include "winapi/winapi.h"

namespace layer {

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace layer
