#!/usr/bin/env bash
# Builds the game and starts it (for now: shows a shipped puzzle with the puzzle tool).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target rautengitter-tool
./build/tools/rautengitter-tool show data/leicht.rgt 0
