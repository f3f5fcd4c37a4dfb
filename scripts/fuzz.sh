#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan and UBSan and runs each over its seed corpus,
# then for a bounded time. Usage: fuzz.sh [SECONDS per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
seconds=${1:-60}
build=${RG_FUZZ_DIR:-build-fuzz}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DRG_WERROR=ON -DRG_CORE_ONLY=ON -DRG_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j "$(nproc)" --target $(ls fuzz/*Fuzz.cpp | xargs -n1 basename | sed 's/Fuzz.cpp//; s/.*/fuzz_\L&/')
for target in "$build"/fuzz/fuzz_*; do
    name=$(basename "$target")
    corpus="fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    # The seed corpus first (every file must pass), then new inputs for a while.
    "$target" -runs=0 "$corpus"
    "$target" -max_total_time="$seconds" -print_final_stats=1 "$work" "$corpus" 2>&1 | tail -n 12
    rm -rf "$work"
done
