// MessageBoxA: a modal dialog with the text and one default "OK" button,
// laid out and placed by the core. It runs its own message loop, so the
// owner keeps repainting while input to it is held back by disabling it.
#include <optional>

#include "winapi/core/device_context.h"
#include "winapi/core/draw.h"
#include "winapi/core/message_box_layout.h"
#include "winapi/core/message_box_paint.h"
#include "winapi/web/page.h"
#include "winapi/web/state.h"

namespace web {

namespace {

struct Box {
  core::MessageBoxLayout layout{};
  bool done = false;
};

// The owner's frame where the page shows it now; none when it is hidden.
std::optional<RECT> OwnerOuterRect(const Wnd* owner) {
  if (owner == nullptr || (owner->style & WS_VISIBLE) == 0) {
    return std::nullopt;
  }
  const FrameMetrics frame = FrameForStyle(owner->style);
  const int left = flinkor_frame_left(PageId(owner->handle));
  const int top = flinkor_frame_top(PageId(owner->handle));
  return RECT{left, top, left + frame.left + owner->width + frame.right,
              top + frame.top + owner->height + frame.bottom};
}

void Paint(HWND hwnd, const Box& box) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  core::PaintMessageBoxText(hdc, box.layout);
  EndPaint(hwnd, &paint);
}

Box* BoxOf(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  return wnd != nullptr ? static_cast<Box*>(wnd->controlData) : nullptr;
}

}  // namespace

LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Box* box = BoxOf(hwnd);
  switch (message) {
    case WM_CREATE:
      FindWnd(hwnd)->controlData = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
      return 0;
    case WM_ERASEBKGND: {
      const core::DeviceContext* dc = core::FindDeviceContext(reinterpret_cast<HDC>(wParam));
      if (dc != nullptr) {
        core::PaintSolid(reinterpret_cast<HDC>(wParam), dc->clip, FACE_COLOR);
      }
      return 1;
    }
    case WM_PAINT:
      if (box != nullptr) {
        Paint(hwnd, *box);
        return 0;
      }
      break;
    case WM_COMMAND:
    case WM_CLOSE:
      // OK and the close box answer alike; the box goes when its loop ends.
      if (box != nullptr && (message == WM_CLOSE || LOWORD(wParam) == IDOK)) {
        box->done = true;
      }
      return 0;
    case WM_KEYDOWN:
      if (box != nullptr && (wParam == VK_RETURN || wParam == VK_SPACE || wParam == VK_ESCAPE)) {
        box->done = true;
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace web

using namespace web;

// Only MB_OK is offered: every other type shows the same single button.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT /*type*/) {
  Box box;
  box.layout = core::LayOutMessageBox(text, caption, core::DialogFace(), core::DefaultFace());
  Wnd* ownerWnd = FindWnd(owner);
  const HWND ownerTop = ownerWnd != nullptr ? TopLevelOf(*ownerWnd).handle : nullptr;
  const std::optional<RECT> ownerRect = OwnerOuterRect(FindWnd(ownerTop));
  const RECT outer = core::PlaceMessageBox(box.layout.client, ownerRect ? &*ownerRect : nullptr,
                                           SIZE{flinkor_desktop_width(), flinkor_desktop_height()});
  const HWND hwnd = CreateWindowExA(0, MESSAGE_BOX_CLASS, box.layout.caption.c_str(), core::MESSAGE_BOX_STYLE,
                                    outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                                    ownerTop, nullptr, nullptr, &box);
  if (hwnd == nullptr) {
    return 0;
  }
  const RECT& button = box.layout.button;
  CreateWindowExA(0, BUTTON_CLASS, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, button.left,
                  button.top, button.right - button.left, button.bottom - button.top, hwnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDOK)), nullptr, nullptr);

  const bool disableOwner = ownerTop != nullptr && IsWindowEnabled(ownerTop);
  if (disableOwner) {
    EnableWindow(ownerTop, FALSE);
  }
  ShowWindow(hwnd, SW_SHOW);

  bool quit = false;
  int quitCode = 0;
  MSG msg;
  while (!box.done && IsWindow(hwnd)) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  // The owner is enabled before the box goes, so that it gets the focus back.
  if (disableOwner) {
    EnableWindow(ownerTop, TRUE);
  }
  if (Wnd* wnd = FindWnd(hwnd)) {
    wnd->controlData = nullptr;
    DestroyWindow(hwnd);
  }
  if (quit) {
    PostQuitMessage(quitCode);
  }
  return IDOK;
}
