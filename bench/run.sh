#!/usr/bin/env bash
# Builds and runs the benchmarks against the native build, on a private
# virtual display.
#   bench/run.sh web   the web build's figures instead, in headless Chromium
#                      (needs scripts/test.sh's npm install in tests/web)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == web ]]; then
  cmake --preset web >/dev/null
  cmake --build --preset web --target flinkor flinkor_page -j"$(nproc)"
  exec node bench/web_bench.mjs build-web/page
fi
cmake --preset default >/dev/null
cmake --build --preset default --target layer_bench guard_bench -j"$(nproc)"
tests/tools/with-display -- build/bench/layer_bench "$@"
build/bench/guard_bench "$@"
