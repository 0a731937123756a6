// Routing of pointer and keyboard input to windows.
//
// X sends pointer events to the window that selected them, and during a
// button press to the window where the press began (its implicit grab), even
// when the pointer is far outside. The platform instead gives input to the
// window under the pointer unless a window holds the capture; so each event
// is mapped to its top-level window's client area and routed again here.
#include "winapi/layer/input.h"

#include "winapi/layer/capture.h"
#include "winapi/layer/display.h"
#include "winapi/layer/focus.h"
#include "winapi/layer/geometry.h"
#include "winapi/layer/queue.h"
#include "winapi/layer/keys.h"
#include "winapi/layer/window_table.h"

namespace layer {

namespace {

constexpr WPARAM MK_RBUTTON_FLAG = 0x0002;
constexpr WPARAM MK_SHIFT_FLAG = 0x0004;
constexpr WPARAM MK_CONTROL_FLAG = 0x0008;
constexpr WPARAM MK_MBUTTON_FLAG = 0x0010;

bool Hittable(const core::WindowRecord& wnd) {
  return (wnd.style & WS_VISIBLE) != 0 && (wnd.style & WS_DISABLED) == 0;
}

// The button and modifier flags of wParam after the event.
WPARAM KeyFlags(unsigned state, int type, unsigned button) {
  const unsigned buttonMask = button >= Button1 && button <= Button5 ? Button1Mask << (button - Button1) : 0;
  if (type == ButtonPress) {
    state |= buttonMask;
  } else if (type == ButtonRelease) {
    state &= ~buttonMask;
  }
  WPARAM flags = 0;
  flags |= (state & Button1Mask) != 0 ? MK_LBUTTON : 0;
  flags |= (state & Button2Mask) != 0 ? MK_MBUTTON_FLAG : 0;
  flags |= (state & Button3Mask) != 0 ? MK_RBUTTON_FLAG : 0;
  flags |= (state & ShiftMask) != 0 ? MK_SHIFT_FLAG : 0;
  flags |= (state & ControlMask) != 0 ? MK_CONTROL_FLAG : 0;
  return flags;
}

UINT PointerMessage(const XEvent& event) {
  switch (event.type) {
    case MotionNotify:
      return WM_MOUSEMOVE;
    case ButtonPress:
      return event.xbutton.button == Button1 ? WM_LBUTTONDOWN : 0;
    case ButtonRelease:
      return event.xbutton.button == Button1 ? WM_LBUTTONUP : 0;
    default:
      return 0;
  }
}

// The position in capture's client area of a pointer event that X reported
// on another top-level window.
bool PositionInCapture(const Wnd& captureWnd, int rootX, int rootY, POINT& local) {
  Connection& c = OpenConnection();
  int x = 0;
  int y = 0;
  ::Window child = 0;
  ErrorTrap trap;
  XTranslateCoordinates(c.display, c.root, XWindowOf(captureWnd.handle), rootX, rootY, &x, &y, &child);
  if (trap.Failed()) {
    return false;
  }
  local = POINT{x, y};
  return true;
}

}  // namespace

void RoutePointerEvent(const XEvent& event) {
  const UINT message = PointerMessage(event);
  // Button and motion events share their leading fields.
  const XButtonEvent& e = event.xbutton;
  Wnd* source = FindWndByX(e.window);
  if (message == 0 || source == nullptr) {
    return;
  }
  Wnd& top = TopLevelOf(*source);
  const POINT offset = OffsetInTopLevel(*source);
  POINT local{e.x + offset.x, e.y + offset.y};

  Wnd* target = nullptr;
  if (Wnd* captureWnd = CaptureHolder()) {
    target = captureWnd;
    if (&TopLevelOf(*captureWnd) == &top) {
      const POINT captureOffset = OffsetInTopLevel(*captureWnd);
      local = POINT{local.x - captureOffset.x, local.y - captureOffset.y};
    } else if (!PositionInCapture(*captureWnd, e.x_root, e.y_root, local)) {
      return;
    }
  } else {
    // Outside the window X chose, the pointer is over something else.
    if (!RectContains(ClientRectOf(top), local.x, local.y) || !Hittable(top)) {
      return;
    }
    // A disabled child is passed over, so its parent gets the input, as
    // on the platform.
    target = &DeepestAt(top, local, Hittable);
  }
  const unsigned state = event.type == MotionNotify ? event.xmotion.state : e.state;
  const unsigned button = event.type == MotionNotify ? 0 : e.button;
  PostInput(MSG{target->handle, message, KeyFlags(state, event.type, button), PointerLParam(local.x, local.y),
                MessageClock(), POINT{e.x_root, e.y_root}});
}

void RouteKeyEvent(XKeyEvent& event) {
  Wnd* source = FindWndByX(event.window);
  if (source == nullptr) {
    return;
  }
  // Keys go to the top-level window that has the focus; those reaching a
  // window disabled by its message box belong to the box.
  Wnd& top = KeyboardWindowFor(TopLevelOf(*source));
  if (!Hittable(top)) {
    return;
  }
  char text[8] = "";
  KeySym keysym = 0;
  const int length = XLookupString(&event, text, sizeof text, &keysym, nullptr);
  const UINT key = VirtualKeyFromKeysym(keysym);
  if (key == 0) {
    return;
  }
  const bool press = event.type == KeyPress;
  const LPARAM lParam = KeyLParam(event.keycode - X_KEYCODE_OFFSET, press);
  const MSG msg{top.handle,
                press ? static_cast<UINT>(WM_KEYDOWN) : static_cast<UINT>(WM_KEYUP),
                key,
                lParam,
                MessageClock(),
                POINT{event.x_root, event.y_root}};
  PostInput(msg);
  if (press && length == 1) {
    RememberKeyCharacter(msg, text[0]);
  }
}

}  // namespace layer
