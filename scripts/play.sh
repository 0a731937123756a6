#!/usr/bin/env bash
# Builds the game natively and starts it on the current X display.
#   play.sh --web   builds the game for the browser instead, serves its page
#                   on 127.0.0.1 and prints the address to open
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --web ]]; then
  scripts/install-deps.sh web
  cmake --preset web -DFLINKOR_TESTS=OFF >/dev/null
  cmake --build --preset web --target flinkor flinkor_page -j"$(nproc)"
  exec node scripts/serve-page.mjs build-web/page "${2:-8080}"
fi
scripts/install-deps.sh play
# Only the game: the tests need packages a player does not (the test
# command's preset turns them on again).
cmake --preset default -DFLINKOR_TESTS=OFF >/dev/null
cmake --build --preset default --target flinkor -j"$(nproc)"
exec ./build/flinkor
