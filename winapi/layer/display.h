// The layer's one X connection, opened on first need, with what every part
// shares: atoms, the arrow cursor, colour conversion.
#pragma once

#include <string>

#include "winapi/layer/geometry.h"
#include "winapi/layer/palette.h"
#include "winapi/layer/x11.h"

namespace layer {

struct Atoms {
  Atom wmProtocols;
  Atom wmDeleteWindow;
  Atom wmTakeFocus;
  Atom netWmName;
  Atom utf8String;
  Atom motifWmHints;
  Atom netWmWindowType;
  Atom netWmWindowTypeDialog;
  Atom netWmState;
  Atom netWmStateModal;
  Atom netWmPid;
};

// All the X state the layer shares, freed at once by CloseConnection.
struct Connection {
  // The display's name, for messages.
  std::string name;
  Display* display = nullptr;
  int screen = 0;
  ::Window root = 0;
  int depth = 0;
  // A true-colour screen's pixels are made from the channel masks; any
  // other takes its colours from the default colormap.
  bool trueColor = true;
  ChannelMasks masks{};
  Colormap colormap = 0;
  Palette palette;
  Atoms atoms{};
  Cursor arrow = 0;
  // Puts back buffers' images into windows.
  GC copyGc = nullptr;
};

// Opens the connection when it is not open yet. Without a display the
// process ends here: one line on stderr, exit code 1.
Connection& OpenConnection();
// The connection if it is open, else null; for code that must not open it.
Connection* ConnectionIfOpen();
void CloseConnection();

unsigned long PixelOf(COLORREF color);

// While one of these lives, X errors of the requests made since it was set
// are recorded instead of reported: for requests that may fail in ordinary
// operation (a window the window manager already destroyed, a pixmap the
// server has no memory for). Errors of earlier requests are reported as
// usual. Traps nest; each lives on the stack, innermost ending first.
class ErrorTrap {
 public:
  ErrorTrap();
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  // Waits for the server to answer everything sent so far.
  bool Failed();
};

// The name used at the start of the layer's messages on stderr.
const char* ProgramName();

}  // namespace layer
