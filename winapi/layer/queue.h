// The message queue's storage: posted messages, input, the quit request,
// and the characters key presses make. The pump decides the order in which
// they are read; this only keeps them.
#pragma once

#include <optional>

#include "winapi/winapi.h"

namespace layer {

// The filter of GetMessageA and PeekMessageA, and whether a message that
// matches is taken off the queue.
struct MessageFilter {
  HWND hwnd;
  UINT min;
  UINT max;
  bool remove;
};
bool MatchesRange(UINT message, const MessageFilter& filter);

// A message the layer makes itself, stamped with the clock and the pointer
// position of the last input read.
MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Milliseconds, for the time of messages the layer makes itself.
DWORD MessageClock();

bool TakePosted(const MessageFilter& filter, MSG* msg);
// The platform hands out the quit request whatever the filter.
bool TakeQuitRequest(const MessageFilter& filter, MSG* msg);
// Input for a window that has gone or is disabled is dropped on the way.
bool TakeInput(const MessageFilter& filter, MSG* msg);

void PostToQueue(const MSG& msg);
// Input from the X server; consecutive pointer moves to one window merge.
void PostInput(const MSG& msg);
// The character a key press makes, for TranslateMessage.
void RememberKeyCharacter(const MSG& keyDown, char character);
// The character remembered for this very key press, forgotten as it is
// taken.
std::optional<char> TakeKeyCharacter(const MSG& keyDown);

// Empties the queue, the quit request and the last pointer position too.
void ClearQueue();
// A window that is destroyed takes its posted messages and input with it.
void ForgetMessagesFor(HWND hwnd);

}  // namespace layer
