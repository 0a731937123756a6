// Holding and handing over the capture.
#include "winapi/layer/capture.h"

namespace layer {

namespace {

HWND capture = nullptr;

}  // namespace

Wnd* CaptureHolder() { return FindWnd(capture); }

void SetCaptureWindow(HWND hwnd) {
  const HWND previous = capture;
  capture = hwnd;
  if (previous != nullptr && previous != hwnd && FindWnd(previous) != nullptr) {
    SendMessageA(previous, WM_CAPTURECHANGED_INTERNAL, 0, reinterpret_cast<LPARAM>(hwnd));
  }
}

void ReleaseCaptureWindow() {
  const HWND previous = capture;
  capture = nullptr;
  if (previous != nullptr && FindWnd(previous) != nullptr) {
    SendMessageA(previous, WM_CAPTURECHANGED_INTERNAL, 0, 0);
  }
}

void DropCaptureWithin(HWND hwnd) {
  if (capture != nullptr && IsSelfOrDescendant(hwnd, capture)) {
    ReleaseCaptureWindow();
  }
}

}  // namespace layer
