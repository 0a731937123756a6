// The bitmap faces compiled into the program, so that every build draws the
// same text pixels. Each is generated from a font package by bdf_to_face.py;
// README.md beside this file says from which.
#pragma once

#include <array>
#include <cstdint>

namespace core {

inline constexpr int FACE_MAX_HEIGHT = 16;
inline constexpr int GLYPH_MAX_WIDTH = 16;

struct Glyph {
  std::uint8_t advance;  // how far the pen moves, in pixels
  // Row 0 is the cell's top; bit x is set where the pixel x columns right
  // of the pen is inked. Ink may pass the advance (an "f" leans into the
  // next cell), never the cell's height.
  std::array<std::uint16_t, FACE_MAX_HEIGHT> rows;
};

struct Face {
  int ascent;   // rows from the cell's top to the baseline
  int descent;  // rows below the baseline; ascent + descent is the cell
  // One glyph per byte, as ISO 8859-1; bytes the font has no glyph for
  // carry its default glyph.
  std::array<Glyph, 256> glyphs;
};

// Bold and proportional, a 16-pixel cell: the default font of a device
// context.
const Face& DefaultFace();
// Regular and proportional, a 13-pixel cell: the message box's text.
const Face& DialogFace();

}  // namespace core
