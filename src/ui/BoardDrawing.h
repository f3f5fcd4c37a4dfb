// Board rendering: board background, empty grids, clue and player cells, candidate marks.
#pragma once

#include "Board.h"
#include "DrawState.h"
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
// (digit or letter as state.showDigits says). Both copies of a shared cell
// cover the same pixels. Grid, column and row are 1..9; anything else
// throws std::out_of_range (a programming error).
void DrawClueCell(Surface& surface, const GameState& state, int currentGrid, int column, int row,
                  int value);

// Draws cell (column, row) of grid currentGrid on white with its value; 0
// draws an empty cell, which also clears any candidate marks in it. Bad
// indices throw like DrawClueCell's.
void DrawPlayerCell(Surface& surface, const GameState& state, int currentGrid, int column, int row,
                    int value);

// Draws (flag set) or erases (flag clear) the nine mark places of every
// empty cell; cells holding a value are left alone.
void DrawCandidates(Surface& surface, const Board& board, const GameState& state);

// What the distinct cell whose upper copy is (grid, column, row) shows: a
// clue on grey or the value on white, and for an empty cell the marks that
// DrawCandidates leaves there (of a shared cell, those of the copy it draws
// last); with the highlights that fall on it. A paused game shows every
// cell empty and white, without highlights.
CellShown CellToShow(const Board& board, const GameState& state, int grid, int column, int row,
                     const CellHighlights& highlights = {});

// Draws the cell as `now` says, over a picture that shows `before`: only the
// mark places that changed when only marks changed, else the whole cell. A
// tint replaces the ground, a red value is drawn in the palette's red, and a
// frame lies on the outermost pixels of the cell's ground (two wide at the
// sides, where no mark stands), drawn last over ground and marks.
void DrawShownCell(Surface& surface, int grid, int column, int row, const CellShown& now,
                   const CellShown& before);

// The number pad with its top-left corner at (left, top): nine squares in
// reading order, the square of `highlighted` (1..9) grey, the others white.
void DrawNumberPad(Surface& surface, const GameState& state, int left, int top, int highlighted);

} // namespace rg
