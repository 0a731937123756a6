// Window classes: the program's and the predefined ones, found by name (in
// any case) or by atom. RegisterClassA and UnregisterClassA are public
// (winapi/api), the rest is for creating windows.
#pragma once

#include <string>

#include "winapi/winapi.h"

namespace core {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  HINSTANCE instance = nullptr;
  // How many live windows are of this class; it cannot go while any is.
  int windowCount = 0;
  // The predefined classes can be neither replaced nor removed.
  bool predefined = false;
};

inline constexpr char BUTTON_CLASS[] = "button";
inline constexpr char MESSAGE_BOX_CLASS[] = "#32770";

// By name (case-insensitive) or by atom (MAKEINTATOM); the program's own
// class before a predefined one of the same name.
WindowClass* FindClass(LPCSTR nameOrAtom);
void FreeClasses();

// The predefined classes' window procedures. The controls still live in
// the layers, so whoever links the core supplies them.
struct PredefinedProcs {
  WNDPROC button = nullptr;
  WNDPROC messageBox = nullptr;
};
PredefinedProcs PredefinedClassProcs();

}  // namespace core
