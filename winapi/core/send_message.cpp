// SendMessageA and DispatchMessageA: a sent or dispatched message never
// queues, it is a call of the window procedure.
#include "winapi/core/window_tree.h"

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const core::WindowRecord* wnd = core::FindWindowRecord(hwnd);
  if (wnd == nullptr || wnd->proc == nullptr) {
    return 0;
  }
  return wnd->proc(hwnd, message, wParam, lParam);
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || core::FindWindowRecord(msg->hwnd) == nullptr) {
    return 0;
  }
  return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
