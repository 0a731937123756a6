// Opening and closing the X connection, and X's error and I/O error handlers.
#include "winapi/layer/display.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace layer {

namespace {

Connection connection;
bool connectionOpen = false;
std::string displayName;

int trapDepth = 0;
int trappedCode = 0;

int OnXError(Display* display, XErrorEvent* event) {
  if (trapDepth > 0) {
    trappedCode = event->error_code;
    return 0;
  }
  char text[256] = "";
  XGetErrorText(display, event->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: X error: %s (request %u.%u, resource 0x%lx)\n", ProgramName(), text,
               static_cast<unsigned>(event->request_code), static_cast<unsigned>(event->minor_code),
               event->resourceid);
  return 0;
}

// Xlib ends the process itself if this returns; ending it here names the
// display. _exit, because nothing more can be said to the server and the
// layer's state refers to a connection that is gone.
int OnXIOError(Display* /*display*/) {
  std::fprintf(stderr, "%s: lost the connection to X display \"%s\"\n", ProgramName(), displayName.c_str());
  std::fflush(stderr);
  _exit(1);
}

[[noreturn]] void NoDisplay(const char* reason) {
  std::fprintf(stderr, "%s: cannot open X display%s\n", ProgramName(), reason);
  std::exit(1);
}

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

void InternAtoms(Display* display, Atoms& atoms) {
  atoms.wmProtocols = Intern(display, "WM_PROTOCOLS");
  atoms.wmDeleteWindow = Intern(display, "WM_DELETE_WINDOW");
  atoms.netWmName = Intern(display, "_NET_WM_NAME");
  atoms.utf8String = Intern(display, "UTF8_STRING");
  atoms.motifWmHints = Intern(display, "_MOTIF_WM_HINTS");
  atoms.netWmWindowType = Intern(display, "_NET_WM_WINDOW_TYPE");
  atoms.netWmWindowTypeDialog = Intern(display, "_NET_WM_WINDOW_TYPE_DIALOG");
  atoms.netWmState = Intern(display, "_NET_WM_STATE");
  atoms.netWmStateModal = Intern(display, "_NET_WM_STATE_MODAL");
  atoms.netWmPid = Intern(display, "_NET_WM_PID");
}

XFontStruct* LoadDefaultFont(Display* display) {
  // A 6-pixel-wide fixed font: the game's label fits its box with room.
  for (const char* name : {"-misc-fixed-medium-r-semicondensed--13-*", "6x13", "fixed"}) {
    if (XFontStruct* font = XLoadQueryFont(display, name)) {
      return font;
    }
  }
  return nullptr;
}

void Open() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0') {
    NoDisplay(": DISPLAY is not set");
  }
  displayName = name;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) {
    NoDisplay((" \"" + displayName + "\"").c_str());
  }
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);

  Connection c;
  c.display = display;
  c.screen = DefaultScreen(display);
  c.root = RootWindow(display, c.screen);
  c.depth = DefaultDepth(display, c.screen);
  Visual* visual = DefaultVisual(display, c.screen);
  if (visual->c_class != TrueColor) {
    std::fprintf(stderr, "%s: X display \"%s\" has no true-colour default visual\n", ProgramName(), name);
    std::exit(1);
  }
  c.masks = ChannelMasks{visual->red_mask, visual->green_mask, visual->blue_mask};
  InternAtoms(display, c.atoms);
  c.font = LoadDefaultFont(display);
  if (c.font == nullptr) {
    std::fprintf(stderr, "%s: X display \"%s\" has no \"fixed\" font\n", ProgramName(), name);
    std::exit(1);
  }
  c.arrow = XCreateFontCursor(display, 68 /* XC_left_ptr */);
  XGCValues values{};
  values.graphics_exposures = False;
  c.copyGc = XCreateGC(display, c.root, GCGraphicsExposures, &values);
  connection = c;
  connectionOpen = true;
}

}  // namespace

Connection& X() {
  if (!connectionOpen) {
    Open();
  }
  return connection;
}

Connection* OpenConnection() { return connectionOpen ? &connection : nullptr; }

void CloseConnection() {
  if (!connectionOpen) {
    return;
  }
  Display* display = connection.display;
  XFreeGC(display, connection.copyGc);
  XFreeCursor(display, connection.arrow);
  XFreeFont(display, connection.font);
  XCloseDisplay(display);
  connection = Connection{};
  connectionOpen = false;
}

unsigned long PixelOf(COLORREF color) { return PixelFromColor(color, X().masks); }

COLORREF ColorOfPixel(unsigned long pixel) { return ColorFromPixel(pixel, X().masks); }

ErrorTrap::ErrorTrap() : savedCode_(trappedCode) {
  ++trapDepth;
  trappedCode = 0;
}

ErrorTrap::~ErrorTrap() {
  if (Connection* c = OpenConnection()) {
    XSync(c->display, False);
  }
  --trapDepth;
  trappedCode = savedCode_;
}

bool ErrorTrap::Failed() {
  if (Connection* c = OpenConnection()) {
    XSync(c->display, False);
  }
  return trappedCode != 0;
}

const char* ProgramName() {
  // glibc's name of the running program, without its directory.
  return program_invocation_short_name != nullptr && program_invocation_short_name[0] != '\0'
             ? program_invocation_short_name
             : "flinkor";
}

}  // namespace layer
