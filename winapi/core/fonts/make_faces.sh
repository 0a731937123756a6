#!/usr/bin/env bash
# Regenerates the faces from Debian's xfonts-75dpi (apt-get install
# xfonts-75dpi pcf2bdf; neither is needed to build).
set -euo pipefail
here=$(dirname "$0")
fonts=${FONTS_75DPI:-/usr/share/fonts/X11/75dpi}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# face FONT DESCRIPTION FUNCTION OUTPUT CONVERTER-OPTIONS...
face() {
  local font=$1 description=$2 function=$3 output=$4
  shift 4
  zcat "$fonts/$font-ISO8859-1.pcf.gz" >"$scratch/$font.pcf"
  pcf2bdf -o "$scratch/$font.bdf" "$scratch/$font.pcf"
  "$here/bdf_to_face.py" "$scratch/$font.bdf" --function "$function" "$@" \
    --source "From $font-ISO8859-1 ($description, 75 dpi) in Debian's xfonts-75dpi:\n$(
      )Copyright 1984-1989, 1994 Adobe Systems Incorporated.\nCopyright 1988, 1994 Digital Equipment$(
      ) Corporation.\nUsed, modified and redistributed under their permission notice, quoted in\ndist/copyright." \
    >"$here/$output"
}

# Bold, 16-pixel cell (13 above the baseline, 3 below); letters set one
# column closer so that "Click!" fits its 40-pixel box; the capital A with
# ring (197) loses its ring's lower row to fit the cell.
face helvB14 "Adobe Helvetica Bold, 14 pixels" DefaultFace default_face.cpp --ascent 13 --descent 3 --tighten-letters --drop-row 197:2
# Regular, 13-pixel cell: the font's own, with one blank row on top.
face helvR10 "Adobe Helvetica, 10 pixels" DialogFace dialog_face.cpp --ascent 11 --descent 2
