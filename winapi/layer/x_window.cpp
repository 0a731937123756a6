// The driver's native windows: X windows for the core's windows, with the
// properties the window manager needs to frame them as the platform would.
#include "winapi/layer/x_window.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "winapi/core/driver.h"
#include "winapi/core/gdi_objects.h"
#include "winapi/layer/classes.h"
#include "winapi/layer/display.h"
#include "winapi/layer/geometry.h"
#include "winapi/layer/wm_hints.h"

namespace layer {

namespace {

// Substructure: the destruction of a child by another client.
constexpr long CHILD_EVENTS =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | SubstructureNotifyMask;
constexpr long TOP_LEVEL_EVENTS = CHILD_EVENTS | KeyPressMask | KeyReleaseMask | StructureNotifyMask;

COLORREF InitialColor(const Wnd& wnd) {
  const core::Brush* brush =
      wnd.windowClass != nullptr ? core::FindBrush(wnd.windowClass->background) : nullptr;
  return brush != nullptr && !brush->hollow ? brush->color : RGB(255, 255, 255);
}

// Window titles are in the ANSI code page; read as Latin-1 for UTF-8.
std::string Utf8FromLatin1(const std::string& text) {
  std::string utf8;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      utf8 += ch;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

void SetTitle(Connection& c, ::Window window, const std::string& text) {
  XStoreName(c.display, window, text.c_str());
  const std::string utf8 = Utf8FromLatin1(text);
  XChangeProperty(c.display, window, c.atoms.netWmName, c.atoms.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

void SetSizeHints(Connection& c, ::Window window, const core::NativeWindowRequest& request, SIZE client,
                  int x, int y) {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PWinGravity;
  hints->win_gravity = NorthWestGravity;
  if (!request.platformPlaces) {
    hints->flags |= USPosition | PPosition;
    hints->x = x;
    hints->y = y;
  }
  if (!StyleIsResizable(request.style)) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = static_cast<int>(XExtent(client.cx));
    hints->min_height = hints->max_height = static_cast<int>(XExtent(client.cy));
  }
  XSetWMNormalHints(c.display, window, hints);
  XFree(hints);
}

void SetTopLevelProperties(Connection& c, ::Window window, const core::NativeWindowRequest& request,
                           SIZE client, int x, int y) {
  SetTitle(c, window, request.title);
  SetSizeHints(c, window, request, client, x, y);

  XWMHints* wmHints = XAllocWMHints();
  wmHints->flags = InputHint | StateHint;
  wmHints->input = True;
  wmHints->initial_state = NormalState;
  XSetWMHints(c.display, window, wmHints);
  XFree(wmHints);

  // WM_CLASS names the program, not the window's class: desktops group all
  // of a program's windows (the message box too) by it and find the
  // program's desktop entry and icon with it.
  XClassHint* classHint = XAllocClassHint();
  std::string instanceName = ProgramName();
  std::string applicationClass = ApplicationClass(instanceName);
  classHint->res_name = instanceName.data();
  classHint->res_class = applicationClass.data();
  XSetClassHint(c.display, window, classHint);
  XFree(classHint);

  // WM_TAKE_FOCUS: the window manager offers the focus, and the layer
  // passes it on where the keys belong (a disabled window's message box).
  Atom protocols[] = {c.atoms.wmDeleteWindow, c.atoms.wmTakeFocus};
  XSetWMProtocols(c.display, window, protocols, 2);

  const MotifHints motif = MotifHintsForStyle(request.style);
  const long motifItems[] = {static_cast<long>(motif.flags), static_cast<long>(motif.functions),
                             static_cast<long>(motif.decorations), motif.inputMode,
                             static_cast<long>(motif.status)};
  XChangeProperty(c.display, window, c.atoms.motifWmHints, c.atoms.motifWmHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motifItems),
                  static_cast<int>(std::size(motifItems)));

  const long pid = getpid();
  XChangeProperty(c.display, window, c.atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);

  if (request.owner != 0) {
    XSetTransientForHint(c.display, window, static_cast<::Window>(request.owner));
  }
}

}  // namespace

bool ResizeBackBuffer(Wnd& wnd, XWindowState& state, int width, int height) {
  width = std::min(width, X_MAX_SIZE);
  height = std::min(height, X_MAX_SIZE);
  // What the resized window shows is not worth working out for a window
  // manager's resize: the surface's next presentation takes everything.
  if (!core::ResizeSurfaceKeeping(wnd.surface, width, height, InitialColor(wnd))) {
    // The old buffer stays, and drawing stays within it. Said once for
    // each size refused.
    if (state.refusedWidth != width || state.refusedHeight != height) {
      state.refusedWidth = width;
      state.refusedHeight = height;
      std::fprintf(stderr, "%s: no memory for a %d x %d back buffer; the window keeps drawing in %d x %d\n",
                   ProgramName(), width, height, wnd.width, wnd.height);
    }
    return false;
  }
  state.refusedWidth = 0;
  state.refusedHeight = 0;
  wnd.width = width;
  wnd.height = height;
  return true;
}

void MarkAsModalDialog(const Wnd& wnd) {
  Connection& c = OpenConnection();
  const ::Window window = XWindowOf(wnd.handle);
  XChangeProperty(c.display, window, c.atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&c.atoms.netWmWindowTypeDialog), 1);
  XChangeProperty(c.display, window, c.atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&c.atoms.netWmStateModal), 1);
}

}  // namespace layer

namespace core {

SIZE ScreenSize() {
  layer::Connection& c = layer::OpenConnection();
  return SIZE{DisplayWidth(c.display, c.screen), DisplayHeight(c.display, c.screen)};
}

std::optional<NativeWindowMade> CreateNativeWindow(const NativeWindowRequest& request) {
  using namespace layer;
  Connection& c = OpenConnection();
  const bool child = request.parent != 0;

  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = child ? CHILD_EVENTS : TOP_LEVEL_EVENTS;
  attributes.cursor = c.arrow;
  const unsigned long mask = CWBackPixmap | CWBitGravity | CWEventMask | CWCursor;

  // The client area is an X window, which X limits to 16 bits a side.
  const SIZE client{std::min<LONG>(request.client.cx, X_MAX_SIZE),
                    std::min<LONG>(request.client.cy, X_MAX_SIZE)};
  const ::Window xparent = child ? static_cast<::Window>(request.parent) : c.root;
  const int x = request.platformPlaces ? 0 : XCoordinate(request.position.x);
  const int y = request.platformPlaces ? 0 : XCoordinate(request.position.y);
  ::Window window = 0;
  {
    ErrorTrap trap;
    window = XCreateWindow(c.display, xparent, x, y, XExtent(client.cx), XExtent(client.cy), 0,
                           CopyFromParent, InputOutput, CopyFromParent, mask, &attributes);
    if (trap.Failed()) {
      window = 0;
    }
  }
  if (window == 0) {
    return std::nullopt;
  }
  if (!child) {
    SetTopLevelProperties(c, window, request, client, x, y);
  }
  AddXState(request.hwnd, window);
  return NativeWindowMade{.window = window, .client = client};
}

void ShowNativeWindow(NativeWindow window, bool shown) {
  using namespace layer;
  const Wnd* wnd = FindWndByX(static_cast<::Window>(window));
  const XWindowState* state = wnd != nullptr ? FindXState(wnd->handle) : nullptr;
  if (state == nullptr || state->gone) {
    return;
  }
  Connection& c = OpenConnection();
  if (shown) {
    XMapWindow(c.display, state->window);
  } else {
    XUnmapWindow(c.display, state->window);
  }
}

void DestroyNativeWindow(NativeWindow window, NativeEnd end) {
  using namespace layer;
  const auto xwindow = static_cast<::Window>(window);
  const Wnd* wnd = FindWndByX(xwindow);
  const XWindowState* state = wnd != nullptr ? FindXState(wnd->handle) : nullptr;
  const bool gone = state == nullptr || state->gone;
  if (wnd != nullptr) {
    RemoveXState(wnd->handle);
  }
  // X destroys subwindows with their parent.
  Connection* c = ConnectionIfOpen();
  if (c != nullptr && !gone && end != NativeEnd::WithItsParent) {
    XDestroyWindow(c->display, xwindow);
  }
}

}  // namespace core
