// MessageBoxA: a modal dialog with the text and one default "OK" button. It
// runs its own message loop, so the owner keeps repainting while input to it
// is held back by disabling it.
#include "winapi/layer/message_box.h"

#include <string>
#include <vector>

#include "winapi/core/device_context.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/layer/classes.h"
#include "winapi/layer/display.h"
#include "winapi/layer/message_box_layout.h"
#include "winapi/layer/x_window.h"

namespace layer {

namespace {

// One message box from its start to its end. The window procedure sees
// lines, lineHeight and done; the rest is for MessageBoxA's steps.
struct Box {
  std::vector<std::string> lines;
  int lineHeight = 0;
  bool done = false;

  std::string title;
  // The owner's top-level window, and whether the box disabled it.
  HWND owner = nullptr;
  bool ownerDisabled = false;
  SIZE client{};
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
    core::SetTextColors(hdc, RGB(0, 0, 0), core::FACE_COLOR);
    core::SetTextFace(hdc, core::DialogFace());
    int y = BOX_MARGIN;
    for (const std::string& line : box.lines) {
      TextOutA(hdc, BOX_MARGIN, y, line.c_str(), static_cast<int>(line.size()));
      y += box.lineHeight;
    }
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
  box.lines = SplitLines(text != nullptr ? text : "");
  box.lineHeight = core::DialogFace().ascent + core::DialogFace().descent;
  box.title = caption != nullptr ? caption : "Error";
  Wnd* ownerWnd = FindWnd(owner);
  box.owner = ownerWnd != nullptr ? TopLevelOf(*ownerWnd).handle : nullptr;
}

// Sized for the text, centred on the owner (or the screen), never off the
// screen's top or left.
void InitPositions(Box& box) {
  box.client = BoxClientSize(box.lines, box.lineHeight, box.title);
  box.outer = BoxOuterRect(box.client, FindWnd(box.owner));
}

// The box, hidden, with its "OK" button.
bool CreateBoxWindow(Box& box) {
  const RECT& outer = box.outer;
  box.hwnd = CreateWindowExA(0, MESSAGE_BOX_CLASS, box.title.c_str(), BOX_STYLE, outer.left, outer.top,
                             outer.right - outer.left, outer.bottom - outer.top, box.owner, nullptr, nullptr,
                             nullptr);
  if (box.hwnd == nullptr) {
    return false;
  }
  // The box's state, where only MessageBoxA puts it.
  FindWnd(box.hwnd)->controlData = &box;
  MarkAsModalDialog(*FindWnd(box.hwnd));
  CreateWindowExA(0, BUTTON_CLASS, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                  (box.client.cx - BOX_BUTTON_WIDTH) / 2, box.client.cy - BOX_MARGIN - BOX_BUTTON_HEIGHT,
                  BOX_BUTTON_WIDTH, BOX_BUTTON_HEIGHT, box.hwnd,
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
