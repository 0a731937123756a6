// Pure mappings from X keys to the platform's key messages: virtual key
// codes from keysyms.
#pragma once

#include "winapi/winapi.h"

namespace layer {

// The virtual key for an X keysym; 0 for keys the subset has no code for.
UINT VirtualKeyFromKeysym(unsigned long keysym);

}  // namespace layer
