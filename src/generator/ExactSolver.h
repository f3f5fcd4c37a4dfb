// The exact solver of any board shape (the diamond by default): counts solutions up to a limit and
// builds random full solutions.
#pragma once

#include <cstdint>
#include <optional>

#include "DiamondCells.h"
#include "RandomSource.h"

namespace rg {

// Search nodes (one per visited position of the search tree) a count may
// spend before it gives up. The shipped puzzles take one to a handful; the
// default stops a pathological board after a few tenths of a second.
inline constexpr std::int64_t kDefaultNodeBudget = 200000;

struct CountResult {
    int count = 0;                // solutions found, at most the limit
    bool budgetExhausted = false; // the search stopped early: count is only a lower bound
    std::int64_t nodes = 0;       // search nodes visited
    CellDigits solution{};        // the first solution found, when count >= 1
};

// Counts the solutions of the givens (0 = empty) until limit of them are
// found. Candidates are bit masks per cell, combined per unit with bit
// operations. After every placement naked and hidden singles are propagated
// through the units that changed, and once they run dry locked candidates
// and naked and hidden pairs; then the search branches on an undecided cell
// with the fewest candidates, among those the one changed last. Givens that
// break the rule have no solution.
// Cells beyond the shape's count are left 0 in the solution.
CountResult CountSolutions(const Shape& shape, const CellDigits& givens, int limit = 2,
                           std::int64_t nodeBudget = kDefaultNodeBudget);
inline CountResult CountSolutions(const CellDigits& givens, int limit = 2,
                                  std::int64_t nodeBudget = kDefaultNodeBudget) {
    return CountSolutions(Diamond(), givens, limit, nodeBudget);
}

// What a count to the limit 2 means for a puzzle.
enum class SolutionCount { None, Unique, Multiple, BudgetExhausted };
SolutionCount ClassifySolutions(const Shape& shape, const CellDigits& givens,
                                std::int64_t nodeBudget = kDefaultNodeBudget);
inline SolutionCount ClassifySolutions(const CellDigits& givens,
                                       std::int64_t nodeBudget = kDefaultNodeBudget) {
    return ClassifySolutions(Diamond(), givens, nodeBudget);
}

// A random completion of the givens (all empty: a random solved diamond):
// the same search with the choice among equally constrained cells and the
// order of the digits drawn from random. Nothing when the givens have no
// solution or the budget runs out.
std::optional<CellDigits> RandomSolution(const Shape& shape, RandomSource& random,
                                         const CellDigits& givens = {},
                                         std::int64_t nodeBudget = kDefaultNodeBudget);
inline std::optional<CellDigits> RandomSolution(RandomSource& random, const CellDigits& givens = {},
                                                std::int64_t nodeBudget = kDefaultNodeBudget) {
    return RandomSolution(Diamond(), random, givens, nodeBudget);
}

} // namespace rg
