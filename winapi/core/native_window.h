// The token by which the core names a platform's native window.
#pragma once

#include <cstdint>

namespace core {

// A platform's own name for one of its native windows (an X window id, a
// page's canvas id), chosen by the driver and only passed back to it.
using NativeWindow = std::uintptr_t;

}  // namespace core
