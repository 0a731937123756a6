#!/usr/bin/env bash
# Builds the game natively and starts it on the current X display.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
cmake --preset default >/dev/null
cmake --build --preset default --target flinkor -j"$(nproc)"
exec ./build/flinkor
