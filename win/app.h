// The front end's program-wide values and the main window's procedure.
#pragma once

#include "winapi/winapi.h"

// The instance handle WinMain received; the close button is created with it.
extern HINSTANCE appInstance;
// "Flinkor": the window class name and the window title.
extern const char* appTitle;

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
