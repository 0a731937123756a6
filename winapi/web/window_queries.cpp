// Showing, enabling and asking about windows.
#include <algorithm>
#include <cstring>

#include "winapi/web/page.h"
#include "winapi/web/state.h"

using namespace web;

// Returns the WS_VISIBLE bit as it stood before the call, so hiding a shown window gives TRUE.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  const bool wasVisible = (wnd->style & WS_VISIBLE) != 0;
  const bool show = cmdShow != SW_HIDE;
  // Only a real change updates the style and tells the page; on showing, the whole client area is
  // queued for an erase and paint.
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

BOOL WINAPI IsWindow(HWND hwnd) { return FindWnd(hwnd) != nullptr ? TRUE : FALSE; }

// Asks the core's EffectivelyVisible, while IsWindowEnabled below reads only this window's own
// WS_DISABLED bit.
BOOL WINAPI IsWindowVisible(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  return wnd != nullptr && EffectivelyVisible(*wnd) ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return FALSE;
  }
  const bool wasDisabled = (wnd->style & WS_DISABLED) != 0;
  // Already in the requested state: answer the old state and send no WM_ENABLE.
  if (wasDisabled == (enable == FALSE)) {
    return wasDisabled ? TRUE : FALSE;
  }
  wnd->style = enable != FALSE ? wnd->style & ~WS_DISABLED : wnd->style | WS_DISABLED;
  flinkor_window_enable(PageId(hwnd), enable != FALSE ? 1 : 0);
  // Sent after the style changed, so a procedure calling IsWindowEnabled sees the new state.
  SendMessageA(hwnd, WM_ENABLE, enable != FALSE ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  return wnd != nullptr && (wnd->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// A child answers its parent; a top-level window without WS_POPUP answers null even when it has an
// owner.
HWND WINAPI GetParent(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return nullptr;
  }
  // The platform answers with the owner for a top-level popup.
  return wnd->parent != nullptr ? wnd->parent : ((wnd->style & WS_POPUP) != 0 ? wnd->owner : nullptr);
}

BOOL WINAPI GetClientRect(HWND hwnd, RECT* rect) {
  const Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr || rect == nullptr) {
    return FALSE;
  }
  *rect = ClientRectOf(*wnd);
  return TRUE;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
  const Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr || text == nullptr || maxCount <= 0) {
    return 0;
  }
  // Copies at most maxCount - 1 bytes and always terminates: for the text "Score" with maxCount 4
  // it writes "Sco" and returns 3, the copied length rather than the full one.
  const int length = std::min(static_cast<int>(wnd->text.size()), maxCount - 1);
  std::memcpy(text, wnd->text.data(), static_cast<std::size_t>(length));
  text[length] = '\0';
  return length;
}
