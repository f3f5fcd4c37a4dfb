#!/usr/bin/env bash
# Builds the game and starts it; arguments go to the game (e.g. --dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja
cmake --build build -j "$(nproc)" --target rautengitter rautengitter-tool
exec ./build/src/app/rautengitter "$@"
