// Text in a bitmap face: its extent, and drawing it as TextOutA does in a
// device context's default background mode, on an opaque cell.
#pragma once

#include <optional>

#include "winapi/core/canvas.h"
#include "winapi/core/fonts/faces.h"

namespace core {

// A device context's defaults: black text on a white cell.
struct TextColors {
  COLORREF ink = RGB(0, 0, 0);
  COLORREF background = RGB(255, 255, 255);
};

// The platform takes length characters, past a zero byte too. Text that is
// null with a length, or a negative length, is refused.
bool IsValidText(const char* text, int length);

// The width of the characters' advances (saturated at INT_MAX) and the
// cell's height; nullopt for invalid text.
std::optional<SIZE> TextExtent(const Face& face, const char* text, int length);

// The cell at (x, y), as wide as the extent, is filled with the background
// first, then each glyph's ink drawn from the pen at x with its cell's top at
// y. False for invalid text, with nothing drawn.
bool DrawOpaqueText(const Canvas& canvas, const Face& face, int x, int y, const char* text, int length,
                    const TextColors& colors);

}  // namespace core
