// MessageBoxA: a modal dialog with the text and one default "OK" button. It
// runs its own message loop, so the owner keeps repainting while input to it
// is held back by disabling it.
#include "winapi/layer/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "winapi/layer/classes.h"
#include "winapi/layer/dc.h"
#include "winapi/layer/display.h"
#include "winapi/layer/gdi_objects.h"
#include "winapi/layer/geometry.h"
#include "winapi/layer/x_window.h"

namespace layer {

namespace {

constexpr DWORD BOX_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int MARGIN = 12;
constexpr int BUTTON_WIDTH = 75;
constexpr int BUTTON_HEIGHT = 23;
constexpr int MIN_CLIENT_WIDTH = 120;
// Room the window manager's title needs beyond the text itself.
constexpr int TITLE_ALLOWANCE = 150;

struct Box {
  std::vector<std::string> lines;
  int lineHeight = 0;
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

int TextWidth(const std::string& text) {
  return XTextWidth(X().font, text.c_str(), static_cast<int>(text.size()));
}

SIZE ClientSize(const Box& box, const std::string& caption) {
  int textWidth = 0;
  for (const std::string& line : box.lines) {
    textWidth = std::max(textWidth, TextWidth(line));
  }
  const int width = std::max({textWidth + 2 * MARGIN, BUTTON_WIDTH + 2 * MARGIN, MIN_CLIENT_WIDTH,
                              TextWidth(caption) + TITLE_ALLOWANCE});
  const int height =
      MARGIN + static_cast<int>(box.lines.size()) * box.lineHeight + MARGIN + BUTTON_HEIGHT + MARGIN;
  return SIZE{width, height};
}

// The outer rectangle the owner's frame has on screen, or the screen's.
RECT CentreArea(const Wnd* owner) {
  Connection& c = X();
  const RECT screen{0, 0, DisplayWidth(c.display, c.screen), DisplayHeight(c.display, c.screen)};
  if (owner == nullptr || (owner->style & WS_VISIBLE) == 0) {
    return screen;
  }
  int x = 0;
  int y = 0;
  ::Window child = 0;
  ErrorTrap trap;
  XTranslateCoordinates(c.display, owner->xres.window, c.root, 0, 0, &x, &y, &child);
  if (trap.Failed()) {
    return screen;
  }
  const FrameMetrics frame = FrameForStyle(owner->style);
  return RECT{x - frame.left, y - frame.top, x - frame.left + owner->outerWidth,
              y - frame.top + owner->outerHeight};
}

void Paint(HWND hwnd, const Box& box) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  if (hdc != nullptr) {
    SetTextColors(hdc, RGB(0, 0, 0), FACE_COLOR);
    int y = MARGIN;
    for (const std::string& line : box.lines) {
      TextOutA(hdc, MARGIN, y, line.c_str(), static_cast<int>(line.size()));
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
  switch (message) {
    case WM_CREATE:
      FindWnd(hwnd)->controlData = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
      return 0;
    case WM_PAINT:
      if (box != nullptr) {
        Paint(hwnd, *box);
        return 0;
      }
      break;
    case WM_COMMAND:
      if (box != nullptr && LOWORD(wParam) == IDOK) {
        box->done = true;
      }
      return 0;
    case WM_KEYDOWN:
      if (box != nullptr && (wParam == VK_RETURN || wParam == VK_SPACE || wParam == VK_ESCAPE)) {
        box->done = true;
      }
      return 0;
    case WM_CLOSE:
      // The window manager's close answers like OK; the box goes away when
      // its loop ends, not here.
      if (box != nullptr) {
        box->done = true;
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace layer

using namespace layer;

// Only MB_OK is offered: every other type shows the same single button.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT /*type*/) {
  Box box;
  box.lines = SplitLines(text != nullptr ? text : "");
  box.lineHeight = X().font->ascent + X().font->descent;
  const std::string title = caption != nullptr ? caption : "Error";

  Wnd* ownerWnd = FindWnd(owner);
  const HWND ownerTop = ownerWnd != nullptr ? TopLevelOf(*ownerWnd).handle : nullptr;
  const SIZE client = ClientSize(box, title);
  const FrameMetrics frame = FrameForStyle(BOX_STYLE);
  const int outerWidth = client.cx + frame.left + frame.right;
  const int outerHeight = client.cy + frame.top + frame.bottom;
  const RECT area = CentreArea(FindWnd(ownerTop));
  const int x = std::max(0, static_cast<int>(area.left + area.right - outerWidth) / 2);
  const int y = std::max(0, static_cast<int>(area.top + area.bottom - outerHeight) / 2);

  const HWND hwnd = CreateWindowExA(0, MESSAGE_BOX_CLASS, title.c_str(), BOX_STYLE, x, y, outerWidth,
                                    outerHeight, ownerTop, nullptr, nullptr, &box);
  if (hwnd == nullptr) {
    return 0;
  }
  MarkAsModalDialog(*FindWnd(hwnd));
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
    if (got == 0) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    if (got < 0) {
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
