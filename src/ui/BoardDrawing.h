// Board rendering: board background, empty grids, clue and player cells, candidate marks.
#pragma once

#include "Board.h"
#include "GameState.h"
#include "Surface.h"

namespace rg {

// Top-left interior pixel of cell (column, row) of a grid, just inside its
// cell lines.
constexpr int CellInteriorX(int grid, int column) {
    return (column - 1) * kCellWidth + gridOriginX[grid] + 1;
}
constexpr int CellInteriorY(int grid, int row) {
    return (row - 1) * kCellHeight + gridOriginY[grid] + 1;
}

// The board steps of the main screen: the four sunken gap frames, the
// raised outline, the nine empty grids and the red shared-box frames.
void DrawBoardBackground(Surface& surface);

// One empty grid with its top-left cell pixel at (x, y): white ground in a
// black border, black cell lines, blue box lines 2 pixels wide.
void DrawGrid(Surface& surface, int x, int y);

// Draws cell (column, row) of grid currentGrid on grey with its value
// (digit or letter as state.showDigits says) and stores the value as the
// cell's clue in that grid only; the other copy of a shared cell shares the
// pixels but is brought in step by SyncSharedBoxes. Grid, column and row
// are 1..9; anything else throws std::out_of_range (a programming error).
void DrawClueCell(Surface& surface, Board& board, const GameState& state, int currentGrid,
                  int column, int row, int value);

// Draws cell (column, row) of grid currentGrid on white with its value; 0
// draws an empty cell, which also clears any candidate marks in it. Bad
// indices throw like DrawClueCell's.
void DrawPlayerCell(Surface& surface, const GameState& state, int currentGrid, int column, int row,
                    int value);

// Draws (flag set) or erases (flag clear) the nine mark places of every
// empty cell; cells holding a value are left alone.
void DrawCandidates(Surface& surface, const Board& board, const GameState& state);

} // namespace rg
