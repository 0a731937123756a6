// What a surface, or the screen showing it, holds as far as the core can
// tell without reading pixels: one colour everywhere outside a box. A
// repaint that erases the whole client area and draws a little then reaches
// the screen as only the boxes that can differ, not the whole surface.
// Pure bookkeeping.
#pragma once

#include <optional>
#include <vector>

#include "winapi/winapi.h"

namespace core {

struct BufferContent {
  // False: nothing is known, any pixel may be anything.
  bool known = false;
  COLORREF color = 0;
  // Outside this box every pixel has color; empty when all of them have.
  RECT inked{0, 0, 0, 0};
};

// A surface (or screen) of size whole, all of one colour.
BufferContent UniformContent(COLORREF color);

// Drawing on drawn (clipped already): a solid fill of one colour, or
// anything else (text, say) when solid is empty.
void NoteDrawing(BufferContent& content, const RECT& whole, const RECT& drawn, std::optional<COLORREF> solid);

// Pixels of the screen in area no longer show what shown says (the
// platform exposed them, say).
void NoteLost(BufferContent& shown, const RECT& area);

// The rectangles to present from the surface so that the screen shows the
// surface everywhere in area; shown is updated to what the screen then
// holds.
std::vector<RECT> PartsToShow(BufferContent& shown, const BufferContent& content, const RECT& whole,
                              const RECT& area);

}  // namespace core
