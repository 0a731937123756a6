// The predefined classes' window procedures, which the core's class table
// registers (the button and the message box still live in the layer), and
// the one module's handle.
#include "winapi/web/state.h"

namespace core {

PredefinedProcs PredefinedClassProcs() {
  return PredefinedProcs{.button = web::ButtonProc, .messageBox = web::MessageBoxProc};
}

}  // namespace core

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
  // One module: the program itself, with a made-up but constant handle.
  return moduleName == nullptr ? reinterpret_cast<HMODULE>(0x400000) : nullptr;
}
