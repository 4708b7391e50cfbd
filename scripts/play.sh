#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it: the window when a display
# exists, the headless demo otherwise. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release -DTT_BUILD_TESTS=OFF -DTT_BUILD_BENCH=OFF >/dev/null
cmake --build --preset release -j "$(nproc)" --target tabletop
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/src/app/tabletop play "$@"
else
  exec ./build/release/src/app/tabletop run --demo "$@"
fi
