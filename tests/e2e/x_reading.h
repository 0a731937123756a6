// Reading the server's window tree and properties, for the parts of the
// tests' X connection (x_session*.cpp) and nothing else.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

// A property of 32-bit items (Xlib hands them over as longs); empty when
// the window or the property is gone or of another format.
std::vector<unsigned long> LongProperty(Display* display, Window window, Atom property, Atom type);

struct TreeLinks {
  Window parent = 0;
  std::vector<Window> children;  // bottom first
};
// Nothing once the window has gone.
std::optional<TreeLinks> QueryTree(Display* display, Window window);
