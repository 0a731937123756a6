#!/usr/bin/env bash
# The side-by-side benchmark in one command: builds the native game, the bare
# Xlib client and the harness (and, when Wine and the cross compiler are
# there, the Windows exe and a Wine prefix), runs them on a private X server
# and prints the table, which is also kept in build/bench/side-by-side.md.
# Arguments go to the harness (see build/bench/side_by_side --help), e.g.
#   bench/side-by-side.sh --sessions 3 --idle-seconds 1
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target flinkor bare_client side_by_side -j2 >/dev/null

wine_args=()
if command -v wine >/dev/null && command -v i686-w64-mingw32-g++ >/dev/null; then
  cmake --preset windows >/dev/null
  cmake --build --preset windows --target flinkor -j2 >/dev/null
  prefix=$PWD/build/bench/wineprefix
  WINEPREFIX=$prefix tests/tools/with-display -- tests/tools/wine-prefix-setup >/dev/null
  wine_args=(--wine-run "$PWD/tests/tools/wine-run" --wine-exe "$PWD/build-windows/flinkor.exe" --wineprefix "$prefix")
else
  echo "side-by-side: no wine or no mingw-w64: the Wine row is left out" >&2
fi

out=build/bench/side-by-side.md
{
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $(uname -n), shared with other work."
  echo
  tests/tools/with-display -- build/bench/side_by_side --bare build/bench/bare_client --native build/flinkor \
    "${wine_args[@]}" "$@"
} | tee "$out.partial"
mv "$out.partial" "$out"
