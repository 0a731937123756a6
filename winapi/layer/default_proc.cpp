// DefWindowProcA: the default handling of the messages the subset knows.
#include "winapi/layer/classes.h"
#include "winapi/core/device_context.h"
#include "winapi/layer/window_table.h"

using namespace layer;

namespace {

// Fills what the context may draw on (the update area during a paint) with
// the class brush; reports whether there was a brush to do it with.
LRESULT EraseBackground(HWND hwnd, HDC hdc) {
  const Wnd* wnd = FindWnd(hwnd);
  const core::DeviceContext* dc = core::FindDeviceContext(hdc);
  if (wnd == nullptr || dc == nullptr || wnd->windowClass == nullptr ||
      wnd->windowClass->background == nullptr) {
    return 0;
  }
  const RECT area = dc->clip;
  return FillRect(hdc, &area, wnd->windowClass->background) != 0 ? 1 : 0;
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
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
