// Where pointer and keyboard input goes: the window under the pointer, the
// window holding the capture, the focused top-level window.
#pragma once

#include "winapi/layer/x11.h"

namespace layer {

// Turns X input events into queued input messages.
void RoutePointerEvent(const XEvent& event);
void RouteKeyEvent(XKeyEvent& event);

}  // namespace layer
