// The predefined "button" class: a push button with a raised 3D face that
// looks pressed while the left button is held on it, and tells its parent
// with WM_COMMAND / BN_CLICKED when released on it.
#include "winapi/layer/button.h"

#include <string>

#include "winapi/core/device_context.h"
#include "winapi/core/draw.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/layer/geometry.h"
#include "winapi/layer/capture.h"

namespace layer {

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
  const bool isDefault = (wnd.style & BUTTON_TYPE_MASK) == BS_DEFPUSHBUTTON;
  RECT face = ClientRectOf(wnd);
  core::PaintSolid(hdc, face, core::FACE_COLOR);

  SIZE extent{0, 0};
  const int length = static_cast<int>(wnd.text.size());
  GetTextExtentPoint32A(hdc, wnd.text.c_str(), length, &extent);
  const int shift = pressed ? 1 : 0;
  const bool enabled = (wnd.style & WS_DISABLED) == 0;
  core::SetTextColors(hdc, enabled ? DARK_SHADOW : SHADOW, core::FACE_COLOR);
  TextOutA(hdc, (wnd.width - extent.cx) / 2 + shift, (wnd.height - extent.cy) / 2 + shift, wnd.text.c_str(),
           length);

  if (isDefault) {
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

// The face as DrawButton would draw it now.
DrawnFace FaceOf(const Wnd& wnd) {
  DrawnFace face;
  face.valid = true;
  face.state = wnd.controlState;
  face.style = wnd.style & (WS_DISABLED | BUTTON_TYPE_MASK);
  face.text = wnd.text;
  face.width = wnd.width;
  face.height = wnd.height;
  face.generation = wnd.surface.drawCount;
  return face;
}

bool SameFace(const DrawnFace& a, const DrawnFace& b) {
  return a.valid && b.valid && a.state == b.state && a.style == b.style && a.text == b.text &&
         a.width == b.width && a.height == b.height && a.generation == b.generation;
}

// The parent's every repaint repaints the button too; when its face is in
// the back buffer already, untouched since it was drawn, nothing is drawn
// again (EndPaint still shows it).
void Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC hdc = BeginPaint(hwnd, &paint);
  Wnd* wnd = FindWnd(hwnd);
  XWindowState* state = FindXState(hwnd);
  if (wnd != nullptr && state != nullptr && hdc != nullptr && !SameFace(state->drawnFace, FaceOf(*wnd))) {
    DrawButton(hdc, *wnd);
    // A paint of a part leaves the rest of an older face.
    const RECT whole = ClientRectOf(*wnd);
    const bool all = RectsEqual(IntersectRects(paint.rcPaint, whole), whole);
    state->drawnFace = all ? FaceOf(*wnd) : DrawnFace{};
  }
  EndPaint(hwnd, &paint);
}

void SetState(Wnd& wnd, int state) {
  if (wnd.controlState != state) {
    wnd.controlState = state;
    InvalidateRect(wnd.handle, nullptr, FALSE);
  }
}

void NotifyClicked(HWND hwnd) {
  const Wnd* wnd = FindWnd(hwnd);
  if (wnd != nullptr && wnd->parent != nullptr) {
    const auto id = static_cast<WORD>(reinterpret_cast<UINT_PTR>(wnd->menu));
    SendMessageA(wnd->parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
  }
}

// Pointer positions arrive as 16-bit words; with the capture they may be
// left of or above the button.
bool Inside(const Wnd& wnd, LPARAM lParam) {
  const int x = static_cast<short>(LOWORD(lParam));
  const int y = static_cast<short>(HIWORD(lParam));
  return RectContains(ClientRectOf(wnd), x, y);
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Wnd* wnd = FindWnd(hwnd);
  if (wnd == nullptr) {
    return 0;
  }
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // WM_PAINT draws every pixel.
      return 1;
    case WM_LBUTTONDOWN:
      SetState(*wnd, TRACKING | PRESSED);
      SetCaptureWindow(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if ((wnd->controlState & TRACKING) != 0) {
        SetState(*wnd, TRACKING | (Inside(*wnd, lParam) ? PRESSED : 0));
      }
      return 0;
    case WM_LBUTTONUP: {
      if ((wnd->controlState & TRACKING) == 0) {
        return 0;
      }
      const bool clicked = Inside(*wnd, lParam);
      SetState(*wnd, 0);
      ReleaseCaptureWindow();
      if (clicked) {
        NotifyClicked(hwnd);
      }
      return 0;
    }
    case WM_CAPTURECHANGED_INTERNAL:
      SetState(*wnd, 0);
      return 0;
    case BM_CLICK:
      NotifyClicked(hwnd);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

}  // namespace layer
