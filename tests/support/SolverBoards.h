// Board families for solver tests and benchmarks: puzzles, mistakes, conflicts, dead cells.
#pragma once

#include <cstdint>

#include "Board.h"
#include "RandomSource.h"

namespace rg::fixtures {

// A solved board drawn from seed: the pattern board with renamed digits and
// shuffled rows, columns, bands and stacks (shared boxes kept equal).
Board ShuffledSolvedBoard(std::uint64_t seed);

enum class BoardKind {
    Puzzle,         // clues only, percent of the distinct cells kept
    PlayerMistakes, // a puzzle plus player values, some of them wrong but conflict-free
    Conflict,       // a puzzle plus one player digit that repeats a digit of one of its units
    DeadCell,       // conflict-free, with an empty cell that admits no digit
    SharedForced,   // shared boxes nearly empty, the rest dense: digits forced across grids
    Unsynced,       // a puzzle whose lower copies differ from their upper copies here and there
};
inline constexpr BoardKind allBoardKinds[] = {BoardKind::Puzzle,       BoardKind::PlayerMistakes,
                                              BoardKind::Conflict,     BoardKind::DeadCell,
                                              BoardKind::SharedForced, BoardKind::Unsynced};
const char* BoardKindName(BoardKind kind);

// A board of the kind; percent is the share of distinct cells given as clues.
Board MakeBoard(BoardKind kind, int percent, std::uint64_t seed);

// True when the digit, written into every copy of the cell, leaves the board
// without a conflict.
bool DigitFits(const Board& board, int grid, int column, int row, int digit);

// The board with wrong but conflict-free player digits added, cell by cell
// (grid, column, row order), until some empty cell admits no digit.
Board WithDeadCell(Board board, const Board& solved);

// A puzzle that the single-position solver finishes, cut down from a solved
// board to about `clues` distinct clues (fewer removals when none is left
// that keeps it solvable).
Board SinglePositionPuzzle(int clues, std::uint64_t seed);

} // namespace rg::fixtures
