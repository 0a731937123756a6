// Opening and closing the X connection, and X's error and I/O error handlers.
#include "winapi/layer/display.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "winapi/layer/window_table.h"

#include "winapi/layer/cursor.h"

namespace layer {

namespace {

// An error trap answers for the requests from its first serial on, and not
// for those made before it was set.
struct TrapScope {
  unsigned long firstSerial;
  int code;
};

// Everything the module holds: the connection while it is open, and the
// error traps in force, innermost last (they outlive a connection closed
// inside one).
struct DisplayState {
  std::optional<Connection> connection;
  std::vector<TrapScope> traps;
};
DisplayState state;

const char* DisplayName() { return state.connection ? state.connection->name.c_str() : ""; }

bool AboutAGoneWindow(const XErrorEvent& event) {
  return (event.error_code == BadWindow || event.error_code == BadDrawable) && IsOursOrGone(event.resourceid);
}

int OnXError(Display* display, XErrorEvent* event) {
  for (auto trap = state.traps.rbegin(); trap != state.traps.rend(); ++trap) {
    if (event->serial >= trap->firstSerial) {
      trap->code = event->error_code;
      return 0;
    }
  }
  // Another client destroyed one of the layer's windows: requests sent
  // before the layer learnt of it fail, as expected.
  if (AboutAGoneWindow(*event)) {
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
  std::fprintf(stderr, "%s: lost the connection to X display \"%s\"\n", ProgramName(), DisplayName());
  std::fflush(stderr);
  _exit(1);
}

[[noreturn]] void NoDisplay(const char* reason) {
  std::fprintf(stderr, "%s: cannot open X display%s\n", ProgramName(), reason);
  std::exit(1);
}

// One round trip for all of them.
void InternAtoms(Display* display, Atoms& atoms) {
  struct Name {
    const char* text;
    Atom* atom;
  };
  const Name names[] = {{"WM_PROTOCOLS", &atoms.wmProtocols},
                        {"WM_DELETE_WINDOW", &atoms.wmDeleteWindow},
                        {"WM_TAKE_FOCUS", &atoms.wmTakeFocus},
                        {"_NET_WM_NAME", &atoms.netWmName},
                        {"UTF8_STRING", &atoms.utf8String},
                        {"_MOTIF_WM_HINTS", &atoms.motifWmHints},
                        {"_NET_WM_WINDOW_TYPE", &atoms.netWmWindowType},
                        {"_NET_WM_WINDOW_TYPE_DIALOG", &atoms.netWmWindowTypeDialog},
                        {"_NET_WM_STATE", &atoms.netWmState},
                        {"_NET_WM_STATE_MODAL", &atoms.netWmStateModal},
                        {"_NET_WM_PID", &atoms.netWmPid}};
  constexpr int COUNT = sizeof names / sizeof names[0];
  char* texts[COUNT];
  Atom values[COUNT] = {};
  for (int i = 0; i < COUNT; ++i) {
    texts[i] = const_cast<char*>(names[i].text);
  }
  XInternAtoms(display, texts, COUNT, False, values);
  for (int i = 0; i < COUNT; ++i) {
    *names[i].atom = values[i];
  }
}

void Open() {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0') {
    NoDisplay(": DISPLAY is not set");
  }
  Display* display = XOpenDisplay(name);
  if (display == nullptr) {
    NoDisplay((" \"" + std::string(name) + "\"").c_str());
  }
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXIOError);

  // In place at once, so that the I/O error handler can name the display.
  Connection& c = state.connection.emplace();
  c.name = name;
  c.display = display;
  c.screen = DefaultScreen(display);
  c.root = RootWindow(display, c.screen);
  c.depth = DefaultDepth(display, c.screen);
  const Visual* visual = DefaultVisual(display, c.screen);
  c.trueColor = visual->c_class == TrueColor;
  c.masks = ChannelMasks{visual->red_mask, visual->green_mask, visual->blue_mask};
  c.colormap = DefaultColormap(display, c.screen);
  InternAtoms(display, c.atoms);
  c.arrow = CreateArrowCursor(display);
  XGCValues values{};
  values.graphics_exposures = False;
  c.copyGc = XCreateGC(display, c.root, GCGraphicsExposures, &values);
}

}  // namespace

Connection& OpenConnection() {
  if (!state.connection) {
    Open();
  }
  return *state.connection;
}

Connection* ConnectionIfOpen() { return state.connection ? &*state.connection : nullptr; }

void CloseConnection() {
  if (!state.connection) {
    return;
  }
  Connection& c = *state.connection;
  c.palette.Free(c.display, c.colormap);
  XFreeGC(c.display, c.copyGc);
  XFreeCursor(c.display, c.arrow);
  XCloseDisplay(c.display);
  state.connection.reset();
}

unsigned long PixelOf(COLORREF color) {
  Connection& c = OpenConnection();
  return c.trueColor ? PixelFromColor(color, c.masks) : c.palette.PixelFor(c.display, c.colormap, color);
}

ErrorTrap::ErrorTrap() {
  Connection* c = ConnectionIfOpen();
  state.traps.push_back(TrapScope{c != nullptr ? NextRequest(c->display) : 0, 0});
}

ErrorTrap::~ErrorTrap() {
  if (Connection* c = ConnectionIfOpen()) {
    XSync(c->display, False);
  }
  state.traps.pop_back();
}

bool ErrorTrap::Failed() {
  if (Connection* c = ConnectionIfOpen()) {
    XSync(c->display, False);
  }
  return state.traps.back().code != 0;
}

const char* ProgramName() {
  // glibc's name of the running program, without its directory.
  return program_invocation_short_name != nullptr && program_invocation_short_name[0] != '\0'
             ? program_invocation_short_name
             : "flinkor";
}

}  // namespace layer
