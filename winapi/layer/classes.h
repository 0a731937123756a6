// Window classes are the core's; the layer names them as before and
// supplies the predefined classes' procedures (classes.cpp).
#pragma once

#include "winapi/core/window_classes.h"

namespace layer {

using core::BUTTON_CLASS;
using core::FindClass;
using core::MESSAGE_BOX_CLASS;
using core::WindowClass;

}  // namespace layer
