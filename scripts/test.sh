#!/usr/bin/env bash
# Builds everything with warnings as errors and runs all tests through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=${RG_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DRG_WERROR=ON
cmake --build "$build" -j "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
