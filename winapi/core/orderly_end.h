// The orderly end's part in the core: once a layer has freed its windows,
// everything else the core holds goes in one call.
#pragma once

namespace core {

// Device contexts, regions and stock brushes, classes.
void FreeCoreTables();

}  // namespace core
