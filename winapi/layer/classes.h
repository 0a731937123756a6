// Window classes: the application's and the layer's predefined ones.
#pragma once

#include "winapi/layer/window_state.h"

namespace layer {

// By name (case-insensitive) or by atom (MAKEINTATOM).
WindowClass* FindClass(LPCSTR nameOrAtom);
void FreeClasses();

// The layer's predefined classes.
inline constexpr char BUTTON_CLASS[] = "button";
inline constexpr char MESSAGE_BOX_CLASS[] = "#32770";
LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace layer
