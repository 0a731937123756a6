#!/usr/bin/env bash
# Builds everything (native with GCC and with clang, sanitized, the 32-bit
# Windows exe and the web page) and runs every test: the rules, the layer's
# conformance suite on our layer, on the platform under Wine and on the web
# layer in Chromium, and the end-to-end tests of all three programs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
# The browser tests' Playwright, exactly as locked (it uses the system's
# Chromium and downloads no browser).
npm ci --prefix tests/web --no-audit --no-fund --engine-strict

for preset in windows default clang sanitize web; do
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
done

status=0
for preset in windows sanitize default clang web; do
  echo "== test: $preset"
  ctest --preset "$preset" -j2 || status=1
done
if ((status)); then
  echo "FAILED: see the test output above" >&2
fi
exit $status
