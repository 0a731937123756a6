// Creating X windows for the layer's windows, with the properties the window
// manager needs to frame them as the platform would.
#include "winapi/layer/x_window.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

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

void SetTitle(Connection& c, const Wnd& wnd) {
  XStoreName(c.display, wnd.xres.window, wnd.text.c_str());
  const std::string utf8 = Utf8FromLatin1(wnd.text);
  XChangeProperty(c.display, wnd.xres.window, c.atoms.netWmName, c.atoms.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
}

void SetSizeHints(Connection& c, const Wnd& wnd, bool explicitPosition, int x, int y) {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PWinGravity;
  hints->win_gravity = NorthWestGravity;
  if (explicitPosition) {
    hints->flags |= USPosition | PPosition;
    hints->x = x;
    hints->y = y;
  }
  if (!StyleIsResizable(wnd.style)) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = static_cast<int>(XExtent(wnd.width));
    hints->min_height = hints->max_height = static_cast<int>(XExtent(wnd.height));
  }
  XSetWMNormalHints(c.display, wnd.xres.window, hints);
  XFree(hints);
}

void SetTopLevelProperties(Connection& c, const Wnd& wnd, bool explicitPosition, int x, int y) {
  SetTitle(c, wnd);
  SetSizeHints(c, wnd, explicitPosition, x, y);

  XWMHints* wmHints = XAllocWMHints();
  wmHints->flags = InputHint | StateHint;
  wmHints->input = True;
  wmHints->initial_state = NormalState;
  XSetWMHints(c.display, wnd.xres.window, wmHints);
  XFree(wmHints);

  // WM_CLASS names the program, not the window's class: desktops group all
  // of a program's windows (the message box too) by it and find the
  // program's desktop entry and icon with it.
  XClassHint* classHint = XAllocClassHint();
  std::string instanceName = ProgramName();
  std::string applicationClass = ApplicationClass(instanceName);
  classHint->res_name = instanceName.data();
  classHint->res_class = applicationClass.data();
  XSetClassHint(c.display, wnd.xres.window, classHint);
  XFree(classHint);

  // WM_TAKE_FOCUS: the window manager offers the focus, and the layer
  // passes it on where the keys belong (a disabled window's message box).
  Atom protocols[] = {c.atoms.wmDeleteWindow, c.atoms.wmTakeFocus};
  XSetWMProtocols(c.display, wnd.xres.window, protocols, 2);

  const MotifHints motif = MotifHintsForStyle(wnd.style);
  const long motifItems[] = {static_cast<long>(motif.flags), static_cast<long>(motif.functions),
                             static_cast<long>(motif.decorations), motif.inputMode,
                             static_cast<long>(motif.status)};
  XChangeProperty(c.display, wnd.xres.window, c.atoms.motifWmHints, c.atoms.motifWmHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motifItems),
                  static_cast<int>(std::size(motifItems)));

  const long pid = getpid();
  XChangeProperty(c.display, wnd.xres.window, c.atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);

  const Wnd* owner = FindWnd(wnd.owner);
  if (owner != nullptr && owner->xres.window != 0) {
    XSetTransientForHint(c.display, wnd.xres.window, owner->xres.window);
  }
}

}  // namespace

bool CreateXWindow(Wnd& wnd, int outerX, int outerY) {
  Connection& c = OpenConnection();
  const Wnd* parent = FindWnd(wnd.parent);
  const bool child = parent != nullptr;
  const bool explicitPosition = child || (outerX != CW_USEDEFAULT && outerY != CW_USEDEFAULT);

  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.event_mask = child ? CHILD_EVENTS : TOP_LEVEL_EVENTS;
  attributes.cursor = c.arrow;
  const unsigned long mask = CWBackPixmap | CWBitGravity | CWEventMask | CWCursor;

  const ::Window xparent = child ? parent->xres.window : c.root;
  const int x = XCoordinate(child ? wnd.x : (explicitPosition ? outerX : 0));
  const int y = XCoordinate(child ? wnd.y : (explicitPosition ? outerY : 0));
  {
    ErrorTrap trap;
    wnd.xres.window = XCreateWindow(c.display, xparent, x, y, XExtent(wnd.width), XExtent(wnd.height), 0,
                                    CopyFromParent, InputOutput, CopyFromParent, mask, &attributes);
    if (trap.Failed()) {
      wnd.xres.window = 0;
    }
  }
  if (wnd.xres.window == 0) {
    return false;
  }
  if (!core::ResizeSurface(wnd.surface, wnd.width, wnd.height, InitialColor(wnd))) {
    XDestroyWindow(c.display, wnd.xres.window);
    wnd.xres.window = 0;
    return false;
  }
  if (!child) {
    SetTopLevelProperties(c, wnd, explicitPosition, x, y);
  }
  RememberXWindow(wnd.xres.window, wnd.handle);
  return true;
}

void FreeXResources(Wnd& wnd, bool destroyX) {
  const XResources xres = wnd.xres;
  wnd.xres = XResources{};
  wnd.surface = core::Surface{};
  if (xres.window != 0) {
    ForgetXWindow(xres.window);
  }
  Connection* c = ConnectionIfOpen();
  if (c == nullptr) {
    return;
  }
  if (xres.window != 0 && destroyX && !wnd.xGone) {
    XDestroyWindow(c->display, xres.window);
  }
}

bool ResizeBackBuffer(Wnd& wnd, int width, int height) {
  width = std::min(width, X_MAX_SIZE);
  height = std::min(height, X_MAX_SIZE);
  // What the resized window shows is not worth working out for a window
  // manager's resize: the surface's next presentation takes everything.
  if (!core::ResizeSurfaceKeeping(wnd.surface, width, height, InitialColor(wnd))) {
    // The old buffer stays, and drawing stays within it. Said once for
    // each size refused.
    if (wnd.refusedWidth != width || wnd.refusedHeight != height) {
      wnd.refusedWidth = width;
      wnd.refusedHeight = height;
      std::fprintf(stderr, "%s: no memory for a %d x %d back buffer; the window keeps drawing in %d x %d\n",
                   ProgramName(), width, height, wnd.width, wnd.height);
    }
    return false;
  }
  wnd.refusedWidth = 0;
  wnd.refusedHeight = 0;
  wnd.width = width;
  wnd.height = height;
  return true;
}

void MarkAsModalDialog(const Wnd& wnd) {
  Connection& c = OpenConnection();
  XChangeProperty(c.display, wnd.xres.window, c.atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&c.atoms.netWmWindowTypeDialog), 1);
  XChangeProperty(c.display, wnd.xres.window, c.atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&c.atoms.netWmStateModal), 1);
}

}  // namespace layer
