// Holding and handing over the capture.
#include "winapi/layer/capture.h"

namespace layer {

namespace {

// Everything the module holds; ResetCapture empties it.
struct Capture {
  // Kept as a handle, not a record, so a destroyed holder simply stops resolving in CaptureHolder.
  HWND holder = nullptr;
};
Capture state;

}  // namespace

Wnd* CaptureHolder() { return FindWnd(state.holder); }

void SetCaptureWindow(HWND hwnd) {
  const HWND previous = state.holder;
  // The holder changes before the old one is told, so its handler already sees the new holder; a
  // window taking the capture again, or an old holder that is gone, hears nothing.
  state.holder = hwnd;
  if (previous != nullptr && previous != hwnd && FindWnd(previous) != nullptr) {
    SendMessageA(previous, WM_CAPTURECHANGED_INTERNAL, 0, reinterpret_cast<LPARAM>(hwnd));
  }
}

void ReleaseCaptureWindow() {
  const HWND previous = state.holder;
  state.holder = nullptr;
  if (previous != nullptr && FindWnd(previous) != nullptr) {
    SendMessageA(previous, WM_CAPTURECHANGED_INTERNAL, 0, 0);
  }
}

void ResetCapture() { state = Capture{}; }

void DropCaptureWithin(HWND hwnd) {
  // IsSelfOrDescendant climbs from the holder, so capture held anywhere under hwnd, or by hwnd
  // itself, is released.
  if (state.holder != nullptr && IsSelfOrDescendant(hwnd, state.holder)) {
    ReleaseCaptureWindow();
  }
}

}  // namespace layer
