// DefWindowProcA: the default handling of the messages the subset knows.
#include "winapi/core/device_context.h"
#include "winapi/web/state.h"

using namespace web;

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND: {
      // The class brush over what the context may draw on (during a paint,
      // the update area); 0 when there is no brush to do it with.
      const Wnd* wnd = FindWnd(hwnd);
      const core::DeviceContext* dc = core::FindDeviceContext(reinterpret_cast<HDC>(wParam));
      if (wnd == nullptr || dc == nullptr || wnd->windowClass->background == nullptr) {
        return 0;
      }
      const RECT area = dc->clip;
      return FillRect(reinterpret_cast<HDC>(wParam), &area, wnd->windowClass->background) != 0 ? 1 : 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (BeginPaint(hwnd, &paint) != nullptr) {
        EndPaint(hwnd, &paint);
      }
      return 0;
    }
    default:
      return 0;
  }
}
