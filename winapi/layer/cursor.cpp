// The arrow cursor, made with the core protocol's glyph cursor request.
//
// XCreateFontCursor and XCreateGlyphCursor first hand the request to the
// cursor-theme library: Xlib loads it (and the RENDER library) at run time
// and asks the server about RENDER, round trips included, only to find no
// theme on most displays. The core request is what they fall back to.
#include "winapi/layer/cursor.h"

#include <X11/cursorfont.h>

// Last: it defines min and max as macros.
#include <X11/Xlibint.h>
#include <X11/Xproto.h>

namespace layer {

// Xlib's request macros expect the display to be called dpy.
Cursor CreateArrowCursor(Display* dpy) {
  const Font font = XLoadFont(dpy, "cursor");
  LockDisplay(dpy);
  xCreateGlyphCursorReq* request = nullptr;
  GetReq(CreateGlyphCursor, request);
  const Cursor cursor = XAllocID(dpy);
  request->cid = cursor;
  request->source = font;
  request->mask = font;
  // In the cursor font each shape's mask is the glyph after it.
  request->sourceChar = XC_left_ptr;
  request->maskChar = XC_left_ptr + 1;
  request->foreRed = request->foreGreen = request->foreBlue = 0;
  request->backRed = request->backGreen = request->backBlue = 0xFFFF;
  UnlockDisplay(dpy);
  XUnloadFont(dpy, font);
  return cursor;
}

}  // namespace layer
