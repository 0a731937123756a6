#!/usr/bin/env bash
# Builds and runs the benchmarks against the native build, on a private
# virtual display.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build --preset default --target layer_bench guard_bench -j"$(nproc)"
tests/tools/with-display -- build/bench/layer_bench "$@"
build/bench/guard_bench "$@"
