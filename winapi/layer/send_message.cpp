// SendMessageA: a sent message never queues, it is a call of the window
// procedure.
#include "winapi/layer/window_table.h"

using namespace layer;

LRESULT WINAPI SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr || wnd->proc == nullptr) {
    return 0;
  }
  return wnd->proc(hwnd, message, wParam, lParam);
}
