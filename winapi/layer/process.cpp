// Process exit, the instance handle, and the layer's orderly end.
#include "winapi/layer/process.h"

#include <cstdio>
#include <cstdlib>

#include "winapi/core/orderly_end.h"
#include "winapi/core/window_life.h"
#include "winapi/layer/capture.h"
#include "winapi/layer/display.h"
#include "winapi/layer/present.h"
#include "winapi/layer/queue.h"

namespace layer {

namespace {

// Where the platform loads a program's image; any fixed non-null value does.
const auto PROGRAM_INSTANCE = reinterpret_cast<HINSTANCE>(0x00400000);

}  // namespace

// What the layer holds, module by module, and the one call that frees it.
// Windows go first: they hold X resources, device contexts and messages.
void ShutDownLayer() {
  core::FreeAllWindows();
  core::FreeCoreTables();
  ClearQueue();
  ResetCapture();
  FreePresenter();
  CloseConnection();
}

}  // namespace layer

using namespace layer;

// The platform ends the process without unwinding the caller's stack. Here
// the layer first frees its windows and closes the X connection (so what
// the server shows is consistent and leak checkers see nothing left), then
// std::exit runs the usual exit handlers: stdio is flushed, and sanitizers
// and valgrind do their end-of-process checks as after a return from main.
void WINAPI ExitProcess(UINT exitCode) {
  ShutDownLayer();
  std::exit(static_cast<int>(exitCode));
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  return moduleName == nullptr ? PROGRAM_INSTANCE : nullptr;
}
