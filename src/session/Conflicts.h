// The cells taking part in a repeat: every cell whose digit stands more than once in one of its
// units (column, row or box of any grid).
#pragma once

#include "Board.h"
#include "CellSet.h"

namespace rg {

// Each grid is judged on its own 27 units, as the rule check judges it: where
// a digit 1..9 stands twice or more in a unit, all its cells in that unit
// belong to the set. A shared cell is reported in both copies, whichever
// grid's unit holds the repeat. Empty cells never conflict. The set is empty
// exactly when CheckBoard passes.
CellSet ConflictCells(const Board& board);

} // namespace rg
