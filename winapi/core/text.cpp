// Bitmap text. The pen is carried in 64 bits: text may start anywhere an
// int reaches and run for as many characters as an int counts, and only the
// glyphs that can reach the clip are looked at.
#include "winapi/core/text.h"

#include <algorithm>
#include <bit>

#include "winapi/core/geometry.h"

namespace core {

namespace {

const Glyph& GlyphOf(const Face& face, char c) { return face.glyphs[static_cast<unsigned char>(c)]; }

// How far right of the pen a glyph's ink reaches.
int InkWidth(const Glyph& glyph) {
  unsigned columns = 0;
  for (const std::uint16_t row : glyph.rows) {
    columns |= row;
  }
  return static_cast<int>(std::bit_width(columns));
}

// How far right of x the ink of the text reaches: its advance, or more
// where a glyph leans past the last pen.
long long InkRight(const Face& face, const char* text, int length) {
  long long pen = 0;
  long long right = 0;
  for (int i = 0; i < length; ++i) {
    const Glyph& glyph = GlyphOf(face, text[i]);
    right = std::max(right, pen + InkWidth(glyph));
    pen += glyph.advance;
  }
  return std::max(right, pen);
}

long long AdvanceOf(const Face& face, const char* text, int length) {
  long long width = 0;
  for (int i = 0; i < length; ++i) {
    width += GlyphOf(face, text[i]).advance;
  }
  return width;
}

// One glyph's ink, row by row; the clipping stays in InkRow.
void DrawGlyph(const Canvas& canvas, const Face& face, const Glyph& glyph, long long penX, int top,
               COLORREF ink) {
  const int cellHeight = face.ascent + face.descent;
  for (int row = 0; row < cellHeight; ++row) {
    InkRow(canvas, penX, static_cast<long long>(top) + row, glyph.rows[static_cast<std::size_t>(row)], ink);
  }
}

}  // namespace

bool IsValidText(const char* text, int length) { return length >= 0 && (text != nullptr || length == 0); }

std::optional<SIZE> TextExtent(const Face& face, const char* text, int length) {
  if (!IsValidText(text, length)) {
    return std::nullopt;
  }
  return SIZE{SaturatedLong(AdvanceOf(face, text, length)), face.ascent + face.descent};
}

bool DrawOpaqueText(const Canvas& canvas, const Face& face, int x, int y, const char* text, int length,
                    const TextColors& colors) {
  if (!IsValidText(text, length)) {
    return false;
  }
  const long long bottom = static_cast<long long>(y) + face.ascent + face.descent;
  const long long width = AdvanceOf(face, text, length);
  FillRectangle(canvas, RECT{x, y, SaturatedLong(x + width), SaturatedLong(bottom)}, colors.background);
  if (y >= canvas.clip.bottom || bottom <= canvas.clip.top) {
    return true;
  }
  InkBox(canvas, RECT{x, y, SaturatedLong(x + InkRight(face, text, length)), SaturatedLong(bottom)});
  long long pen = x;
  for (int i = 0; i < length && pen < canvas.clip.right; ++i) {
    const Glyph& glyph = GlyphOf(face, text[i]);
    // Ink reaches at most GLYPH_MAX_WIDTH columns right of the pen.
    if (pen + GLYPH_MAX_WIDTH > canvas.clip.left) {
      DrawGlyph(canvas, face, glyph, pen, y, colors.ink);
    }
    pen += glyph.advance;
  }
  return true;
}

}  // namespace core
