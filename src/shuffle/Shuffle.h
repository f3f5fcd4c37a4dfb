// The board shuffle: row, column, band and stack exchanges that keep the shared boxes equal, and
// digit renaming.
#pragma once

#include "Board.h"
#include "RandomSource.h"

namespace rg {

// Clears the candidate flags, then runs 101..250 cycles of the move groups
// G1..G13 followed by RelabelDigits. With keepSymmetry every move is paired
// with its image under the half turn of the board (grid g -> 10 - g,
// column c -> 10 - c, row r -> 10 - r); without it each group is taken or
// left by its own coin toss.
void ShuffleBoard(Board& board, bool keepSymmetry, RandomSource& random);

// Single moves on one grid, applied to cellValue and clueValue alike.
void SwapRows(Board& board, int grid, int rowA, int rowB);
void SwapColumns(Board& board, int grid, int columnA, int columnB);
// Stacks 1..3 are columns 1-3, 4-6, 7-9; bands 1..3 are rows 1-3, 4-6, 7-9.
void SwapColumnStacks(Board& board, int grid, int stackA, int stackB);
void SwapRowBands(Board& board, int grid, int bandA, int bandB);

// Renames the digits of the whole board by a fresh random permutation.
void RelabelDigits(Board& board, RandomSource& random);

} // namespace rg
