// Pure mappings from X keys to the platform's key messages: virtual key
// codes from keysyms, and the lParam of WM_KEYDOWN and WM_KEYUP.
#pragma once

#include <cstdint>

#include "winapi/winapi.h"

namespace layer {

// Virtual keys the layer reports beyond those the subset names.
inline constexpr UINT VIRTUAL_KEY_BACK = 0x08;
inline constexpr UINT VIRTUAL_KEY_TAB = 0x09;
inline constexpr UINT VIRTUAL_KEY_LEFT = 0x25;
inline constexpr UINT VIRTUAL_KEY_UP = 0x26;
inline constexpr UINT VIRTUAL_KEY_RIGHT = 0x27;
inline constexpr UINT VIRTUAL_KEY_DOWN = 0x28;

// The virtual key for an X keysym; 0 for keys the subset has no code for.
UINT VirtualKeyFromKeysym(unsigned long keysym);

// The parts of a key message's lParam: the repeat count in the low word,
// the scan code in bits 16 to 23, whether the key was down before in bit
// 30 and whether it is going up in bit 31.
inline constexpr std::uint32_t KEY_REPEAT_ONCE = 1;
inline constexpr unsigned KEY_SCAN_CODE_SHIFT = 16;
inline constexpr std::uint32_t KEY_SCAN_CODE_MASK = 0xFF;
inline constexpr std::uint32_t KEY_WAS_DOWN = 1u << 30;
inline constexpr std::uint32_t KEY_GOING_UP = 1u << 31;
// X's key codes are the scan code plus this.
inline constexpr unsigned X_KEYCODE_OFFSET = 8;

// One press or release, not repeated: a release was down before.
LPARAM KeyLParam(unsigned scanCode, bool press);

}  // namespace layer
