// Boards for tests and benchmarks: solved diamonds, puzzles cut from them, boards with faults, the
// cells still open on a board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Board.h"

namespace rg::fixtures {

// A solved board from the pattern value(X, Y) = (3 * (Y mod 3) + Y div 3 + X) mod 9 + 1
// over the whole diamond (X, Y counted in cells from the left and top edge of
// the diamond), which is a valid Sudoku in every 9x9 window whose corner lies
// on multiples of 3; the grids lie on multiples of 6.
Board PatternSolvedBoard();

// The pattern board with its digits renamed by a permutation drawn from seed.
Board RelabelledSolvedBoard(std::uint64_t seed);

// Keeps each distinct cell of a solved board as a clue with probability
// percent / 100 (drawn from seed) and empties the rest; shared copies in step.
Board PuzzleFrom(const Board& solved, int percent, std::uint64_t seed);

// Like PuzzleFrom, but the kept cells are player values, not clues.
Board PlayerFilledFrom(const Board& solved, int percent, std::uint64_t seed);

// Sets a cell and its other copy (if shared) to value, as a player entry.
void SetBoth(Board& board, int grid, int column, int row, int value);

// Digest of cellValue and clueValue (FNV-1a over the 1,000 + 1,000 bytes).
std::uint64_t Digest(const Board& board);

// True when every shared cell has equal copies in both arrays.
bool SharedCopiesEqual(const Board& board);

// The invariants every read board keeps: values and clues 0..9, every clue
// cell showing its clue, both copies of a shared cell equal.
bool KeepsInvariants(const Board& board);

// The open cells (no value, no clue) by their upper copies, in grid, column,
// row order.
std::vector<CellRef> OpenCells(const Board& board);

} // namespace rg::fixtures
