// Reading the X connection and turning its events into messages.
#pragma once

namespace layer {

// Handles whatever events have arrived, without blocking.
void HandlePendingEvents();
// Handles the events Xlib has read already: no system call.
void HandleQueuedEvents();
// Sends what was drawn, blocks until the X server sends an event, then
// handles it.
void WaitForEvent();

}  // namespace layer
