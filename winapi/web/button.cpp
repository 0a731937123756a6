// The predefined "button" class: a push button with a raised 3D face that
// looks pressed while the left button is held on it, and tells its parent
// with WM_COMMAND / BN_CLICKED when released on it. The page keeps the
// pointer on the button between press and release.
#include "winapi/core/device_context.h"
#include "winapi/core/draw.h"
#include "winapi/web/state.h"

namespace web {

namespace {

constexpr int TRACKING = 1;
constexpr int PRESSED = 2;
constexpr DWORD BUTTON_TYPE_MASK = 0x0000000F;

constexpr COLORREF HIGHLIGHT = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF LIGHT = RGB(0xDF, 0xDF, 0xDF);
constexpr COLORREF SHADOW = RGB(0x80, 0x80, 0x80);
constexpr COLORREF DARK_SHADOW = RGB(0x00, 0x00, 0x00);

// One ring of a 3D edge: topLeft along the top and left, bottomRight along
// the bottom and right.
void DrawRing(HDC hdc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  if (RectIsEmpty(r)) {
    return;
  }
  core::PaintSolid(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  core::PaintSolid(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  core::PaintSolid(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  core::PaintSolid(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT Inset(const RECT& r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void DrawButton(HDC hdc, const Wnd& wnd) {
  const bool pressed = (wnd.controlState & PRESSED) != 0;
  RECT face = ClientRectOf(wnd);
  core::PaintSolid(hdc, face, FACE_COLOR);

  SIZE extent{0, 0};
  const int length = static_cast<int>(wnd.text.size());
  GetTextExtentPoint32A(hdc, wnd.text.c_str(), length, &extent);
  const int shift = pressed ? 1 : 0;
  core::SetTextColors(hdc, EffectivelyEnabled(wnd) ? DARK_SHADOW : SHADOW, FACE_COLOR);
  TextOutA(hdc, (wnd.width - extent.cx) / 2 + shift, (wnd.height - extent.cy) / 2 + shift, wnd.text.c_str(),
           length);

  if ((wnd.style & BUTTON_TYPE_MASK) == BS_DEFPUSHBUTTON) {
    DrawRing(hdc, face, DARK_SHADOW, DARK_SHADOW);
    face = Inset(face, 1);
  }
  if (pressed) {
    DrawRing(hdc, face, DARK_SHADOW, HIGHLIGHT);
    DrawRing(hdc, Inset(face, 1), SHADOW, LIGHT);
  } else {
    DrawRing(hdc, face, HIGHLIGHT, DARK_SHADOW);
    DrawRing(hdc, Inset(face, 1), LIGHT, SHADOW);
  }
}

void SetState(Wnd& wnd, int state) {
  if (wnd.controlState != state) {
    wnd.controlState = state;
    InvalidateRect(wnd.handle, nullptr, FALSE);
  }
}

void NotifyClicked(const Wnd& wnd) {
  if (wnd.parent != nullptr) {
    const auto id = static_cast<WORD>(reinterpret_cast<UINT_PTR>(wnd.menu));
    SendMessageA(wnd.parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(wnd.handle));
  }
}

// While the pointer is held, positions left of or above the button arrive
// as wrapped 16-bit words.
bool Inside(const Wnd& wnd, LPARAM lParam) {
  return RectContains(ClientRectOf(wnd), static_cast<short>(LOWORD(lParam)),
                      static_cast<short>(HIWORD(lParam)));
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return 0;
  }
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      DrawButton(BeginPaint(hwnd, &paint), *wnd);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT draws every pixel
    case WM_LBUTTONDOWN:
      SetState(*wnd, TRACKING | PRESSED);
      return 0;
    case WM_MOUSEMOVE:
      if ((wnd->controlState & TRACKING) != 0) {
        SetState(*wnd, TRACKING | (Inside(*wnd, lParam) ? PRESSED : 0));
      }
      return 0;
    case WM_LBUTTONUP:
      if ((wnd->controlState & TRACKING) != 0) {
        const bool clicked = Inside(*wnd, lParam);
        SetState(*wnd, 0);
        if (clicked) {
          NotifyClicked(*wnd);
        }
      }
      return 0;
    case BM_CLICK:
      NotifyClicked(*wnd);
      return 0;
    case WM_ENABLE:
      SetState(*wnd, 0);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace web
