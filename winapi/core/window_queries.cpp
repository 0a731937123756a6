// Asking about windows: questions answered from the window tree alone.
#include <algorithm>
#include <cstring>

#include "winapi/core/window_tree.h"

using core::FindWindowRecord;
using core::WindowRecord;

// Any handle the tree no longer holds, destroyed windows included, answers FALSE.
BOOL WINAPI IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr ? TRUE : FALSE; }

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  // Judged by EffectivelyVisible rather than by this window's WS_VISIBLE bit alone.
  return wnd != nullptr && core::EffectivelyVisible(*wnd) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  return wnd != nullptr && (wnd->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND hwnd) {
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr) {
    return nullptr;
  }
  // A child answers with its parent field, which NewRecord sets only for WS_CHILD windows.
  if ((wnd->style & WS_CHILD) != 0) {
    return wnd->parent;
  }
  // A pop-up window answers with its owner; an overlapped one with nothing.
  return (wnd->style & WS_POPUP) != 0 ? wnd->owner : nullptr;
}

BOOL WINAPI GetClientRect(HWND hwnd, RECT* rect) {
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  if (wnd == nullptr || rect == nullptr) {
    return FALSE;
  }
  *rect = core::ClientRectOf(*wnd);
  return TRUE;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR text, int maxCount) {
  const WindowRecord* wnd = FindWindowRecord(hwnd);
  // With no buffer or no room nothing is written; otherwise the buffer is emptied first, so an
  // unknown window still leaves a valid string.
  if (text == nullptr || maxCount <= 0) {
    return 0;
  }
  text[0] = '\0';
  if (wnd == nullptr) {
    return 0;
  }
  // One byte is kept for the terminator: text "Hello" with maxCount 4 copies "Hel" and returns 3.
  const int length = std::min(static_cast<int>(wnd->text.size()), maxCount - 1);
  std::memcpy(text, wnd->text.data(), static_cast<std::size_t>(length));
  text[length] = '\0';
  return length;
}
