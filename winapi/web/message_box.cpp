// MessageBoxA: a modal dialog with the text and one default "OK" button,
// centred on its owner. It runs its own message loop, so the owner keeps
// repainting while input to it is held back by disabling it.
#include <algorithm>
#include <string>
#include <vector>

#include "winapi/core/device_context.h"
#include "winapi/core/draw.h"
#include "winapi/core/text.h"
#include "winapi/web/state.h"

namespace web {

namespace {

constexpr DWORD BOX_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int MARGIN = 12;
constexpr int BUTTON_WIDTH = 75;
constexpr int BUTTON_HEIGHT = 23;
constexpr int MIN_CLIENT_WIDTH = 120;
// Room the caption needs beyond its text: the close box and some air. The
// X11 layer's room for a window manager's title, so that the box's client
// area comes out the same size in both builds.
constexpr int TITLE_ALLOWANCE = 150;

struct Box {
  std::vector<std::string> lines;
  bool done = false;
};

std::vector<std::string> SplitLines(const char* text) {
  std::vector<std::string> lines(1);
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '\n') {
      lines.emplace_back();
    } else if (*p != '\r') {
      lines.back() += *p;
    }
  }
  return lines;
}

// The box's text is in the dialog face.
const core::Face& BoxFace() { return core::DialogFace(); }

int LineHeight() { return BoxFace().ascent + BoxFace().descent; }

int TextWidth(const std::string& text) {
  return core::TextExtent(BoxFace(), text.c_str(), static_cast<int>(text.size())).value_or(SIZE{0, 0}).cx;
}

SIZE ClientSize(const Box& box, const std::string& caption) {
  int textWidth = 0;
  for (const std::string& line : box.lines) {
    textWidth = std::max(textWidth, TextWidth(line));
  }
  const int width = std::max({textWidth + 2 * MARGIN, BUTTON_WIDTH + 2 * MARGIN, MIN_CLIENT_WIDTH,
                              TextWidth(caption) + TITLE_ALLOWANCE});
  const int height =
      MARGIN + static_cast<int>(box.lines.size()) * LineHeight() + MARGIN + BUTTON_HEIGHT + MARGIN;
  return SIZE{width, height};
}

void Paint(HWND hwnd, const Box& box) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  core::SetTextColors(hdc, RGB(0, 0, 0), FACE_COLOR);
  core::SetTextFace(hdc, BoxFace());
  int y = MARGIN;
  for (const std::string& line : box.lines) {
    TextOutA(hdc, MARGIN, y, line.c_str(), static_cast<int>(line.size()));
    y += LineHeight();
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
  box.lines = SplitLines(text != nullptr ? text : "");
  const std::string title = caption != nullptr ? caption : "Error";
  Wnd* ownerWnd = FindWnd(owner);
  const HWND ownerTop = ownerWnd != nullptr ? TopLevelOf(*ownerWnd).handle : nullptr;
  const SIZE client = ClientSize(box, title);
  const FrameMetrics frame = FrameForStyle(BOX_STYLE);
  const HWND hwnd = CreateWindowExA(0, MESSAGE_BOX_CLASS, title.c_str(), BOX_STYLE, CW_USEDEFAULT, 0,
                                    client.cx + frame.left + frame.right,
                                    client.cy + frame.top + frame.bottom, ownerTop, nullptr, nullptr, &box);
  if (hwnd == nullptr) {
    return 0;
  }
  CreateWindowExA(0, BUTTON_CLASS, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                  (client.cx - BUTTON_WIDTH) / 2, client.cy - MARGIN - BUTTON_HEIGHT, BUTTON_WIDTH,
                  BUTTON_HEIGHT, hwnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDOK)), nullptr,
                  nullptr);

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
