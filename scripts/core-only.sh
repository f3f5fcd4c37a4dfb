#!/usr/bin/env bash
# Builds the Qt-free libraries (core, drawing, game flow, printout and help decisions), the puzzle
# tool and their tests with Qt left out of the build (-DRG_CORE_ONLY=ON), and runs those tests. A Qt
# include or a Qt library in any of them fails here.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${RG_CORE_BUILD_DIR:-build-core-only}
cmake -S . -B "$build" -G Ninja -DRG_WERROR=ON -DRG_CORE_ONLY=ON
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
