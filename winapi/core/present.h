// Bringing a surface to the screen: only the boxes that can differ from
// what the screen shows, through the driver's Present.
#pragma once

#include "winapi/core/driver.h"

namespace core {

// Makes the native window show the surface everywhere in area.
void PresentChanges(NativeWindow window, Surface& surface, const RECT& area);

// The platform lost area of the native window (uncovered it, say): it shows
// the surface there again, without asking the program to paint.
void PresentExposed(NativeWindow window, Surface& surface, const RECT& area);

}  // namespace core
