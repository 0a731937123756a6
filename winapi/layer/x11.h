// The X headers, for the layer's own source files only: their macros (None,
// Bool, Status, True) must not reach the game or the public headers.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
