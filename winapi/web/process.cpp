// The process: main() hands over to WinMain, and ExitProcess ends the
// program at once. Either way the layer first frees what it holds, then the
// page learns the exit code from the runtime and shows that the game has
// ended.
#include <cstdlib>

#include "winapi/core/orderly_end.h"
#include "winapi/core/window_life.h"
#include "winapi/web/state.h"

namespace web {

// Windows first: they name device contexts, classes and queued messages.
void ShutDownLayer() {
  core::FreeAllWindows();
  core::FreeCoreTables();
  ClearQueue();
}

}  // namespace web

[[noreturn]] void WINAPI ExitProcess(UINT exitCode) {
  web::ShutDownLayer();
  std::exit(static_cast<int>(exitCode));
}
