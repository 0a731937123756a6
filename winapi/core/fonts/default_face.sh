#!/usr/bin/env bash
# Regenerates default_face.cpp from Debian's xfonts-75dpi (apt-get install
# xfonts-75dpi pcf2bdf; neither is needed to build).
set -euo pipefail
here=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
zcat "${FONTS_75DPI:-/usr/share/fonts/X11/75dpi}/helvB14-ISO8859-1.pcf.gz" >"$scratch/face.pcf"
pcf2bdf -o "$scratch/face.bdf" "$scratch/face.pcf"
# Bold, 16-pixel cell (13 above the baseline, 3 below); letters set one
# column closer so that "Click!" fits its 40-pixel box; the ring of the
# capital A with ring (197) loses its lower row to fit the cell.
"$here/bdf_to_face.py" "$scratch/face.bdf" --function DefaultFace --ascent 13 --descent 3 \
  --tighten-letters --drop-row 197:2 \
  --source "From helvB14-ISO8859-1 (Adobe Helvetica Bold, 14 pixels, 75 dpi) in Debian's xfonts-75dpi:\n$(
    )Copyright 1984-1989, 1994 Adobe Systems Incorporated.\nCopyright 1988, 1994 Digital Equipment$(
    ) Corporation.\nUsed, modified and redistributed under their permission notice, quoted in\ndist/copyright." \
  >"$here/default_face.cpp"
