// The tests' X connection: real input through XTest, and what another
// program may ask of the window manager (moves, resizes, closing).
#include "x_session.h"

#include <X11/extensions/XTest.h>

void XSession::MovePointer(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

void XSession::Click(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

void XSession::PressKey(const char* keysymName) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

bool XSession::MoveWindowTo(Window window, int x, int y, Deadline deadline) {
  Watch(window);
  int requestX = x;
  int requestY = y;
  // A window manager may place the frame, not the window, at the requested
  // point; the second request makes up for the offset the first one showed.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::optional<Rect> before = Placement(window);
    if (!before) {
      return false;
    }
    if (before->x == x && before->y == y) {
      return true;
    }
    XMoveWindow(display_, window, requestX, requestY);
    const bool moved = WaitUntil(
        [&] {
          const std::optional<Rect> now = Placement(window);
          return !now || now->x != before->x || now->y != before->y;
        },
        deadline);
    const std::optional<Rect> after = Placement(window);
    if (!moved || !after) {
      return false;
    }
    requestX += x - after->x;
    requestY += y - after->y;
  }
  const std::optional<Rect> last = Placement(window);
  return last && last->x == x && last->y == y;
}

void XSession::RequestResize(Window window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

void XSession::RequestClose(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.format = 32;
  if (Supports("_NET_CLOSE_WINDOW")) {
    // Through the window manager, as its close button does.
    event.xclient.window = window;
    event.xclient.message_type = Intern("_NET_CLOSE_WINDOW");
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;  // From a pager: the user's own request.
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  } else {
    // What a window manager without that hint (twm's f.delete) or the user's
    // own tool sends the client.
    event.xclient.window = window;
    event.xclient.message_type = Intern("WM_PROTOCOLS");
    event.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
  }
  XSync(display_, False);
}
