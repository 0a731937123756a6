// What a back buffer, or the window showing it, holds as far as the layer
// can tell without reading pixels: one colour everywhere outside a box. A
// repaint that erases the whole client area and draws a little then reaches
// the screen as a copy of only the boxes that can differ, not of the whole
// buffer. Pure bookkeeping, no X.
#pragma once

#include <optional>
#include <vector>

#include "winapi/winapi.h"

namespace layer {

struct BufferContent {
  // False: nothing is known, any pixel may be anything.
  bool known = false;
  COLORREF color = 0;
  // Outside this box every pixel has color; empty when all of them have.
  RECT inked{0, 0, 0, 0};
};

// A buffer (or window) of size whole, all of one colour.
BufferContent UniformContent(COLORREF color);

// Drawing on drawn (clipped already): a solid fill of one colour, or
// anything else (text, say) when solid is empty.
void NoteDrawing(BufferContent& content, const RECT& whole, const RECT& drawn, std::optional<COLORREF> solid);

// Pixels of the window in area no longer show what shown says (X exposed
// them, say).
void NoteLost(BufferContent& shown, const RECT& area);

// The rectangles to copy from the buffer to the window so that the window
// shows the buffer everywhere in area; shown is updated to what the window
// then holds.
std::vector<RECT> PartsToShow(BufferContent& shown, const BufferContent& content, const RECT& whole,
                              const RECT& area);

}  // namespace layer
