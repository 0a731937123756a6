// Window classes: the application's and the layer's predefined ones.
#pragma once

#include <string>

#include "winapi/winapi.h"

namespace layer {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HBRUSH background = nullptr;
  HINSTANCE instance = nullptr;
  // How many live windows are of this class; it cannot go while any is.
  int windowCount = 0;
  // The layer's predefined classes can be neither replaced nor removed.
  bool predefined = false;
};

// By name (case-insensitive) or by atom (MAKEINTATOM).
WindowClass* FindClass(LPCSTR nameOrAtom);
void FreeClasses();

// The names of the layer's predefined classes.
inline constexpr char BUTTON_CLASS[] = "button";
inline constexpr char MESSAGE_BOX_CLASS[] = "#32770";

}  // namespace layer
