// The message queue: posted messages, input, the quit request.
#pragma once

#include "winapi/winapi.h"

namespace layer {

// Input from the X server; consecutive pointer moves to one window merge.
void PostInput(const MSG& msg);
// The character a key press makes, for TranslateMessage.
void RememberKeyCharacter(const MSG& keyDown, char character);
void ClearQueues();
// A window that is destroyed takes its posted messages and input with it.
void ForgetMessagesFor(HWND hwnd);
// Milliseconds, for the time of messages the layer makes itself.
DWORD MessageClock();

}  // namespace layer
