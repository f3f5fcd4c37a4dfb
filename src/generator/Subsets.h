// Enumerating the n-element subsets of a short list, for subsets and fish.
#pragma once

namespace rg {

// Calls visit(chosen) for every n-element subset of items (n <= 4), in
// lexicographic order of positions; any other n visits nothing.
template <typename Visit> void ForEachSubset(const int* items, int count, int n, Visit visit) {
    constexpr int kMaxSize = 4;
    if (n < 0 || n > kMaxSize) return;
    int chosen[kMaxSize];
    const auto recurse = [&](auto& self, int start, int depth) -> void {
        if (depth == n) {
            visit(chosen);
            return;
        }
        if (depth >= kMaxSize) return; // unreachable; keeps the bound visible to the optimiser
        for (int i = start; i <= count - (n - depth); ++i) {
            chosen[depth] = items[i];
            self(self, i + 1, depth + 1);
        }
    };
    recurse(recurse, 0, 0);
}

} // namespace rg
