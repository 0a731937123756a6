// MessageBoxA: a modal dialog with the text and one default "OK" button. It
// runs its own message loop, so the owner keeps repainting while input to it
// is held back by disabling it.
#include "winapi/layer/message_box.h"

#include <optional>

#include "winapi/core/message_box_layout.h"
#include "winapi/core/message_box_paint.h"
#include "winapi/layer/classes.h"
#include "winapi/layer/display.h"
#include "winapi/layer/geometry.h"
#include "winapi/layer/x_window.h"

namespace layer {

namespace {

// One message box from its start to its end. The window procedure sees
// layout and done; the rest is for MessageBoxA's steps.
struct Box {
  core::MessageBoxLayout layout{};
  bool done = false;

  // The owner's top-level window, and whether the box disabled it.
  HWND owner = nullptr;
  bool ownerDisabled = false;
  RECT outer{};
  HWND hwnd = nullptr;
  // A WM_QUIT the box's loop took, handed on when the box is gone.
  bool quit = false;
  int quitCode = 0;
};

void Paint(HWND hwnd, const Box& box) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  if (hdc != nullptr) {
    core::PaintMessageBoxText(hdc, box.layout);
  }
  EndPaint(hwnd, &paint);
}

Box* BoxOf(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  return wnd != nullptr ? static_cast<Box*>(wnd->controlData) : nullptr;
}

}  // namespace

LRESULT CALLBACK MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Box* box = BoxOf(hwnd);
  // Only MessageBoxA gives a window of this class its state; any other is a
  // plain window.
  if (box == nullptr) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, *box);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        box->done = true;
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_SPACE || wParam == VK_ESCAPE) {
        box->done = true;
      }
      return 0;
    case WM_CLOSE:
      // The window manager's close answers like OK; the box goes away when
      // its loop ends, not here.
      box->done = true;
      return 0;
    case WM_DESTROY:
      // Destroyed before it was answered (with its owner, or by another X
      // client): the box's loop may be waiting for a message, and this one
      // wakes it to find the box gone.
      box->done = true;
      PostMessageA(nullptr, WM_NULL, 0, 0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace layer

using namespace layer;

namespace {

void Init(Box& box, HWND owner, LPCSTR text, LPCSTR caption) {
  box.layout = core::LayOutMessageBox(text, caption, core::DialogFace(), core::DefaultFace());
  Wnd* ownerWnd = FindWnd(owner);
  box.owner = ownerWnd != nullptr ? TopLevelOf(*ownerWnd).handle : nullptr;
}

// The outer rectangle the owner's frame has on the screen; none when it is
// hidden or its X window is gone.
std::optional<RECT> OwnerOuterRect(const Wnd* owner, const Connection& c) {
  if (owner == nullptr || (owner->style & WS_VISIBLE) == 0) {
    return std::nullopt;
  }
  int x = 0;
  int y = 0;
  ::Window child = 0;
  ErrorTrap trap;
  XTranslateCoordinates(c.display, XWindowOf(owner->handle), c.root, 0, 0, &x, &y, &child);
  if (trap.Failed()) {
    return std::nullopt;
  }
  const FrameMetrics frame = FrameForStyle(owner->style);
  return RECT{x - frame.left, y - frame.top, x - frame.left + owner->outerWidth,
              y - frame.top + owner->outerHeight};
}

// Centred on the owner (or the screen), wholly on the screen.
void InitPositions(Box& box) {
  Connection& c = OpenConnection();
  const SIZE screen{DisplayWidth(c.display, c.screen), DisplayHeight(c.display, c.screen)};
  const std::optional<RECT> owner = OwnerOuterRect(FindWnd(box.owner), c);
  box.outer = core::PlaceMessageBox(box.layout.client, owner ? &*owner : nullptr, screen);
}

// The box, hidden, with its "OK" button.
bool CreateBoxWindow(Box& box) {
  const RECT& outer = box.outer;
  box.hwnd = CreateWindowExA(0, MESSAGE_BOX_CLASS, box.layout.caption.c_str(), core::MESSAGE_BOX_STYLE,
                             outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top,
                             box.owner, nullptr, nullptr, nullptr);
  if (box.hwnd == nullptr) {
    return false;
  }
  // The box's state, where only MessageBoxA puts it.
  FindWnd(box.hwnd)->controlData = &box;
  MarkAsModalDialog(*FindWnd(box.hwnd));
  const RECT& button = box.layout.button;
  CreateWindowExA(0, BUTTON_CLASS, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, button.left,
                  button.top, button.right - button.left, button.bottom - button.top, box.hwnd,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDOK)), nullptr, nullptr);
  return true;
}

// Disables the owner, shows the box and dispatches every message until the
// box is answered, closed or destroyed, or WM_QUIT arrives.
int Loop(Box& box) {
  box.ownerDisabled = box.owner != nullptr && IsWindowEnabled(box.owner);
  if (box.ownerDisabled) {
    EnableWindow(box.owner, FALSE);
  }
  ShowWindow(box.hwnd, SW_SHOW);
  MSG msg;
  while (!box.done && IsWindow(box.hwnd)) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      box.quit = true;
      box.quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (got < 0) {
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return IDOK;
}

void Shutdown(const Box& box) {
  // The owner is enabled before the box goes, so that it gets the focus back.
  if (box.ownerDisabled) {
    EnableWindow(box.owner, TRUE);
  }
  if (Wnd* wnd = FindWnd(box.hwnd)) {
    wnd->controlData = nullptr;
    DestroyWindow(box.hwnd);
  }
  if (box.quit) {
    PostQuitMessage(box.quitCode);
  }
}

}  // namespace

// Only MB_OK is offered: every other type shows the same single button.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT /*type*/) {
  Box box;
  Init(box, owner, text, caption);
  InitPositions(box);
  int result = 0;
  if (CreateBoxWindow(box)) {
    result = Loop(box);
  }
  Shutdown(box);
  return result;
}
