// Tests of the board shuffle: single moves, renaming, move and draw order, and what a shuffle
// keeps. transcription, and the invariants a shuffle keeps.
#include "Shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixtures.h"
#include "RuleCheck.h"

namespace rg {
namespace {

using fixtures::Digest;
using fixtures::SharedCopiesEqual;

// ---------------------------------------------------------------------------
// A literal transcription of the shuffle, written straight from the group
// list with its own cell swaps and no tables, as the reference for the order
// of the moves and of the random draws.
namespace literal {

// Swaps the value and the clue of two cells of grid g and nothing else: candidate flags are left
// alone, and the stored copy of a shared cell in the neighbouring grid is not touched, so keeping
// shared boxes in step is left to the callers that pair lines across grids.
void SwapCell(Board& b, int g, int c1, int r1, int c2, int r2) {
    std::swap(b.cellValue[g][c1][r1], b.cellValue[g][c2][r2]);
    std::swap(b.clueValue[g][c1][r1], b.clueValue[g][c2][r2]);
}
// Exchanges rows r1 and r2 across all nine columns of one grid; Cols does the same for two
// columns.
void Rows(Board& b, int g, int r1, int r2) {
    for (int c = 1; c <= 9; ++c) SwapCell(b, g, c, r1, c, r2);
}
void Cols(Board& b, int g, int c1, int c2) {
    for (int row = 1; row <= 9; ++row) SwapCell(b, g, c1, row, c2, row);
}
// Stack s covers columns 3s-2 to 3s, so stacks 1 and 2 trade columns 1↔4, 2↔5 and 3↔6, one row at
// a time.
void Stacks(Board& b, int g, int s1, int s2) {
    for (int row = 1; row <= 9; ++row)
        for (int k = 0; k < 3; ++k) SwapCell(b, g, 3 * s1 - 2 + k, row, 3 * s2 - 2 + k, row);
}
// Band b covers rows 3b-2 to 3b; bands 2 and 3 trade rows 4↔7, 5↔8 and 6↔9.
void Bands(Board& b, int g, int b1, int b2) {
    for (int c = 1; c <= 9; ++c)
        for (int k = 0; k < 3; ++k) SwapCell(b, g, c, 3 * b1 - 2 + k, c, 3 * b2 - 2 + k);
}

// r is 1 or 2 in the shuffle: r = 1 swaps rows 1 and 2 of grid 1, r = 2 swaps rows 2 and 3, so row
// 1 can move down one place per call.
void G1(Board& b, int r) {
    Rows(b, 1, r, r + 1);
}
// The half-turn image of G1: cell (g, c, row) maps to (10-g, 10-c, 10-row), so grid 1 rows r, r+1
// become grid 9 rows 10-r, 9-r; with r = 1 that is rows 9 and 8.
void G2(Board& b, int r) {
    Rows(b, 9, 10 - r, 9 - r);
}
// G3 and G4 form the same image pair for columns of grids 4 and 6.
void G3(Board& b, int r) {
    Cols(b, 4, r, r + 1);
}
void G4(Board& b, int r) {
    Cols(b, 6, 10 - r, 9 - r);
}
// A group that reaches a shared box moves the matching lines in every grid that stores it: grid
// 1's rows 7 to 9 are stored again as grid 2's rows 1 to 3, so grid 2 rows r, r+1 go together with
// grid 1 rows r+6, r+7.
void G5(Board& b, int r) {
    Rows(b, 2, r, r + 1);
    Rows(b, 1, r + 6, r + 7);
    Rows(b, 3, r, r + 1);
}
// Image of G5 under the half turn with the same r: grid 2 → 8, grid 1 → 9, grid 3 → 7, and rows
// r+6, r+7 of grid 1 → rows 4-r, 3-r of grid 9.
void G6(Board& b, int r) {
    Rows(b, 7, 10 - r, 9 - r);
    Rows(b, 9, 4 - r, 3 - r);
    Rows(b, 8, 10 - r, 9 - r);
}
void G7(Board& b, int r) {
    Cols(b, 2, r, r + 1);
    Cols(b, 4, r + 6, r + 7);
    Cols(b, 7, r, r + 1);
}
void G8(Board& b, int r) {
    Cols(b, 3, 10 - r, 9 - r);
    Cols(b, 6, 4 - r, 3 - r);
    Cols(b, 8, 10 - r, 9 - r);
}
// This group is its own half-turn image: grid 2 row r+3 maps to grid 8 row 7-r, and grid 3 to grid
// 7, so it needs no partner.
void G9(Board& b, int r) {
    Rows(b, 2, r + 3, r + 4);
    Rows(b, 3, r + 3, r + 4);
    Rows(b, 7, 7 - r, 6 - r);
    Rows(b, 8, 7 - r, 6 - r);
}
// The column counterpart of G9, again its own image: grid 2 ↔ grid 8 and grid 7 ↔ grid 3.
void G10(Board& b, int r) {
    Cols(b, 2, r + 3, r + 4);
    Cols(b, 7, r + 3, r + 4);
    Cols(b, 3, 7 - r, 6 - r);
    Cols(b, 8, 7 - r, 6 - r);
}
// Five grids move together through the middle band; G12b is its half-turn image (grid 4 rows r,
// r+1 ↔ grid 6 rows 10-r, 9-r).
void G12a(Board& b, int r) {
    Rows(b, 4, r, r + 1);
    Rows(b, 2, r + 6, r + 7);
    Rows(b, 5, r, r + 1);
    Rows(b, 3, r + 6, r + 7);
    Rows(b, 6, r, r + 1);
}
void G12b(Board& b, int r) {
    Rows(b, 4, 10 - r, 9 - r);
    Rows(b, 7, 4 - r, 3 - r);
    Rows(b, 5, 10 - r, 9 - r);
    Rows(b, 8, 4 - r, 3 - r);
    Rows(b, 6, 10 - r, 9 - r);
}
void G12c(Board& b, int r) {
    Cols(b, 1, r, r + 1);
    Cols(b, 2, r + 6, r + 7);
    Cols(b, 5, r, r + 1);
    Cols(b, 7, r + 6, r + 7);
    Cols(b, 9, r, r + 1);
}
// Image of G12c: grid 1 ↔ 9, grid 2 ↔ 8, grid 5 ↔ 5, with columns 10-r, 9-r and 4-r, 3-r.
void G12d(Board& b, int r) {
    Cols(b, 1, 10 - r, 9 - r);
    Cols(b, 3, 4 - r, 3 - r);
    Cols(b, 5, 10 - r, 9 - r);
    Cols(b, 8, 4 - r, 3 - r);
    Cols(b, 9, 10 - r, 9 - r);
}

// Builds a random permutation of 1..9 by rejection: each digit keeps drawing until it hits an
// unused target, so the number of draws varies from call to call. map[0] stays 0, so empty cells
// and missing clues stay empty.
void Relabel(Board& b, RandomSource& rnd) {
    bool free[10];
    int map[10];
    for (int i = 0; i <= 9; ++i) {
        free[i] = true;
        map[i] = 0;
    }
    for (int i = 1; i <= 9; ++i) {
        // With i = 9 only one target is left free, so on average about nine draws are spent before
        // it comes up; the callers depend on this exact draw sequence.
        int k = rnd.Random(9) + 1;
        while (!free[k]) k = rnd.Random(9) + 1;
        map[i] = k;
        free[k] = false;
    }
    // The indices run from 1, so values stored at index 0 of any dimension are never renamed.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int row = 1; row <= 9; ++row) {
                b.cellValue[g][c][row] = static_cast<std::uint8_t>(map[b.cellValue[g][c][row]]);
                b.clueValue[g][c][row] = static_cast<std::uint8_t>(map[b.clueValue[g][c][row]]);
            }
}

// One draw per toss, true on 0.
bool Toss(RandomSource& rnd) {
    return rnd.Random(2) == 0;
}

// The literal reference for ShuffleBoard: it clears every candidate flag, then runs 101 to 250
// cycles of line moves, each cycle ending with a fresh renaming of the digits.
void Shuffle(Board& b, bool keepSymmetry, RandomSource& rnd) {
    // Clears all 10^4 flags, the unused index-0 slots included, which the tests observe by setting
    // every flag beforehand.
    for (int g = 0; g <= 9; ++g)
        for (int c = 0; c <= 9; ++c)
            for (int row = 0; row <= 9; ++row)
                for (int d = 0; d <= 9; ++d) b.candidateFlag[g][c][row][d] = false;
    // Random(150) gives 0..149, so n lies in 101..250.
    const int n = rnd.Random(150) + 101;
    for (int cycle = 1; cycle <= n; ++cycle) {
        int r = 0;
        // In symmetric mode every group runs together with its half-turn image under one shared r,
        // and the self-symmetric extras run on a single toss. The clue pattern therefore maps onto
        // itself, at the cost of fewer independent choices.
        if (keepSymmetry) {
            r = rnd.Random(2) + 1;
            G1(b, r);
            G2(b, r);
            G3(b, r);
            G4(b, r);
            r = rnd.Random(2) + 1;
            G5(b, r);
            G6(b, r);
            G7(b, r);
            G8(b, r);
            r = rnd.Random(2) + 1;
            G9(b, r);
            G10(b, r);
            if (Toss(rnd)) {
                // Rows 4 and 6 of grid 5 map onto each other under the half turn, so this pair may
                // be swapped in symmetric mode; the 4,5 swap in free mode has image 6,5 and is
                // left out here.
                Rows(b, 5, 4, 6);
                Cols(b, 5, 4, 6);
            }
            r = rnd.Random(2) + 1;
            G12a(b, r);
            G12b(b, r);
            G12c(b, r);
            G12d(b, r);
            if (Toss(rnd)) {
                // Stacks 1,2 of grid 4 and stacks 3,2 of grid 6 are images of each other, as are
                // bands 1,2 of grid 1 and bands 3,2 of grid 9.
                Stacks(b, 4, 1, 2);
                Stacks(b, 6, 3, 2);
                Bands(b, 1, 1, 2);
                Bands(b, 9, 2, 3);
            }
        } else {
            // In free mode each move gets its own toss, 22 per cycle, so a move can run without
            // its image. Alongside the four r draws this makes the draw count differ from
            // symmetric mode's two tosses.
            r = rnd.Random(2) + 1;
            if (Toss(rnd)) G1(b, r);
            if (Toss(rnd)) G2(b, r);
            if (Toss(rnd)) G3(b, r);
            if (Toss(rnd)) G4(b, r);
            r = rnd.Random(2) + 1;
            if (Toss(rnd)) G5(b, r);
            if (Toss(rnd)) G6(b, r);
            if (Toss(rnd)) G7(b, r);
            if (Toss(rnd)) G8(b, r);
            r = rnd.Random(2) + 1;
            if (Toss(rnd)) G9(b, r);
            if (Toss(rnd)) G10(b, r);
            if (Toss(rnd)) Rows(b, 5, 4, 6);
            if (Toss(rnd)) Rows(b, 5, 4, 5);
            if (Toss(rnd)) Cols(b, 5, 4, 6);
            if (Toss(rnd)) Cols(b, 5, 4, 5);
            r = rnd.Random(2) + 1;
            if (Toss(rnd)) G12a(b, r);
            if (Toss(rnd)) G12b(b, r);
            if (Toss(rnd)) G12c(b, r);
            if (Toss(rnd)) G12d(b, r);
            if (Toss(rnd)) Stacks(b, 4, 1, 2);
            if (Toss(rnd)) Stacks(b, 6, 3, 2);
            if (Toss(rnd)) Bands(b, 1, 1, 2);
            if (Toss(rnd)) Bands(b, 9, 2, 3);
        }
        // Renaming in every cycle, after the moves, puts the relabel draws between the move draws;
        // changing this order changes every later draw.
        Relabel(b, rnd);
    }
}

} // namespace literal

// ---------------------------------------------------------------------------
// Fixtures.

// Clues, player entries and empty cells of one solution, shared copies in step.
Board MixedBoard(std::uint64_t seed) {
    // Every value is taken from one solved board, so clues and player entries agree and the rule
    // check passes.
    const Board solved = fixtures::RelabelledSolvedBoard(seed);
    Board board = fixtures::PuzzleFrom(solved, 35, seed + 1);
    const Board player = fixtures::PlayerFilledFrom(solved, 30, seed + 2);
    // Player entries fill only cells without a clue, so every clue cell still holds its clue.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (board.clueValue[g][c][r] == 0 && player.cellValue[g][c][r] != 0)
                    board.cellValue[g][c][r] = player.cellValue[g][c][r];
    return board;
}

// A puzzle whose clue pattern is unchanged by the half turn: each distinct
// cell is decided once together with its image, so a kept cell's image is
// kept too, whichever stored copy of a shared cell either of them is.
Board SymmetricPuzzle(std::uint64_t seed) {
    // The returned board holds clues only: each kept cell gets the same digit as both value and
    // clue.
    const Board solved = fixtures::RelabelledSolvedBoard(seed);
    RandomSource random(seed);
    // Canonical copy of a stored cell: the upper copy of a shared cell.
    const auto canonical = [](int g, int c, int r) {
        return IsLowerCopy(g, c, r) ? OtherCopy(g, c, r) : CellRef{g, c, r};
    };
    // Indexed by the canonical cell, so both stored copies of a shared cell read and write the
    // same decision.
    int decided[10][10][10]{}; // 0 undecided, 1 kept, 2 emptied
    Board board;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const CellRef self = canonical(g, c, r);
                const CellRef image = canonical(10 - g, 10 - c, 10 - r);
                int& mine = decided[self.grid][self.column][self.row];
                int& theirs = decided[image.grid][image.column][image.row];
                // About 35 percent of the pairs are kept. Writing mine and theirs together means a
                // cell visited later as an image already has its answer; a self-image such as grid
                // 5 cell (5,5) just writes one entry twice.
                if (mine == 0) mine = theirs = random.Random(100) < 35 ? 1 : 2;
                if (mine == 1) {
                    // Only the canonical (upper) copy is written here; SyncSharedBoxes then fills
                    // the lower copies.
                    board.cellValue[self.grid][self.column][self.row] =
                        solved.cellValue[self.grid][self.column][self.row];
                    board.clueValue[self.grid][self.column][self.row] =
                        solved.cellValue[self.grid][self.column][self.row];
                }
            }
    SyncSharedBoxes(board);
    return board;
}

// Compares only whether a clue is present, not the digit, since renaming changes digits but not
// the pattern.
bool ClueSymmetric(const Board& board) {
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if ((board.clueValue[g][c][r] != 0) !=
                    (board.clueValue[10 - g][10 - c][10 - r] != 0))
                    return false;
    return true;
}

bool AnyCandidateFlag(const Board& board) {
    // The four dimensions of 10 flatten to 10000 flags, the index-0 slots included.
    const bool* flags = &board.candidateFlag[0][0][0][0];
    return std::any_of(flags, flags + 10000, [](bool f) { return f; });
}

void SetAllCandidateFlags(Board& board) {
    std::fill_n(&board.candidateFlag[0][0][0][0], 10000, true);
}

// A byte-for-byte comparison, so cells at index 0 and candidate flags must also match.
bool SameBoard(const Board& a, const Board& b) {
    return std::memcmp(&a, &b, sizeof(Board)) == 0;
}

// Counts that a shuffle keeps up to the renaming of the digits.
struct Counts {
    // Everything here is unchanged by line moves, and the per-digit lists are sorted because
    // renaming only permutes which digit owns which count.
    int clues = 0;
    int emptyCells = 0;
    std::vector<int> digitCells; // cells per digit, sorted
    std::vector<int> digitClues; // clues per digit, sorted
    bool cluesHeld = true;       // every clue cell holds its clue
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(const Board& board) {
    Counts counts;
    const std::array<int, 10> tally = DigitTally(board);
    counts.clues = ClueCount(board);
    counts.emptyCells = tally[0];
    counts.digitCells.assign(tally.begin() + 1, tally.end());
    std::array<int, 10> clueTally{};
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int clue = board.clueValue[g][c][r];
                // Lower copies are skipped, so a clue inside a shared box is counted once.
                if (clue != 0 && !IsLowerCopy(g, c, r)) ++clueTally[clue];
                // Any clue cell whose value differs from its clue clears the flag, and a shuffle
                // must move value and clue together to keep it.
                if (clue != 0 && board.cellValue[g][c][r] != clue) counts.cluesHeld = false;
            }
    counts.digitClues.assign(clueTally.begin() + 1, clueTally.end());
    std::sort(counts.digitCells.begin(), counts.digitCells.end());
    std::sort(counts.digitClues.begin(), counts.digitClues.end());
    return counts;
}

// ---------------------------------------------------------------------------
// Single moves.

enum class Kind { Rows, Columns, Stacks, Bands };

struct MoveCase {
    std::string name;
    Kind kind;
    int grid, a, b;
    std::vector<std::pair<int, int>> columnPairs; // columns expected to trade places
    std::vector<std::pair<int, int>> rowPairs;    // rows expected to trade places
};

// Every row and every column of a grid differs from the others in both
// arrays, so a wrong row or column shows.
Board DistinctRowsAndColumns() {
    // The clue array is overwritten with a different solved board, so a move that swapped values
    // but forgot the clues, or the other way round, shows up as a mismatch.
    Board board = fixtures::PatternSolvedBoard();
    const Board other = fixtures::RelabelledSolvedBoard(3);
    std::memcpy(board.clueValue, other.cellValue, sizeof(board.clueValue));
    return board;
}

// Single moves are checked in isolation: each must change only its own grid, with no partner lines
// in neighbouring grids.
TEST(ShuffleMoves, EachMoveExchangesExactlyItsLinesInOneGrid) {
    const std::vector<MoveCase> table = {
        {"rows 1,2 of grid 1", Kind::Rows, 1, 1, 2, {}, {{1, 2}}},
        {"rows 9,7 of grid 9", Kind::Rows, 9, 9, 7, {}, {{9, 7}}},
        {"rows 4,6 of grid 5", Kind::Rows, 5, 4, 6, {}, {{4, 6}}},
        {"columns 2,3 of grid 4", Kind::Columns, 4, 2, 3, {{2, 3}}, {}},
        {"columns 8,7 of grid 6", Kind::Columns, 6, 8, 7, {{8, 7}}, {}},
        {"stacks 1,2 of grid 4", Kind::Stacks, 4, 1, 2, {{1, 4}, {2, 5}, {3, 6}}, {}},
        {"stacks 3,2 of grid 6", Kind::Stacks, 6, 3, 2, {{7, 4}, {8, 5}, {9, 6}}, {}},
        {"stacks 1,3 of grid 5", Kind::Stacks, 5, 1, 3, {{1, 7}, {2, 8}, {3, 9}}, {}},
        {"bands 1,2 of grid 1", Kind::Bands, 1, 1, 2, {}, {{1, 4}, {2, 5}, {3, 6}}},
        {"bands 2,3 of grid 9", Kind::Bands, 9, 2, 3, {}, {{4, 7}, {5, 8}, {6, 9}}},
    };

    const Board source = DistinctRowsAndColumns();
    for (const MoveCase& move : table) {
        SCOPED_TRACE(move.name);
        Board board = source;
        switch (move.kind) {
        case Kind::Rows:
            SwapRows(board, move.grid, move.a, move.b);
            break;
        case Kind::Columns:
            SwapColumns(board, move.grid, move.a, move.b);
            break;
        case Kind::Stacks:
            SwapColumnStacks(board, move.grid, move.a, move.b);
            break;
        case Kind::Bands:
            SwapRowBands(board, move.grid, move.a, move.b);
            break;
        }
        // columnOf[c] and rowOf[r] name the source line expected to land at c or r. For stacks 1,2
        // of grid 4, column 1 should hold source column 4 and column 4 source column 1.
        int columnOf[10], rowOf[10];
        for (int i = 0; i <= 9; ++i) columnOf[i] = rowOf[i] = i;
        for (auto [x, y] : move.columnPairs) std::swap(columnOf[x], columnOf[y]);
        for (auto [x, y] : move.rowPairs) std::swap(rowOf[x], rowOf[y]);
        for (int g = 1; g <= 9; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    // Grids other than the moved one must stay identical to the source.
                    const int sc = g == move.grid ? columnOf[c] : c;
                    const int sr = g == move.grid ? rowOf[r] : r;
                    ASSERT_EQ(board.cellValue[g][c][r], source.cellValue[g][sc][sr])
                        << "grid " << g << " column " << c << " row " << r;
                    ASSERT_EQ(board.clueValue[g][c][r], source.clueValue[g][sc][sr])
                        << "grid " << g << " column " << c << " row " << r;
                }
    }
}

// ---------------------------------------------------------------------------
// Digit renaming.

TEST(ShuffleRelabel, RenamesEveryCellByOnePermutation) {
    const Board source = MixedBoard(11);
    std::set<std::array<int, 10>> mapsSeen;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Board board = source;
        RandomSource random(seed);
        RelabelDigits(board, random);
        std::array<int, 10> map;
        map.fill(-1);
        map[0] = 0;
        // Records the first image seen for each source digit and fails if a later cell maps the
        // same digit elsewhere. map[0] is preset to 0, so an empty cell that gets a digit fails at
        // once.
        const auto learn = [&map](int before, int after) {
            if (map[before] == -1) map[before] = after;
            return map[before] == after;
        };
        for (int g = 1; g <= 9; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    ASSERT_TRUE(learn(source.cellValue[g][c][r], board.cellValue[g][c][r]));
                    ASSERT_TRUE(learn(source.clueValue[g][c][r], board.clueValue[g][c][r]));
                }
        // Sorting to 0..9 proves a bijection, and it relies on MixedBoard holding every digit: a
        // digit never seen would stay -1.
        std::array<int, 10> sorted = map;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_TRUE(SharedCopiesEqual(board));
        mapsSeen.insert(map);
    }
    // Fresh permutations, not one fixed renaming.
    EXPECT_GT(mapsSeen.size(), 50u);
}

TEST(ShuffleRelabel, DrawsAsTheLiteralFormAndTouchesOnlyTheBoard) {
    Board source = MixedBoard(5);
    // Writes into index-0 slots outside the playable board; the renaming must leave them as they
    // are.
    source.cellValue[0][3][3] = 4; // index 0 is outside the board
    source.clueValue[3][0][2] = 7;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        Board mine = source;
        Board reference = source;
        RandomSource a(seed), b(seed);
        RelabelDigits(mine, a);
        literal::Relabel(reference, b);
        ASSERT_TRUE(SameBoard(mine, reference)) << seed;
        // One further draw from each source must agree; if the two forms had used different
        // numbers of draws, their streams would now be out of step.
        ASSERT_EQ(a.Random(1000000), b.Random(1000000)) << "draw count differs, seed " << seed;
        EXPECT_EQ(mine.cellValue[0][3][3], 4);
        EXPECT_EQ(mine.clueValue[3][0][2], 7);
    }
}

// 200 and 10 are outside 0..9, the range of the map.
TEST(ShuffleRelabel, LeavesAnOutOfRangeValueInsteadOfReadingPastTheMap) {
    Board board = MixedBoard(8);
    board.cellValue[5][5][5] = 200;
    board.clueValue[5][5][5] = 10;
    RandomSource random(3);
    RelabelDigits(board, random);
    EXPECT_EQ(board.cellValue[5][5][5], 200);
    EXPECT_EQ(board.clueValue[5][5][5], 10);
}

// ---------------------------------------------------------------------------
// Whole shuffle: move order and draw order.

TEST(ShuffleBoardOrder, MatchesTheLiteralTranscriptionOnManySeeds) {
    // Both modes, 150 seeds each, compared as whole boards with all flags set beforehand, so flag
    // clearing is checked too.
    for (const bool keepSymmetry : {true, false}) {
        for (std::uint64_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(testing::Message() << "keepSymmetry " << keepSymmetry << " seed " << seed);
            const Board source = MixedBoard(seed * 7);
            Board mine = source;
            Board reference = source;
            SetAllCandidateFlags(mine);
            SetAllCandidateFlags(reference);
            RandomSource a(seed), b(seed);
            ShuffleBoard(mine, keepSymmetry, a);
            literal::Shuffle(reference, keepSymmetry, b);
            ASSERT_TRUE(SameBoard(mine, reference));
            // Same number of draws: the next draws agree too.
            ASSERT_EQ(a.Random(1 << 30), b.Random(1 << 30));
            // Guards against a shuffle that leaves the board untouched.
            ASSERT_NE(Digest(mine), Digest(source));
        }
    }
}

// Clues, player entries and empty cells in a fixed arithmetic pattern over
// the pattern solution, drawn from no random source, so the pinned digests
// below depend on nothing but the shuffle and the generator.
Board PinnedBoard() {
    const Board solved = fixtures::PatternSolvedBoard();
    Board board;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                // Lower copies are skipped and filled by SyncSharedBoxes, so both copies follow
                // the upper copy's kind.
                if (IsLowerCopy(g, c, r)) continue;
                // Example: grid 1, column 1, row 1 gives 41 % 5 = 1, a clue; row 2 gives 44 % 5 =
                // 4, a player entry; row 3 gives 47 % 5 = 2, empty.
                const int kind = (31 * g + 7 * c + 3 * r) % 5; // 0, 1 clue; 2 empty; else entry
                if (kind == 2) continue;
                board.cellValue[g][c][r] = solved.cellValue[g][c][r];
                if (kind <= 1) board.clueValue[g][c][r] = solved.cellValue[g][c][r];
            }
    SyncSharedBoxes(board);
    return board;
}

// A change of the move order, the group table or the draw order changes
// these digests. The values were taken from the implementation after it
// agreed with the literal transcription above on all its seeds.
TEST(ShuffleBoardOrder, FixedSeedGivesTheKnownBoard) {
    struct Expected {
        bool keepSymmetry;
        std::uint64_t digest;
    };
    const Board source = PinnedBoard();
    // If the fixture's own digest changed, a mismatch below would not point at the shuffle, so the
    // source is pinned first.
    ASSERT_EQ(Digest(source), 5844218560596605533u); // the fixture itself is unchanged
    for (const Expected& expected :
         {Expected{true, 2435182932958078640u}, Expected{false, 17691584532244262907u}}) {
        SCOPED_TRACE(expected.keepSymmetry);
        Board board = source;
        RandomSource random(12345);
        ShuffleBoard(board, expected.keepSymmetry, random);
        EXPECT_EQ(Digest(board), expected.digest);
        // The literal form must reach the same pinned digest, which ties the pinned values to the
        // transcription as well as to ShuffleBoard.
        Board reference = source;
        RandomSource again(12345);
        literal::Shuffle(reference, expected.keepSymmetry, again);
        EXPECT_EQ(Digest(reference), expected.digest);
    }
}

// ---------------------------------------------------------------------------
// What a shuffle keeps.

struct BoardCase {
    std::string name;
    Board board;
};

std::vector<BoardCase> InvariantBoards(std::uint64_t seed) {
    std::vector<BoardCase> boards;
    // Five boards per seed; RuleCheckStatus depends on this push order.
    boards.push_back({"clues, entries and empty cells", MixedBoard(seed)});

    Board solved = fixtures::RelabelledSolvedBoard(seed);
    boards.push_back({"solved by the player", solved});

    Board solvedPuzzle = fixtures::PuzzleFrom(solved, 40, seed + 3);
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                solvedPuzzle.cellValue[g][c][r] = solved.cellValue[g][c][r];
    boards.push_back({"solved puzzle", solvedPuzzle});

    // Grid 1, row 8 holds the digit of column 3 twice; the cell at column 2
    // is shared with grid 2, so grid 2's row 2 breaks the rule as well.
    Board sharedConflict = fixtures::PlayerFilledFrom(solved, 70, seed + 4);
    // SetBoth writes both stored copies, so the conflict shows in grid 1 and in grid 2 while the
    // shared copies still agree.
    fixtures::SetBoth(sharedConflict, 1, 3, 8, solved.cellValue[1][3][8]);
    fixtures::SetBoth(sharedConflict, 1, 2, 8, solved.cellValue[1][3][8]);
    boards.push_back({"conflict in a shared cell", sharedConflict});

    // Two equal digits in the middle box of grid 5, which no neighbour shares.
    Board boxConflict = MixedBoard(seed + 5);
    for (const auto& [c, r] : {std::pair{4, 4}, std::pair{6, 6}}) {
        // Clearing the clue turns both cells into player entries, so every remaining clue cell
        // still holds its clue and cluesHeld stays true before the shuffle.
        boxConflict.cellValue[5][c][r] = 3;
        boxConflict.clueValue[5][c][r] = 0;
    }
    boards.push_back({"conflict in grid 5", boxConflict});
    return boards;
}

TEST(ShuffleBoardInvariants, KeepsSharedBoxesRuleStatusAndCounts) {
    for (const bool keepSymmetry : {true, false}) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            for (BoardCase& boardCase : InvariantBoards(seed)) {
                SCOPED_TRACE(testing::Message() << boardCase.name << ", keepSymmetry "
                                                << keepSymmetry << ", seed " << seed);
                const Board before = boardCase.board;
                ASSERT_TRUE(SharedCopiesEqual(before));
                const bool ruleBefore = CheckBoard(before);
                const Counts countsBefore = CountsOf(before);

                Board board = before;
                // Every flag is set before the shuffle, so the check below proves the shuffle
                // cleared them.
                SetAllCandidateFlags(board);
                RandomSource random(seed * 1000 + 17);
                ShuffleBoard(board, keepSymmetry, random);

                EXPECT_FALSE(AnyCandidateFlag(board));
                EXPECT_TRUE(SharedCopiesEqual(board));
                // Syncing the shuffled board must change nothing, which means each lower copy
                // already equals its upper copy.
                Board synced = board;
                SyncSharedBoxes(synced);
                EXPECT_TRUE(SameBoard(synced, board));
                // Line moves within bands and stacks and digit renaming keep units together, so a
                // conflict neither appears nor disappears.
                EXPECT_EQ(CheckBoard(board), ruleBefore);
                EXPECT_EQ(CountsOf(board), countsBefore);
            }
        }
    }
}

TEST(ShuffleBoardInvariants, RuleStatusOfTheFixturesIsAsIntended) {
    const std::vector<BoardCase> boards = InvariantBoards(1);
    // Matches InvariantBoards' order: the three consistent boards pass, and the two conflict
    // boards fail.
    const std::vector<bool> expected = {true, true, true, false, false};
    ASSERT_EQ(boards.size(), expected.size());
    for (std::size_t i = 0; i < boards.size(); ++i)
        EXPECT_EQ(CheckBoard(boards[i].board), expected[i]) << boards[i].name;
}

TEST(ShuffleBoardInvariants, SolvedBoardStaysSolved) {
    for (const bool keepSymmetry : {true, false}) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message() << "keepSymmetry " << keepSymmetry << " seed " << seed);
            Board board = fixtures::RelabelledSolvedBoard(seed);
            const std::uint64_t digestBefore = Digest(board);
            RandomSource random(seed);
            ShuffleBoard(board, keepSymmetry, random);
            const std::array<int, 10> tally = DigitTally(board);
            EXPECT_EQ(tally[0], 0);
            // A solved diamond holds each digit equally often; renaming permutes digits, so every
            // count stays kSolvedDigitCount and no cell is empty.
            for (int d = 1; d <= 9; ++d) EXPECT_EQ(tally[d], kSolvedDigitCount) << "digit " << d;
            EXPECT_TRUE(CheckBoard(board));
            EXPECT_NE(Digest(board), digestBefore);
        }
    }
}

TEST(ShuffleBoardInvariants, SymmetricCluePatternStaysSymmetricWithKeepSymmetry) {
    int brokenWithoutSymmetry = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        const Board puzzle = SymmetricPuzzle(seed);
        ASSERT_TRUE(ClueSymmetric(puzzle));
        // More than 100 clues keeps the pattern dense enough that losing symmetry is likely to
        // show.
        ASSERT_GT(ClueCount(puzzle), 100);

        Board board = puzzle;
        RandomSource random(seed);
        ShuffleBoard(board, true, random);
        EXPECT_TRUE(ClueSymmetric(board));
        EXPECT_NE(Digest(board), Digest(puzzle));

        Board free = puzzle;
        // The same seed in free mode, whose independent tosses can move a line without its image.
        RandomSource other(seed);
        ShuffleBoard(free, false, other);
        // Counts seeds where free mode broke the pattern; more than 150 of 200 shows the symmetric
        // check above has something to catch.
        if (!ClueSymmetric(free)) ++brokenWithoutSymmetry;
    }
    // The check can fail: without the pairing the pattern loses its symmetry.
    EXPECT_GT(brokenWithoutSymmetry, 150);
}

} // namespace
} // namespace rg
