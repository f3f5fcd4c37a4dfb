#!/usr/bin/env bash
# Builds the core libraries, the tool and their tests with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs those tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=${RG_SANITIZE_DIR:-build-sanitize}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DRG_WERROR=ON -DRG_CORE_ONLY=ON \
    -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
