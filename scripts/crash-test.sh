#!/usr/bin/env bash
# Kills the game and the preference store's writer with SIGKILL N times (default 500) at random
# moments and checks every committed value and every restart (tools/crash-test).
#   bash scripts/crash-test.sh 500
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target crash-test tabletop
./build/release/tools/crash-test/crash-test "${1:-500}" --seed "${2:-1}"
