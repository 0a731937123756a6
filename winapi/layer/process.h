// The process: its instance handle and the layer's orderly end.
#pragma once

#include "winapi/winapi.h"

namespace layer {

// Frees every window, device context, GDI object and class without sending a
// message, then closes the X connection.
void ShutDownLayer();

}  // namespace layer
