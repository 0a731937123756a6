// What the core holds besides windows, freed in the order that leaves no
// table naming another's object: device contexts name regions and windows,
// classes name brushes.
#include "winapi/core/orderly_end.h"

#include "winapi/core/device_context.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/core/window_classes.h"

namespace core {

void FreeCoreTables() {
  FreeAllDeviceContexts();
  FreeGdiObjects();
  FreeClasses();
}

}  // namespace core
