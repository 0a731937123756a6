// Pure mappings from X keys to key messages.
#include "winapi/layer/keys.h"

#include <X11/keysym.h>

namespace layer {

// Maps X keysyms to virtual key codes and builds the lParam that goes with each key message; the
// two functions keep no state and may be called in any order.
UINT VirtualKeyFromKeysym(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) {
    // Lower-case letters fold onto the upper-case codes: XK_c gives 'A' + 2, that is 'C'.
    return static_cast<UINT>('A' + (keysym - XK_a));
  }
  if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_0 && keysym <= XK_9)) {
    // For these keysyms the keysym already equals its code.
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
      return VIRTUAL_KEY_BACK;
    case XK_Tab:
      return VIRTUAL_KEY_TAB;
    case XK_Left:
      return VIRTUAL_KEY_LEFT;
    case XK_Up:
      return VIRTUAL_KEY_UP;
    case XK_Right:
      return VIRTUAL_KEY_RIGHT;
    case XK_Down:
      return VIRTUAL_KEY_DOWN;
    default:
      return 0;
  }
}

LPARAM KeyLParam(unsigned scanCode, bool press) {
  // A press with scan code 0x1C gives 0x001C0001; only the low 8 bits of the scan code are kept.
  std::uint32_t bits = KEY_REPEAT_ONCE | ((scanCode & KEY_SCAN_CODE_MASK) << KEY_SCAN_CODE_SHIFT);
  if (!press) {
    // That same key released becomes 0xC01C0001.
    bits |= KEY_WAS_DOWN | KEY_GOING_UP;
  }
  return static_cast<LPARAM>(bits);
}

}  // namespace layer
