// The message box's text drawn where its layout puts it, as the platform
// shows it: black, on the dialog's face colour, in the face it was laid out
// in. Both layers paint their box with it.
#pragma once

#include "winapi/core/message_box_layout.h"

namespace core {

// On a device context of the box's client area; its text colours and face
// are left set for the lines.
void PaintMessageBoxText(HDC hdc, const MessageBoxLayout& layout);

}  // namespace core
