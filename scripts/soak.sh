#!/usr/bin/env bash
# A long headless session of random play (default 1,000,000 frames) that fails when memory or
# the scene's object count keeps growing (tools/soak).
#   bash scripts/soak.sh 1000000
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target soak
./build/release/tools/soak/soak "${1:-1000000}" --seed "${2:-1}"
