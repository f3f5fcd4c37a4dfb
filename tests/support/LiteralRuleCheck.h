// The rule check in its literal unit-by-unit counting form: the reference the fast check must
// equal.
#pragma once

#include "Board.h"

namespace rg::literal {

// Counts each unit into board.digitCount and returns at the first digit
// counted twice; the trial of CheckNoDeadCell writes one stored copy, calls
// CheckBoard and writes 0 back. Same results as the fast forms in rg_board.
bool CheckBoard(Board& board);
bool CheckGridBox(Board& board, int grid, int firstColumn, int firstRow);
bool CheckNoDeadCell(Board& board);

} // namespace rg::literal
