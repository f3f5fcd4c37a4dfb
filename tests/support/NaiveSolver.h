// The textbook backtracking solver: the reference the exact solver is checked and timed against.
#pragma once

#include <cstdint>

#include "Board.h"

namespace rg::naive {

struct NaiveCount {
    int count = 0;                // solutions found, at most the limit
    bool budgetExhausted = false; // gave up after the node budget: count is a lower bound
    std::int64_t nodes = 0;
};

// Counts the solutions of the board's cellValue digits (0 = empty) up to the
// limit. Plain backtracking straight on the board arrays: at every node each
// empty cell (a shared cell once, by its upper copy) has its digits worked
// out from the column, row and box of its grid, and of the other grid for a
// shared cell; the search branches on a cell with the fewest, writing both
// copies. No propagation, no bookkeeping between nodes. A board that breaks
// the rule has no solution.
NaiveCount NaiveCountSolutions(const Board& board, int limit, std::int64_t nodeBudget);

} // namespace rg::naive
