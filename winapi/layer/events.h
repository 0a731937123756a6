// Reading the X connection and turning its events into messages.
#pragma once

namespace layer {

// Handles whatever events have arrived, without blocking.
void HandlePendingEvents();
// Blocks until the X server sends an event, then handles it.
void WaitForEvent();

}  // namespace layer
