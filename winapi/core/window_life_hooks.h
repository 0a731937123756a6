// What a layer still does around a window's life while the queue, input,
// focus and painting live there: the core's CreateWindowExA, DestroyWindow,
// ShowWindow and EnableWindow call these, and whoever links the core
// supplies them. Each goes as its module moves into the core.
#pragma once

#include <memory>

#include "winapi/core/window_tree.h"

namespace core {

// A new, empty record for a window about to be made.
std::unique_ptr<WindowRecord> NewWindowRecord();
// Pointer capture held by the window or a descendant ends.
void ReleaseCaptureWithin(HWND hwnd);
// The window is about to be hidden: the keyboard moves on from it.
void OnHiding(HWND hwnd);
// The window was just shown: all of it is to be painted.
void OnShown(HWND hwnd);
// The window was just enabled or disabled, before it hears WM_ENABLE.
void OnEnabledChanged(HWND hwnd, bool enabled);
// The window is being freed: messages queued for it go.
void ForgetQueuedMessages(HWND hwnd);

}  // namespace core
