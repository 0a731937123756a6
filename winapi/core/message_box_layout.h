// The message box's layout for MB_OK, worked out from its text, its caption
// and the dialog face alone: its client area, where its lines and its OK
// button go, and where on the screen its frame goes. Both layers show the
// box this module lays out; neither measures anything itself.
#pragma once

#include <string>
#include <vector>

#include "winapi/core/fonts/faces.h"
#include "winapi/winapi.h"

namespace core {

inline constexpr DWORD MESSAGE_BOX_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU;
inline constexpr int MESSAGE_BOX_BUTTON_WIDTH = 75;
inline constexpr int MESSAGE_BOX_BUTTON_HEIGHT = 23;

struct MessageBoxLayout {
  std::string caption;             // as given, or the platform's "Error" for none
  std::vector<std::string> lines;  // without their line breaks; empty text has none
  const Face* face;                // the face it was laid out in, to draw the lines in
  POINT textOrigin;                // the first line's cell, top left
  int lineHeight;                  // each next line's cell starts this much lower
  RECT button;                     // the OK button, in client coordinates
  SIZE client;
};

// A null text counts as empty. Lines end at '\n'; a '\r' is not drawn, and a
// break at the very end opens no further line. The text is laid out in face;
// the box is made wide enough for its caption in captionFace (the title
// bar's font is bold) beside a title bar's icon and boxes.
MessageBoxLayout LayOutMessageBox(const char* text, const char* caption, const Face& face,
                                  const Face& captionFace);

// The outer rectangle of a box with this client area: centred on its owner's
// outer rectangle, or on the screen when owner is null, then moved wholly
// onto the screen. A box larger than the screen keeps its top left corner
// on it.
RECT PlaceMessageBox(SIZE client, const RECT* owner, SIZE screen);

}  // namespace core
