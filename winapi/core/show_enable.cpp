// ShowWindow and EnableWindow: the state changes that tell the window, the
// platform and the modules around them.
#include "winapi/core/driver.h"
#include "winapi/core/window_life.h"
#include "winapi/core/window_life_hooks.h"
#include "winapi/core/window_tree.h"

namespace core {

void SendFirstSize(HWND hwnd) {
  WindowRecord* wnd = FindWindowRecord(hwnd);
  // The flag is set before sending, so a window procedure that shows the window again from WM_SIZE
  // cannot get a second one.
  if (wnd != nullptr && !wnd->sizeSent) {
    wnd->sizeSent = true;
    SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(wnd->width, wnd->height));
  }
}

}  // namespace core

using namespace core;

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
  WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  // The answer is the old visibility, not success: showing a hidden window returns FALSE.
  const bool wasVisible = (wnd->style & WS_VISIBLE) != 0;
  if (cmdShow == SW_HIDE) {
    if (wasVisible) {
      // Called while WS_VISIBLE is still set, before capture is released and the native window
      // hides.
      OnHiding(hwnd);
      wnd->style &= ~static_cast<DWORD>(WS_VISIBLE);
      ReleaseCaptureWithin(hwnd);
      ShowNativeWindow(wnd->native, false);
    }
  } else if (!wasVisible && !wnd->destroying) {
    wnd->style |= WS_VISIBLE;
    ShowNativeWindow(wnd->native, true);
    OnShown(hwnd);
    SendFirstSize(hwnd);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  // Like ShowWindow, the answer is the old state: TRUE when the window was disabled before the
  // call.
  const bool wasDisabled = (wnd->style & WS_DISABLED) != 0;
  if (enable != FALSE && wasDisabled) {
    wnd->style &= ~static_cast<DWORD>(WS_DISABLED);
    OnEnabledChanged(hwnd, true);
    SendMessageA(hwnd, WM_ENABLE, TRUE, 0);
  } else if (enable == FALSE && !wasDisabled) {
    wnd->style |= WS_DISABLED;
    ReleaseCaptureWithin(hwnd);
    OnEnabledChanged(hwnd, false);
    SendMessageA(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}
