// The keyboard cursor's way over the diamond: one step left, right, up or down across all grids,
// and the first and last cell of its row.
#pragma once

#include "Board.h"

namespace rg {

enum class CursorStep { Left, Right, Up, Down, RowStart, RowEnd };

// The cell a shared cell is addressed by, as a click addresses it: the copy
// in the grid with the smaller number (the upper copy). Other cells are
// returned as they are.
CellRef UpperCopy(CellRef cell);

// The cell one step from cursor, in picture terms. A cell stands at
// (gridOriginX + column * kCellWidth, gridOriginY + row * kCellHeight); Left
// and Right go to the cell one cell width beside it, Up and Down to the one a
// cell height above or below, whichever grid holds it, so the cursor crosses
// into a neighbouring grid through the shared boxes. RowStart and RowEnd go
// to the first and last cell of the cursor's row in the grid the cursor
// names. The result is addressed by its upper copy. Where no cell lies
// (a gap between the grids, the outer edge) the cursor stays, as its upper
// copy. cursor must be a cell of the board (grid, column and row 1..9).
CellRef StepCursor(CellRef cursor, CursorStep step);

} // namespace rg
