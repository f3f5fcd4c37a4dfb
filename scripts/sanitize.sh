#!/usr/bin/env bash
# Builds the whole project and its tests (GUI tests included) with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test. Leaks inside third-party libraries (Qt,
# fontconfig) are suppressed by library name in scripts/lsan.supp; the project's own code has none.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=${RG_SANITIZE_DIR:-build-sanitize}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DRG_WERROR=ON -DRG_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
