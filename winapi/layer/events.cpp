// Reading the X connection: each event type has a small handler.
#include "winapi/layer/events.h"

#include <vector>

#include "winapi/layer/display.h"
#include "winapi/layer/focus.h"
#include "winapi/layer/geometry.h"
#include "winapi/layer/input.h"
#include "winapi/layer/paint.h"
#include "winapi/layer/window_table.h"
#include "winapi/layer/x_window.h"

namespace layer {

namespace {

void OnExposeEvent(const XExposeEvent& event) {
  if (Wnd* wnd = FindWndByX(event.window)) {
    OnExpose(*wnd, RECT{event.x, event.y, event.x + event.width, event.y + event.height});
  }
}

// The window manager's close button, menu entry or key; or its offer of the
// keyboard focus.
void OnClientMessage(const XClientMessageEvent& event) {
  const Connection& c = OpenConnection();
  Wnd* wnd = FindWndByX(event.window);
  if (wnd == nullptr || event.message_type != c.atoms.wmProtocols || event.format != 32) {
    return;
  }
  if (static_cast<Atom>(event.data.l[0]) == c.atoms.wmTakeFocus) {
    OnTakeFocus(*wnd, static_cast<Time>(event.data.l[1]));
    return;
  }
  if (static_cast<Atom>(event.data.l[0]) != c.atoms.wmDeleteWindow) {
    return;
  }
  // A disabled window, say one whose message box is open, cannot be closed.
  if (EffectivelyEnabled(*wnd)) {
    PostMessageA(wnd->handle, WM_CLOSE, 0, 0);
  }
}

// Only a window with a sizing frame changes size; the rest keep theirs by
// their size hints. Each size makes a new back buffer and a repaint of all
// of it, so a window resized again and again (by another client, or a
// flood of requests) takes only the last size it was given, once the events
// read so far are handled. Looking ahead in the queue for later sizes
// instead costs a pass over the whole queue for each one.
void OnConfigure(const XConfigureEvent& event) {
  Wnd* wnd = FindWndByX(event.window);
  XWindowState* state = wnd != nullptr ? FindXState(wnd->handle) : nullptr;
  if (state == nullptr || event.send_event || wnd->parent != nullptr) {
    return;
  }
  state->reportedSize = SIZE{event.width, event.height};
}

void ApplyReportedSize(Wnd& wnd, XWindowState& state) {
  const SIZE size = *state.reportedSize;
  state.reportedSize.reset();
  if (static_cast<unsigned>(size.cx) == XExtent(wnd.width) &&
      static_cast<unsigned>(size.cy) == XExtent(wnd.height)) {
    return;
  }
  if (size.cx == state.refusedWidth && size.cy == state.refusedHeight) {
    return;
  }
  const HWND hwnd = wnd.handle;
  if (!ResizeBackBuffer(wnd, state, size.cx, size.cy)) {
    return;
  }
  InvalidateArea(wnd, ClientRectOf(wnd), true);
  SendMessageA(hwnd, WM_SIZE, 0, MAKELPARAM(size.cx, size.cy));
}

void ApplyReportedSizes() {
  // WM_SIZE may destroy windows, so the list is copied and each looked up
  // again.
  for (HWND hwnd : std::vector<HWND>(TopLevelWindows())) {
    Wnd* wnd = FindWnd(hwnd);
    XWindowState* state = FindXState(hwnd);
    if (wnd != nullptr && state != nullptr && state->reportedSize && !wnd->destroying && !state->gone) {
      ApplyReportedSize(*wnd, *state);
    }
  }
}

void MarkXGone(Wnd& wnd) {
  if (XWindowState* state = FindXState(wnd.handle)) {
    state->gone = true;
    RememberGoneXWindow(state->window);
  }
  for (HWND child : wnd.children) {
    if (Wnd* c = FindWnd(child)) {
      MarkXGone(*c);
    }
  }
}

// Another client destroyed one of the windows (any client may). It is gone
// for good, so it goes the platform's way of a destroyed window, with
// WM_DESTROY; X destroyed its subwindows with it.
void OnDestroyNotify(const XDestroyWindowEvent& event) {
  Wnd* wnd = FindWndByX(event.window);
  if (wnd == nullptr || wnd->destroying) {
    return;
  }
  MarkXGone(*wnd);
  DestroyWindow(wnd->handle);
}

void HandleEvent(XEvent& event) {
  switch (event.type) {
    case Expose:
      OnExposeEvent(event.xexpose);
      break;
    case ButtonPress:
    case ButtonRelease:
      NoteInputTime(event.xbutton.time);
      RoutePointerEvent(event);
      break;
    case MotionNotify:
      RoutePointerEvent(event);
      break;
    case KeyPress:
    case KeyRelease:
      NoteInputTime(event.xkey.time);
      RouteKeyEvent(event.xkey);
      break;
    case MapNotify:
      if (Wnd* wnd = FindWndByX(event.xmap.window)) {
        OnMapped(*wnd);
      }
      break;
    case ClientMessage:
      OnClientMessage(event.xclient);
      break;
    case ConfigureNotify:
      OnConfigure(event.xconfigure);
      break;
    case DestroyNotify:
      OnDestroyNotify(event.xdestroywindow);
      break;
    case MappingNotify:
      XRefreshKeyboardMapping(&event.xmapping);
      break;
    default:
      // Crossing events in particular: a window moving under a still
      // pointer makes no pointer move on the platform either.
      break;
  }
}

}  // namespace

void HandlePendingEvents() {
  Connection* c = ConnectionIfOpen();
  if (c == nullptr) {
    return;
  }
  while (XPending(c->display) > 0) {
    XEvent event;
    XNextEvent(c->display, &event);
    HandleEvent(event);
  }
  ApplyReportedSizes();
}

void HandleQueuedEvents() {
  Connection* c = ConnectionIfOpen();
  if (c == nullptr) {
    return;
  }
  while (XEventsQueued(c->display, QueuedAlready) > 0) {
    XEvent event;
    XNextEvent(c->display, &event);
    HandleEvent(event);
  }
  ApplyReportedSizes();
}

void WaitForEvent() {
  // Without windows nothing ever arrives: the platform would wait for good
  // too, and so does this, on the X connection, without waking up.
  Connection& c = OpenConnection();
  XEvent event;
  XNextEvent(c.display, &event);
  HandleEvent(event);
  ApplyReportedSizes();
}

}  // namespace layer
