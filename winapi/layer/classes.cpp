// The predefined classes' window procedures, which the core's class table
// registers: the button and the message box still live in the layer.
#include "winapi/core/window_classes.h"
#include "winapi/layer/button.h"
#include "winapi/layer/message_box.h"

namespace core {

PredefinedProcs PredefinedClassProcs() {
  return PredefinedProcs{.button = layer::ButtonProc, .messageBox = layer::MessageBoxProc};
}

}  // namespace core
