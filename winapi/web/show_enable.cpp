// ShowWindow and EnableWindow.
#include "winapi/web/page.h"
#include "winapi/web/state.h"

using namespace web;

// Returns whether the window was visible before the call, not success: hiding a shown window gives
// TRUE. Any command other than SW_HIDE counts as showing.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  const bool wasVisible = (wnd->style & WS_VISIBLE) != 0;
  const bool show = cmdShow != SW_HIDE;
  // Only a real change touches the style and the page, so showing a window that is already shown
  // queues no new paint.
  if (show != wasVisible) {
    wnd->style = show ? wnd->style | WS_VISIBLE : wnd->style & ~WS_VISIBLE;
    flinkor_window_show(PageId(hwnd), show ? 1 : 0);
    if (show) {
      // What a window shows when it appears comes from a paint through the
      // queue, never from ShowWindow itself.
      InvalidateArea(*wnd, ClientRectOf(*wnd), true);
    }
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  const bool wasDisabled = (wnd->style & WS_DISABLED) != 0;
  // The window is already in the requested state: return its old state and send no WM_ENABLE.
  if (wasDisabled == (enable == FALSE)) {
    return wasDisabled ? TRUE : FALSE;
  }
  wnd->style = enable != FALSE ? wnd->style & ~WS_DISABLED : wnd->style | WS_DISABLED;
  flinkor_window_enable(PageId(hwnd), enable != FALSE ? 1 : 0);
  // Sent after the style changed, so the procedure already sees the new state.
  SendMessageA(hwnd, WM_ENABLE, enable != FALSE ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}
