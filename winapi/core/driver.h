// What a platform supplies to the core: the one header a driver implements.
// It holds only the entries the core calls today; the rest of the planned
// interface (README.md) comes as the modules that need it move in.
#pragma once

#include <cstdint>
#include <span>

#include "winapi/core/surface.h"

namespace core {

// A platform's own name for one of its native windows (an X window id, a
// page's canvas id), chosen by the driver and only passed back to it.
using NativeWindow = std::uintptr_t;

// Copies those rectangles of the surface (each within it, none empty) to the
// native window on screen, at the same place.
void Present(NativeWindow window, const Surface& surface, std::span<const RECT> rects);

}  // namespace core
