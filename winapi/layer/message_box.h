// The message box class's window procedure; MessageBoxA itself is public.
#pragma once

#include "winapi/winapi.h"

namespace layer {

LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace layer
