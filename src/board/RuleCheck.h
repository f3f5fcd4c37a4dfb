// The rule check: no digit twice in a column, row or 3x3 box of any grid, and no dead empty cell.
#pragma once

#include "Board.h"

namespace rg {

// TRUE when no digit 1..9 occurs more than once in any column, row or box of
// any of the nine grids. Every grid is judged on its own 27 units, so a
// shared box is judged in both of its grids. Empty cells never conflict.
bool CheckBoard(const Board& board);

// TRUE when no digit occurs twice in the 3x3 box of the grid whose top-left
// cell is (firstColumn, firstRow); both are 1, 4 or 7.
bool CheckGridBox(const Board& board, int grid, int firstColumn, int firstRow);

// TRUE when every empty stored cell admits at least one digit that, written
// into that one copy alone, leaves the whole board passing CheckBoard. So a
// board that already breaks the rule fails as soon as it has an empty cell,
// and a board without empty cells passes.
bool CheckNoDeadCell(const Board& board);

} // namespace rg
