// The distinct-cell tables and the exact solver, checked against the board and the naive solver.
#include "ExactSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "BoardFixtures.h"
#include "DiamondCells.h"
#include "NaiveSolver.h"

namespace rg {
namespace {

// As a set, a unit can be compared whatever the order of its cells, and a repeated cell would
// shrink its size below nine.
std::set<int> CellSet(const Unit& unit) {
    return {unit.cells.begin(), unit.cells.end()};
}

// A solution is accepted only when all distinct cells are filled, no rule is broken and every
// nonzero given is kept.
bool Solves(const CellDigits& solution, const CellDigits& givens) {
    if (FilledCount(solution) != kCellsDistinct || !DigitsConsistent(solution)) return false;
    for (int cell = 0; cell < kCellsDistinct; ++cell)
        if (givens[cell] != 0 && givens[cell] != solution[cell]) return false;
    return true;
}

// Row r is the outer loop and column c the inner one, so cells are numbered row by row within a
// grid, grid after grid. Lower copies take no number of their own.
TEST(DiamondCells, NumberEveryStoredCellOnceInReadingOrder) {
    std::set<int> seen;
    int previous = -1;
    for (int g = 1; g <= 9; ++g)
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                const int cell = CellIndex(g, c, r);
                ASSERT_GE(cell, 0);
                ASSERT_LT(cell, kCellsDistinct);
                const CellRef other = OtherCopy(g, c, r);
                // A lower copy reuses its upper copy's index. CellPosition reports the upper copy
                // and LowerPosition reports this one.
                if (IsLowerCopy(g, c, r)) {
                    EXPECT_EQ(cell, CellIndex(other.grid, other.column, other.row));
                    EXPECT_EQ(CellPosition(cell), other);
                    EXPECT_EQ(LowerPosition(cell), (CellRef{g, c, r}));
                    continue;
                }
                // Each position that is not a lower copy takes the next number, with no gap.
                EXPECT_EQ(cell, previous + 1) << g << " " << c << " " << r;
                previous = cell;
                seen.insert(cell);
                EXPECT_EQ(CellPosition(cell), (CellRef{g, c, r}));
                // For an unshared cell, OtherCopy gives grid 0, and LowerPosition must match it.
                EXPECT_EQ(LowerPosition(cell), other); // grid 0 when not shared
            }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kCellsDistinct));
    // Grid 1 has 81 cells of its own; grid 2 begins with its row 1, column 1.
    EXPECT_EQ(CellIndex(2, 1, 1), 81);
    // Grid 2's (9, 1) is the lower copy of grid 1's (3, 7), so both give the same number.
    EXPECT_EQ(CellIndex(2, 9, 1), CellIndex(1, 3, 7));
    EXPECT_EQ(CellIndex(9, 9, 9), kCellsDistinct - 1);
}

TEST(DiamondCells, UnitsAreTheRowsColumnsAndBoxesOfEveryGrid) {
    // Every grid's 27 units, read from the stored cells, are units of the table.
    std::map<std::set<int>, int> byCells;
    std::map<UnitKind, int> kinds;
    for (int u = 0; u < kUnits; ++u) {
        EXPECT_EQ(CellSet(Units()[u]).size(), 9u);
        // Keying by cell set makes two equal units collapse. The size check after the loop
        // therefore shows that all units differ.
        byCells[CellSet(Units()[u])] = u;
        ++kinds[Units()[u].kind];
    }
    EXPECT_EQ(byCells.size(), static_cast<std::size_t>(kUnits));
    EXPECT_EQ(kinds[UnitKind::Row], 81);
    EXPECT_EQ(kinds[UnitKind::Column], 81);
    // There are 81 boxes in the grids, less 12, because each shared box is a single unit of both
    // grids.
    EXPECT_EQ(kinds[UnitKind::Box], 69);
    for (int g = 1; g <= 9; ++g)
        for (int k = 1; k <= 9; ++k) {
            std::set<int> row, column, box;
            // For box k, fc is its first column and fr its first row. For example, k = 6 gives fc
            // = 4 and fr = 7.
            const int fc = (k - 1) / 3 * 3 + 1, fr = (k - 1) % 3 * 3 + 1;
            for (int i = 1; i <= 9; ++i) {
                row.insert(CellIndex(g, i, k));
                column.insert(CellIndex(g, k, i));
                box.insert(CellIndex(g, fc + (i - 1) / 3, fr + (i - 1) % 3));
            }
            EXPECT_TRUE(byCells.count(row) && byCells.count(column) && byCells.count(box))
                << "grid " << g << " unit " << k;
        }
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        const bool shared = LowerPosition(cell).grid != 0;
        // A shared cell lies in a row and a column of each grid plus the one box the grids share,
        // so 5 units. Its peers are 20 + 20 − 8 = 32, because its 8 box peers are counted in both
        // grids.
        EXPECT_EQ(UnitsOf(cell).size(), shared ? 5u : 3u);
        EXPECT_EQ(PeersOf(cell).size(), shared ? 32u : 20u);
        for (int peer : PeersOf(cell)) {
            const auto back = PeersOf(peer);
            // The peer relation is checked to be symmetric.
            EXPECT_NE(std::find(back.begin(), back.end(), cell), back.end());
        }
    }
}

TEST(DiamondCells, HalfTurnPairsTheCellsWhicheverCopyItIsTakenThrough) {
    int fixed = 0;
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        // A half turn applied twice gives back the cell.
        EXPECT_EQ(MirrorCell(MirrorCell(cell)), cell);
        if (MirrorCell(cell) == cell) ++fixed;
    }
    // Only the centre of grid 5 maps to itself.
    EXPECT_EQ(fixed, 1);
    EXPECT_EQ(MirrorCell(CellIndex(5, 5, 5)), CellIndex(5, 5, 5));
    // Lower copies are included, so the mirror must agree whichever copy a shared cell is reached
    // through.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                EXPECT_EQ(MirrorCell(CellIndex(g, c, r)), CellIndex(10 - g, 10 - c, 10 - r));
    // A shared cell of grids 1 and 2 turns into a shared cell of grids 8 and 9.
    EXPECT_EQ(MirrorCell(CellIndex(2, 7, 1)), CellIndex(9, 9, 3));
    // The mirror of (1, 1, 7) is (9, 9, 3), a lower copy, so its position is reported as its upper
    // copy (8, 3, 9).
    EXPECT_EQ(CellPosition(MirrorCell(CellIndex(1, 1, 7))), (CellRef{8, 3, 9}));
}

TEST(DiamondCells, SegmentsAreExactlyWhereUnitsOverlap) {
    std::map<std::set<int>, std::set<int>> overlaps; // shared cells -> units holding them
    for (int a = 0; a < kUnits; ++a)
        for (int b = a + 1; b < kUnits; ++b) {
            std::set<int> shared;
            for (int cell : CellSet(Units()[a]))
                if (CellSet(Units()[b]).count(cell)) shared.insert(cell);
            // A row meets a column in one cell; such single-cell overlaps are not segments.
            if (shared.size() < 2) continue;
            EXPECT_EQ(shared.size(), 3u);
            // Both unit indices are added to the set of units holding these cells.
            overlaps[shared].insert({a, b});
        }
    EXPECT_EQ(overlaps.size(), static_cast<std::size_t>(kSegments));
    int threeUnits = 0;
    for (const Segment& seg : Diamond().segments) {
        const std::set<int> cells(seg.cells.begin(), seg.cells.end());
        ASSERT_TRUE(overlaps.count(cells));
        EXPECT_EQ(overlaps[cells],
                  std::set<int>(seg.units.begin(), seg.units.begin() + seg.unitCount));
        threeUnits += seg.unitCount == 3;
        for (int u = 0; u < seg.unitCount; ++u) {
            // The segment cells together with rest[u] must rebuild unit u exactly, so rest[u]
            // holds the unit's other six cells.
            std::set<int> rest(seg.rest[u].begin(), seg.rest[u].end());
            rest.insert(cells.begin(), cells.end());
            EXPECT_EQ(rest, CellSet(Units()[seg.units[u]]));
        }
    }
    // 12 boxes × 6 stretches (3 rows and 3 columns).
    EXPECT_EQ(threeUnits, 12 * 6); // every stretch of a shared box lies in a line of each grid
}

TEST(DiamondCells, BoardsConvertBothWays) {
    const Board puzzle = fixtures::PuzzleFrom(fixtures::RelabelledSolvedBoard(3), 40, 9);
    const CellDigits clues = CluesOf(puzzle);
    // One entry per distinct cell, so the two ways of counting clues must agree.
    EXPECT_EQ(FilledCount(clues), ClueCount(puzzle));
    const Board back = BoardFromClues(clues);
    EXPECT_EQ(fixtures::Digest(back), fixtures::Digest(puzzle));
    EXPECT_TRUE(fixtures::SharedCopiesEqual(back));
    // A board built from the clues reads back as exactly those clues.
    EXPECT_EQ(ValuesOf(back), clues);
    EXPECT_TRUE(DigitsConsistent(ValuesOf(fixtures::PatternSolvedBoard())));
}

// Random solutions thinned to 38..72 % of the cells, every third one with a
// given changed to another digit that breaks no rule: both solvers must agree
// on the exact count up to 6, and the cases must include none, one and several.
TEST(ExactSolver, AgreesWithTheNaiveSolverOnNoneOneAndManySolutions) {
    std::map<int, int> outcomes;
    for (std::uint64_t seed = 1; seed <= 45; ++seed) {
        RandomSource random(seed);
        const std::optional<CellDigits> solution = RandomSolution(random);
        ASSERT_TRUE(solution);
        CellDigits givens{};
        // keep lies in 38..72, as the comment above states.
        const int keep = 38 + random.Random(35);
        for (int cell = 0; cell < kCellsDistinct; ++cell)
            if (random.Random(100) < keep) givens[cell] = (*solution)[cell];
        if (seed % 3 == 0) {
            // The scan starts at a random cell and wraps around. It replaces the first given whose
            // next digit (for example 4 → 5, or 9 → 1) breaks no rule.
            for (int cell = random.Random(kCellsDistinct);; cell = (cell + 1) % kCellsDistinct) {
                if (givens[cell] == 0) continue;
                CellDigits changed = givens;
                changed[cell] = static_cast<std::uint8_t>(givens[cell] % 9 + 1);
                if (!DigitsConsistent(changed)) continue;
                givens = changed;
                break;
            }
        }
        const CountResult exact = CountSolutions(givens, 6);
        const naive::NaiveCount reference =
            naive::NaiveCountSolutions(BoardFromClues(givens), 6, 3000000);
        // An exhausted budget would make the counts incomparable, so both searches must finish.
        ASSERT_FALSE(exact.budgetExhausted) << seed;
        ASSERT_FALSE(reference.budgetExhausted) << seed;
        EXPECT_EQ(exact.count, reference.count) << "seed " << seed << ", keep " << keep;
        if (exact.count > 0) {
            EXPECT_TRUE(Solves(exact.solution, givens)) << seed;
        }
        // Counts of two or more share the key 2, so three outcome classes are tallied.
        ++outcomes[std::min(exact.count, 2)];
    }
    EXPECT_GT(outcomes[0], 0);
    EXPECT_GT(outcomes[1], 0);
    EXPECT_GT(outcomes[2], 0);
}

TEST(ExactSolver, GivensThatCannotBeCompletedHaveNoSolution) {
    // Two equal digits in one row of grid 7.
    CellDigits clash{};
    // The two 3s stand in row 4 of grid 7.
    clash[CellIndex(7, 2, 4)] = clash[CellIndex(7, 8, 4)] = 3;
    EXPECT_FALSE(DigitsConsistent(clash));
    EXPECT_EQ(CountSolutions(clash).count, 0);
    EXPECT_EQ(naive::NaiveCountSolutions(BoardFromClues(clash), 2, 1000).count, 0);

    // No rule broken, yet the centre of grid 5 has no digit left: its own
    // digit moves to (1, 5) of its row, whose column and box give that digit
    // up, so the row lacks only the digit (1, 5) had, which the centre's
    // column holds.
    const CellDigits solved = ValuesOf(fixtures::RelabelledSolvedBoard(5));
    CellDigits dead = solved;
    const int centre = CellIndex(5, 5, 5), moved = CellIndex(5, 1, 5);
    const std::uint8_t digit = solved[centre];
    for (int k = 1; k <= 9; ++k) {
        // The sweep covers column 1 of grid 5 and its box of columns 1..3, rows 4..6. The digit is
        // removed there so that it can move to (1, 5) without a clash.
        for (int cell : {CellIndex(5, 1, k), CellIndex(5, 1 + (k - 1) / 3, 4 + (k - 1) % 3)})
            if (dead[cell] == digit) dead[cell] = 0;
    }
    dead[centre] = 0;
    dead[moved] = digit;
    // No rule may be broken, so that only the search can find the dead end.
    ASSERT_TRUE(DigitsConsistent(dead));
    EXPECT_EQ(CountSolutions(dead).count, 0);
    EXPECT_EQ(naive::NaiveCountSolutions(BoardFromClues(dead), 2, 1000).count, 0);
}

TEST(ExactSolver, StopsAtTheLimitAndReportsAnExhaustedBudget) {
    const CellDigits empty{};
    const CountResult two = CountSolutions(empty, 2);
    // The search on an empty grid stops at the limit of 2.
    EXPECT_EQ(two.count, 2);
    EXPECT_FALSE(two.budgetExhausted);
    EXPECT_TRUE(Solves(two.solution, empty));

    const CountResult cut = CountSolutions(empty, 1000000, 50);
    EXPECT_TRUE(cut.budgetExhausted);
    EXPECT_LT(cut.count, 1000000);
    EXPECT_EQ(cut.nodes, 51); // the node over the budget is counted, not searched

    // A budget of 1 node cannot settle an empty grid.
    EXPECT_EQ(ClassifySolutions(empty, 1), SolutionCount::BudgetExhausted);
    EXPECT_EQ(ClassifySolutions(empty), SolutionCount::Multiple);
    const CellDigits solved = ValuesOf(fixtures::PatternSolvedBoard());
    EXPECT_EQ(ClassifySolutions(solved), SolutionCount::Unique);
    CellDigits broken = solved;
    // Cells 0 and 1 are columns 1 and 2 of grid 1's row 1, so copying one into the other repeats a
    // digit in that row.
    broken[0] = broken[1];
    EXPECT_EQ(ClassifySolutions(broken), SolutionCount::None);
    // A limit of 0 gives no solution even for a solved grid.
    EXPECT_EQ(CountSolutions(solved, 0).count, 0);
}

TEST(ExactSolver, RandomSolutionsAreValidReproducibleAndKeepTheGivens) {
    std::set<CellDigits> different;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        RandomSource a(seed), b(seed);
        const std::optional<CellDigits> first = RandomSolution(a);
        const std::optional<CellDigits> again = RandomSolution(b);
        ASSERT_TRUE(first && again);
        EXPECT_TRUE(Solves(*first, CellDigits{}));
        // The same seed gives the same solution.
        EXPECT_EQ(*first, *again);
        different.insert(*first);
    }
    // The five seeds give five different solutions.
    EXPECT_EQ(different.size(), 5u);

    CellDigits givens{};
    givens[CellIndex(1, 1, 1)] = 4;
    givens[CellIndex(2, 8, 2)] = 9; // a shared cell, given through its lower copy
    givens[CellIndex(9, 9, 9)] = 4;
    RandomSource random(11);
    const std::optional<CellDigits> completed = RandomSolution(random, givens);
    ASSERT_TRUE(completed);
    EXPECT_TRUE(Solves(*completed, givens));

    CellDigits impossible{};
    // Two 2s in row 1 of grid 3 leave nothing to complete, so no solution is returned.
    impossible[CellIndex(3, 1, 1)] = impossible[CellIndex(3, 9, 1)] = 2;
    EXPECT_FALSE(RandomSolution(random, impossible));
}

} // namespace
} // namespace rg
