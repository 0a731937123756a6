// What X and the window manager see of the layer's windows: size hints,
// Motif hints, names, protocols, subwindows, and the close request.
#include <cerrno>
#include <cstring>
#include <string>

#include "x11_fixture.h"

#include "winapi/layer/display.h"
#include "winapi/layer/wm_hints.h"

namespace {

// Each long holds one byte of a format-8 property as Property returns it, narrowed back to a char.
std::string Text(const std::vector<long>& bytes) { return std::string(bytes.begin(), bytes.end()); }

using WindowsTest = X11LayerTest;

// With WS_CAPTION the 350×350 outer size shrinks by 6 in width and 25 in height, giving the
// 344×325 that the X window and its hints must report.
TEST_F(WindowsTest, GameWindowAsksForAFixedClientAreaWithTitleAndBorderOnly) {
  const HWND hwnd = Create(WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 350, 350);
  Settle();
  const ::Window window = XWindowOf(hwnd);
  ASSERT_NE(window, 0u);

  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  EXPECT_EQ(attributes.width, 344) << "the X window is the client area";
  EXPECT_EQ(attributes.height, 325);

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(display, window, &hints, &supplied));
  EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, 344);
  EXPECT_EQ(hints.max_width, 344);
  EXPECT_EQ(hints.min_height, 325);
  EXPECT_EQ(hints.max_height, 325);
  EXPECT_FALSE(hints.flags & (USPosition | PPosition))
      << "CW_USEDEFAULT leaves the place to the window manager";

  // flags, functions (move only), decorations (border and title).
  EXPECT_EQ(Property(window, "_MOTIF_WM_HINTS"), (std::vector<long>{3, 4, 2 | 8, 0, 0}));

  // The title must be stored both as UTF8_STRING in _NET_WM_NAME and in the older WM_NAME.
  Atom type = 0;
  EXPECT_EQ(Text(Property(window, "_NET_WM_NAME", &type)), "Layer test");
  EXPECT_EQ(type, XInternAtom(display, "UTF8_STRING", False));
  EXPECT_EQ(Text(Property(window, "WM_NAME")), "Layer test");

  XClassHint classHint{};
  ASSERT_TRUE(XGetClassHint(display, window, &classHint));
  // The program's name (ICCCM) and its capitalised form, not the window's
  // class, so that desktops see one program.
  EXPECT_STREQ(classHint.res_name, program_invocation_short_name);
  EXPECT_STREQ(classHint.res_class, layer::ApplicationClass(program_invocation_short_name).c_str());
  EXPECT_STRNE(classHint.res_class, LOGGING_CLASS);
  // XGetClassHint allocates both strings, so both are freed with XFree.
  XFree(classHint.res_name);
  XFree(classHint.res_class);

  Atom* protocols = nullptr;
  int count = 0;
  ASSERT_TRUE(XGetWMProtocols(display, window, &protocols, &count));
  // The close request, and the window manager's offer of the focus (which
  // the layer passes on to a disabled window's message box).
  ASSERT_EQ(count, 2);
  // The list order is checked exactly, so the layer must set WM_DELETE_WINDOW first and
  // WM_TAKE_FOCUS second.
  EXPECT_EQ(protocols[0], XInternAtom(display, "WM_DELETE_WINDOW", False));
  EXPECT_EQ(protocols[1], XInternAtom(display, "WM_TAKE_FOCUS", False));
  XFree(protocols);

  XWMHints* wmHints = XGetWMHints(display, window);
  ASSERT_NE(wmHints, nullptr);
  // The input hint must be set and true, so the window manager may give the window keyboard focus.
  EXPECT_TRUE((wmHints->flags & InputHint) && wmHints->input);
  XFree(wmHints);
}

TEST_F(WindowsTest, ChildIsAMappedSubwindowOfTheClientArea) {
  const HWND parent = CreateShown(WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 350, 350);
  // Coordinates are in the parent's client area, which is the parent's X window; 325+15 and 300+15
  // stay inside 344×325.
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 325, 300, 15, 15, parent);
  Settle();

  ::Window root = 0;
  ::Window xparent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  // XQueryTree reports the child's X parent; the child list it allocates is freed right away.
  ASSERT_TRUE(XQueryTree(display, XWindowOf(child), &root, &xparent, &children, &count));
  XFree(children);
  EXPECT_EQ(xparent, XWindowOf(parent));

  XWindowAttributes attributes{};
  XGetWindowAttributes(display, XWindowOf(child), &attributes);
  EXPECT_EQ(attributes.x, 325);
  EXPECT_EQ(attributes.y, 300);
  EXPECT_EQ(attributes.width, 15);
  EXPECT_EQ(attributes.height, 15);
  EXPECT_EQ(attributes.map_state, IsViewable);
}

TEST_F(WindowsTest, DestroyedWindowsLeaveNoXWindowAndTheirHandleFailsCleanly) {
  const HWND parent = CreateShown(WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 200, 200);
  const HWND child = Create(WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, parent);
  const ::Window window = XWindowOf(parent);
  // Destroying the parent takes the child with it; afterwards every call on either handle must
  // fail, returning FALSE, nullptr or 0.
  ASSERT_TRUE(DestroyWindow(parent));
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(DestroyWindow(parent));
  EXPECT_EQ(GetDC(parent), nullptr);
  EXPECT_EQ(SendMessageA(child, WM_USER, 0, 0), 0);

  // Flushes the layer's own connection so its destroy requests reach the server before the test's
  // connection asks about the window.
  XSync(layer::OpenConnection().display, False);
  XWindowAttributes attributes{};
  // The handler is the process's, shared with the layer's connection: the
  // layer's own comes back afterwards.
  const XErrorHandler layerHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // A destroyed window gives a BadWindow error and a 0 return; the no-op handler keeps Xlib's
  // default handler from ending the process.
  EXPECT_EQ(XGetWindowAttributes(display, window, &attributes), 0) << "the X window is gone";
  XSetErrorHandler(layerHandler);
}

TEST_F(WindowsTest, WindowManagerCloseRequestBecomesCloseUnlessDisabled) {
  const HWND hwnd = CreateShown(WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 200, 200);
  // Builds the WM_PROTOCOLS/WM_DELETE_WINDOW client message a window manager sends for its close
  // button, then syncs and settles so the layer has handled it before the checks.
  const auto requestClose = [&] {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XWindowOf(hwnd);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, XWindowOf(hwnd), False, NoEventMask, &event);
    XSync(display, False);
    Settle();
  };

  // While the window is disabled the request must be dropped: no WM_CLOSE, and the window lives
  // on.
  EnableWindow(hwnd, FALSE);
  requestClose();
  EXPECT_TRUE(Of(hwnd, WM_CLOSE).empty()) << "a disabled window cannot be closed";
  EXPECT_TRUE(IsWindow(hwnd));

  EnableWindow(hwnd, TRUE);
  requestClose();
  // Enabled, one request gives exactly one WM_CLOSE, and default handling destroys the window,
  // sending one WM_DESTROY.
  EXPECT_EQ(Of(hwnd, WM_CLOSE).size(), 1u);
  EXPECT_FALSE(IsWindow(hwnd)) << "DefWindowProcA destroys the window on WM_CLOSE";
  EXPECT_EQ(Of(hwnd, WM_DESTROY).size(), 1u);
}

}  // namespace
