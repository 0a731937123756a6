// The one cursor every window shows: the arrow.
#pragma once

#include "winapi/layer/x11.h"

namespace layer {

Cursor CreateArrowCursor(Display* display);

}  // namespace layer
