// ShowWindow and EnableWindow: the state changes that tell the window and
// repaint it.
#include "winapi/layer/show_enable.h"

#include "winapi/layer/capture.h"
#include "winapi/layer/display.h"
#include "winapi/layer/focus.h"
#include "winapi/layer/paint.h"
#include "winapi/layer/window_table.h"

namespace layer {

// The flag is set before WM_SIZE goes out, so a window procedure that shows the window again while
// handling it gets no second WM_SIZE; width sits in the low word of lParam, height in the high.
void SendFirstSize(HWND hwnd) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd != nullptr && !wnd->sizeSent) {
    wnd->sizeSent = true;
    SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(wnd->width, wnd->height));
  }
}

}  // namespace layer

using namespace layer;

// Every cmdShow other than SW_HIDE shows; the result is the visibility before the call, and a
// window being destroyed is never shown again.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  const bool wasVisible = (wnd->style & WS_VISIBLE) != 0;
  if (cmdShow == SW_HIDE) {
    if (wasVisible) {
      OnUnmapping(*wnd);
      wnd->style &= ~static_cast<DWORD>(WS_VISIBLE);
      // Capture held by this window or a descendant is dropped, so a hidden window keeps no
      // pointer input.
      DropCaptureWithin(hwnd);
      XUnmapWindow(OpenConnection().display, wnd->xres.window);
    }
  } else if (!wasVisible && !wnd->destroying) {
    wnd->style |= WS_VISIBLE;
    // After mapping, the whole client area is invalidated and erased at once, and only then does
    // the first WM_SIZE go out.
    XMapWindow(OpenConnection().display, wnd->xres.window);
    // Whatever the window showed before is stale: all of it is repainted.
    InvalidateArea(*wnd, ClientRectOf(*wnd), true);
    EraseNow(*wnd);
    SendFirstSize(hwnd);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  // WM_ENABLE goes out only on a real change, and the result is whether the window was disabled
  // before.
  const bool wasDisabled = (wnd->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    wnd->style &= ~static_cast<DWORD>(WS_DISABLED);
    SendMessageA(hwnd, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    wnd->style |= WS_DISABLED;
    DropCaptureWithin(hwnd);
    SendMessageA(hwnd, WM_ENABLE, FALSE, 0);
  }
  return wasDisabled ? TRUE : FALSE;
}
