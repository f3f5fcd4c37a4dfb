// The cursor's steps, found by screen position: the first grid by number holding the point wins.
#include "Cursor.h"

namespace rg {
namespace {

// The cell standing at screen position (x, y) in the grid with the smallest
// number, or grid 0 when no grid has a cell there.
CellRef CellAt(int x, int y) {
    for (int g = 1; g <= kGrids; ++g) {
        const int dx = x - gridOriginX[g], dy = y - gridOriginY[g];
        if (dx % kCellWidth != 0 || dy % kCellHeight != 0) continue;
        const int column = dx / kCellWidth, row = dy / kCellHeight;
        if (column >= 1 && column <= 9 && row >= 1 && row <= 9) return {g, column, row};
    }
    return {};
}

} // namespace

CellRef UpperCopy(CellRef cell) {
    if (!IsLowerCopy(cell.grid, cell.column, cell.row)) return cell;
    return OtherCopy(cell.grid, cell.column, cell.row);
}

CellRef StepCursor(CellRef cursor, CursorStep step) {
    if (step == CursorStep::RowStart) return UpperCopy({cursor.grid, 1, cursor.row});
    if (step == CursorStep::RowEnd) return UpperCopy({cursor.grid, 9, cursor.row});
    int x = gridOriginX[cursor.grid] + cursor.column * kCellWidth;
    int y = gridOriginY[cursor.grid] + cursor.row * kCellHeight;
    switch (step) {
    case CursorStep::Left:
        x -= kCellWidth;
        break;
    case CursorStep::Right:
        x += kCellWidth;
        break;
    case CursorStep::Up:
        y -= kCellHeight;
        break;
    case CursorStep::Down:
        y += kCellHeight;
        break;
    default:
        break; // the row steps are answered above
    }
    const CellRef next = CellAt(x, y);
    return next.grid != 0 ? next : UpperCopy(cursor);
}

} // namespace rg
