#!/usr/bin/env python3
"""Turns a BDF bitmap font into a C++ source file holding one Face for the
core's text drawing: a glyph per byte of ISO 8859-1, each as rows of bits
across a cell of fixed height.

  bdf_to_face.py --function DefaultFace --ascent 13 --descent 3 \
      --tighten-letters FONT.bdf > default_face.cpp

A PCF font (as the X font packages ship them) becomes BDF with pcf2bdf:
  zcat helvB14-ISO8859-1.pcf.gz > /tmp/f.pcf && pcf2bdf -o /tmp/f.bdf /tmp/f.pcf

What the converter changes, so that the output is honest about being derived:
- ink that rises above the cell (accents over capitals) loses blank rows
  inside the glyph, the gap between accent and letter, until it fits; a
  glyph without such a gap names the row to drop with --drop-row CODE:ROW
  (row 0 is the glyph's top), or else is an error;
- with --tighten-letters, a letter whose ink has a blank column on each side
  gives up one column of its right side bearing, so words set closer (the
  cell height stays);
- ink left of the pen (an accent over a narrow "i") moves right, and the
  glyph's advance grows by as much;
- bytes without a glyph (controls) take the font's default glyph.
"""

import argparse
import sys

MAX_CELL_HEIGHT = 16
MAX_GLYPH_WIDTH = 16


class Glyph:
    def __init__(self):
        self.encoding = None
        self.advance = 0
        self.box = (0, 0, 0, 0)  # width, height, x offset, y offset of the ink
        self.rows = []  # each a string of '0'/'1', top row first, width long


def fail(message):
    sys.exit("bdf_to_face: " + message)


def read_bdf(lines):
    properties = {}
    glyphs = {}
    glyph = None
    in_bitmap = False
    for line in lines:
        words = line.split()
        if not words:
            continue
        key = words[0]
        if glyph is None:
            if key == "STARTCHAR":
                glyph = Glyph()
            elif len(words) == 2 and key.isupper():
                properties[key] = words[1].strip('"')
            continue
        if key == "ENDCHAR":
            if glyph.encoding is not None and 0 <= glyph.encoding <= 255:
                glyphs[glyph.encoding] = glyph
            glyph = None
            in_bitmap = False
        elif in_bitmap:
            width = glyph.box[0]
            bits = bin(int(key, 16))[2:].zfill(len(key) * 4)
            glyph.rows.append(bits[:width])
        elif key == "ENCODING":
            glyph.encoding = int(words[1])
        elif key == "DWIDTH":
            glyph.advance = int(words[1])
        elif key == "BBX":
            glyph.box = tuple(int(w) for w in words[1:5])
        elif key == "BITMAP":
            in_bitmap = True
    return properties, glyphs


def fit_above(glyph, ascent, drop_rows):
    """Drops rows of a glyph whose ink rises above the cell: the rows named
    for it, then blank rows inside it."""
    width, height, x_offset, y_offset = glyph.box
    excess = y_offset + height - ascent
    named = sorted(drop_rows.get(glyph.encoding, []), reverse=True)
    while excess > 0:
        blank = [i for i, row in enumerate(glyph.rows) if "1" not in row]
        inner = [i for i in blank if 0 < i < len(glyph.rows) - 1]
        if named:
            del glyph.rows[named.pop(0)]
        elif inner:
            del glyph.rows[inner[-1]]
        else:
            fail("glyph %d rises %d rows above the cell" % (glyph.encoding, excess))
        height -= 1
        excess -= 1
    glyph.box = (width, height, x_offset, y_offset)


def fit_left(glyph):
    """Moves ink left of the pen right of it, widening the advance."""
    width, height, x_offset, y_offset = glyph.box
    if x_offset < 0:
        glyph.advance -= x_offset
        glyph.box = (width, height, 0, y_offset)


def is_letter(code):
    character = bytes([code]).decode("latin-1")
    return character.isalpha() and code not in (0xAA, 0xBA)


def tighten(glyph):
    width, _, x_offset, _ = glyph.box
    right_bearing = glyph.advance - x_offset - width
    if x_offset >= 1 and right_bearing >= 1:
        glyph.advance -= 1


def cell_rows(glyph, ascent, cell_height):
    """The glyph as cell_height integers, bit x set where column x from the
    pen is inked."""
    width, height, x_offset, y_offset = glyph.box
    if x_offset < 0 or x_offset + width > MAX_GLYPH_WIDTH:
        fail("glyph %d does not fit %d columns from the pen" % (glyph.encoding, MAX_GLYPH_WIDTH))
    rows = [0] * cell_height
    top = ascent - (y_offset + height)
    for i, row in enumerate(glyph.rows):
        y = top + i
        if "1" in row and not 0 <= y < cell_height:
            fail("glyph %d has ink outside the cell" % glyph.encoding)
        for x, bit in enumerate(row):
            if bit == "1":
                rows[y] |= 1 << (x_offset + x)
    return rows


def describe(code):
    if 0x20 <= code < 0x7F or 0xA1 <= code and code != 0xAD:
        return "'%s'" % bytes([code]).decode("latin-1")
    return "(default glyph)" if code < 0x20 or 0x7F <= code < 0xA0 else "(blank)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("bdf")
    parser.add_argument("--function", required=True, help="name of the function that returns the face")
    parser.add_argument("--ascent", type=int, required=True)
    parser.add_argument("--descent", type=int, required=True)
    parser.add_argument("--tighten-letters", action="store_true")
    parser.add_argument("--drop-row", action="append", default=[], metavar="CODE:ROW")
    parser.add_argument("--source", required=True, help="the font's origin, for the file's head comment")
    args = parser.parse_args()
    drop_rows = {}
    for item in args.drop_row:
        code, row = (int(part) for part in item.split(":"))
        drop_rows.setdefault(code, []).append(row)
    cell_height = args.ascent + args.descent
    if not 0 < cell_height <= MAX_CELL_HEIGHT:
        fail("a cell of %d rows does not fit %d" % (cell_height, MAX_CELL_HEIGHT))

    with open(args.bdf, encoding="latin-1") as file:
        properties, glyphs = read_bdf(file)
    default = glyphs.get(int(properties.get("DEFAULT_CHAR", "32")), glyphs.get(32))
    if default is None:
        fail("the font has neither a default glyph nor a space")
    missing = [c for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) if c not in glyphs]
    if missing:
        fail("the font lacks printable ISO 8859-1 glyphs %s" % missing)

    out = []
    out.append("// Generated by winapi/core/fonts/bdf_to_face.py; do not edit.")
    for line in args.source.split("\\n"):
        out.append("// " + line if line else "//")
    out.append('#include "winapi/core/fonts/faces.h"')
    out.append("")
    out.append("namespace core {")
    out.append("")
    out.append("const Face& %s() {" % args.function)
    out.append("  // clang-format off")
    out.append("  static constexpr Face face{%d, %d, {{" % (args.ascent, args.descent))
    for code in range(256):
        glyph = glyphs.get(code, default)
        fit_above(glyph, args.ascent, drop_rows)
        fit_left(glyph)
        if args.tighten_letters and code in glyphs and is_letter(code):
            tighten(glyph)
        rows = cell_rows(glyph, args.ascent, cell_height) + [0] * (MAX_CELL_HEIGHT - cell_height)
        hex_rows = ",".join("0x%x" % r for r in rows)
        out.append("    {%d, {%s}},  // %d %s" % (glyph.advance, hex_rows, code, describe(code)))
    out.append("  }}};")
    out.append("  // clang-format on")
    out.append("  return face;")
    out.append("}")
    out.append("")
    out.append("}  // namespace core")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
