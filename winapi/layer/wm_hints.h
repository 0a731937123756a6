// Pure mappings to what the window manager understands: the Motif hints and
// whether a window may be resized (from its style), and the program's class.
#pragma once

#include <string>
#include <string_view>

#include "winapi/winapi.h"

namespace layer {

// The _MOTIF_WM_HINTS property: five 32-bit items.
struct MotifHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long inputMode;
  unsigned long status;
};

inline constexpr unsigned long MWM_HINTS_FUNCTIONS = 1;
inline constexpr unsigned long MWM_HINTS_DECORATIONS = 2;
inline constexpr unsigned long MWM_FUNC_RESIZE = 2;
inline constexpr unsigned long MWM_FUNC_MOVE = 4;
inline constexpr unsigned long MWM_FUNC_MINIMIZE = 8;
inline constexpr unsigned long MWM_FUNC_MAXIMIZE = 16;
inline constexpr unsigned long MWM_FUNC_CLOSE = 32;
inline constexpr unsigned long MWM_DECOR_BORDER = 2;
inline constexpr unsigned long MWM_DECOR_RESIZEH = 4;
inline constexpr unsigned long MWM_DECOR_TITLE = 8;
inline constexpr unsigned long MWM_DECOR_MENU = 16;
inline constexpr unsigned long MWM_DECOR_MINIMIZE = 32;
inline constexpr unsigned long MWM_DECOR_MAXIMIZE = 64;

// What the window manager may offer for a top-level window of this style:
// only the frame parts and actions the platform would show for it.
MotifHints MotifHintsForStyle(DWORD style);

// Only a sizing frame lets the user resize; otherwise min = max size.
bool StyleIsResizable(DWORD style);

// The class half of WM_CLASS for a program: its name with the first letter
// in upper case ("flinkor" gives "Flinkor"), the form desktops expect and
// match with a desktop entry's StartupWMClass.
std::string ApplicationClass(std::string_view programName);

}  // namespace layer
