// Pure mappings from styles and keys to X and window manager terms.
#include "winapi/layer/wm_hints.h"

#include <X11/keysym.h>

namespace layer {

MotifHints MotifHintsForStyle(DWORD style) {
  MotifHints hints{MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS, MWM_FUNC_MOVE, 0, 0, 0};
  if ((style & WS_CAPTION) == WS_CAPTION) {
    hints.decorations |= MWM_DECOR_BORDER | MWM_DECOR_TITLE;
    if ((style & WS_SYSMENU) != 0) {
      hints.functions |= MWM_FUNC_CLOSE;
      hints.decorations |= MWM_DECOR_MENU;
      // The platform shows the minimise and maximise boxes only together
      // with the system menu.
      if ((style & WS_MINIMIZEBOX) != 0) {
        hints.functions |= MWM_FUNC_MINIMIZE;
        hints.decorations |= MWM_DECOR_MINIMIZE;
      }
      if ((style & WS_MAXIMIZEBOX) != 0) {
        hints.functions |= MWM_FUNC_MAXIMIZE;
        hints.decorations |= MWM_DECOR_MAXIMIZE;
      }
    }
  } else if ((style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0) {
    hints.decorations |= MWM_DECOR_BORDER;
  }
  if (StyleIsResizable(style)) {
    hints.functions |= MWM_FUNC_RESIZE;
    hints.decorations |= MWM_DECOR_RESIZEH;
  }
  return hints;
}

bool StyleIsResizable(DWORD style) { return (style & WS_THICKFRAME) != 0; }

UINT VirtualKeyFromKeysym(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) {
    return static_cast<UINT>('A' + (keysym - XK_a));
  }
  if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_0 && keysym <= XK_9)) {
    return static_cast<UINT>(keysym);
  }
  switch (keysym) {
    case XK_Return:
    case XK_KP_Enter:
      return VK_RETURN;
    case XK_Escape:
      return VK_ESCAPE;
    case XK_space:
      return VK_SPACE;
    case XK_BackSpace:
      return 0x08;
    case XK_Tab:
      return 0x09;
    case XK_Left:
      return 0x25;
    case XK_Up:
      return 0x26;
    case XK_Right:
      return 0x27;
    case XK_Down:
      return 0x28;
    default:
      return 0;
  }
}

}  // namespace layer
