#!/usr/bin/env bash
# Builds everything (native, sanitized, and the 32-bit Windows exe) and runs
# every test: the rules, the layer's conformance suite on our layer and on
# the platform under Wine, and the end-to-end tests of both programs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)
for preset in windows default sanitize; do
  echo "== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
done

status=0
for preset in windows sanitize default; do
  echo "== test: $preset"
  ctest --preset "$preset" -j2 || status=1
done
if ((status)); then
  echo "FAILED: see the test output above" >&2
fi
exit $status
