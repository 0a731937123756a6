// The window lifecycle: CreateWindowExA and DestroyWindow are public; this
// is the part the layer's own teardown uses.
#pragma once

#include "winapi/winapi.h"

namespace layer {

// Frees the window and its children without a message; destroyX only for
// the topmost window of a subtree, since X destroys subwindows with it.
void FreeWindow(HWND hwnd, bool destroyX);
// Every window, with its device contexts, messages and X resources.
void FreeAllWindows();

}  // namespace layer
