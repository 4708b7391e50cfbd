#!/usr/bin/env bash
# Installs what is missing, checks the includes against the module map, builds the release
# preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 tools/check-layers.py
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
ctest --preset release -j "$(nproc)" "$@"
