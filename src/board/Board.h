// The board: cell values, clues and candidate marks of the nine grids, and the shared-box relation.
#pragma once

#include <array>
#include <cstdint>

#include "Geometry.h"

namespace rg {

// Index order everywhere is (grid, column, row[, digit]). Grids are numbered
// 1..9 in five screen rows (1 / 2 3 / 4 5 6 / 7 8 / 9); columns run left to
// right, rows top to bottom, digits 1..9. Every dimension is declared 0..9
// and index 0 is not part of the board.
inline constexpr int kGrids = 9;
inline constexpr int kCellsStored = 729;   // 9 grids x 81 cells
inline constexpr int kCellsDistinct = 621; // each of the 108 lower copies counted once
inline constexpr int kSolvedDigitCount = 69;

struct Board {
    std::uint8_t cellValue[10][10][10]{}; // digit in the cell, 0 = empty
    std::uint8_t clueValue[10][10][10]{}; // given digit, 0 = not a clue
    bool candidateFlag[10][10][10][10]{}; // TRUE = digit still possible in the cell
    std::uint8_t digitCount[10]{};        // scratch counter of the unit-by-unit rule check
};

// Screen origin of each grid's top-left corner in pixels; a cell is 28 x 22.
inline constexpr std::int16_t gridOriginX[10] = {0, 348, 180, 516, 12, 348, 684, 180, 516, 348};
inline constexpr std::int16_t gridOriginY[10] = {0, 14, 146, 146, 278, 278, 278, 410, 410, 542};
inline constexpr int kCellWidth = 28;
inline constexpr int kCellHeight = 22;

// The twelve shared boxes in the order in which every procedure walks them.
inline constexpr std::array<SharedBox, 12> sharedBoxes{{
    {1, 1, 2, +6},
    {1, 7, 3, -6},
    {2, 1, 4, +6},
    {2, 7, 5, -6},
    {3, 1, 5, +6},
    {3, 7, 6, -6},
    {4, 7, 7, -6},
    {5, 1, 7, +6},
    {5, 7, 8, -6},
    {6, 1, 8, +6},
    {7, 7, 9, -6},
    {8, 1, 9, +6},
}};

// The documented constants agree with the placements of the diamond's grids
// (Geometry.h): the board's pixel origin is (12, 14), a cell 28 x 22 pixels.
static_assert(DeriveSharedBoxes<12>(kDiamondGrids) == sharedBoxes);
static_assert(DistinctCellCount(kDiamondGrids) == kCellsDistinct);
static_assert(81 * static_cast<int>(kDiamondGrids.size()) == kCellsStored);
static_assert([] {
    for (int g = 1; g <= kGrids; ++g)
        if (gridOriginX[g] != 12 + kCellWidth * kDiamondGrids[g - 1].column ||
            gridOriginY[g] != 14 + kCellHeight * kDiamondGrids[g - 1].row)
            return false;
    return true;
}());

struct CellRef {
    int grid = 0;
    int column = 0;
    int row = 0;
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// One digit written into a cell, in the coordinates of the grid it was
// found in; it stands in every copy of the cell.
struct Placement {
    int grid = 0;
    int column = 0;
    int row = 0;
    int digit = 0;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The other stored copy of a shared cell, in either direction; grid 0 when
// the cell is not shared.
CellRef OtherCopy(int grid, int column, int row);
// True for the 108 cells that are the lower copy of a shared cell.
bool IsLowerCopy(int grid, int column, int row);

// Makes every lower copy equal to its upper copy, in cellValue and clueValue.
void SyncSharedBoxes(Board& board);
// Sets cellValue and clueValue of every lower copy to 0. Only for the
// count-each-cell-once pattern: ClearSharedCopies, tally, SyncSharedBoxes.
void ClearSharedCopies(Board& board);
// Clears every candidate flag and empties every cell that is not a clue.
void ResetToClues(Board& board);
// Empties every cell, clue and candidate flag (the caller redraws).
void ClearBoard(Board& board);
// Brings a board read from a file to the invariants: every clue cell shows
// its clue, then every lower copy is made equal to its upper copy.
void EnforceBoardInvariants(Board& board);

// Keeps in both copies of every shared cell only the digits flagged in both.
void MergeSharedCandidates(Board& board);
// Copies the flags of every upper copy into its lower copy.
void CopySharedCandidates(Board& board);

// True when two boards hold the same cell values, clues and candidate marks,
// every stored entry compared (index 0 too); digitCount, the rule check's
// scratch, does not count.
bool SameContent(const Board& a, const Board& b);

// Counts over the distinct cells (each shared cell once, by its upper copy);
// equal to the tally between ClearSharedCopies and SyncSharedBoxes whenever
// the two copies are in step.
int ClueCount(const Board& board);
// Entry d: distinct cells holding digit d (index 0 counts empty cells).
std::array<int, 10> DigitTally(const Board& board);

} // namespace rg
