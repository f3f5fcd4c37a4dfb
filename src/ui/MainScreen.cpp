// The main picture: its fixed parts, and the board and panels drawn from state by what changed.
#include "MainScreen.h"

#include "BoardDrawing.h"
#include "Panels.h"

namespace rg {

void DrawState::CellsEmpty() {
    for (auto& grid : cells)
        for (auto& column : grid)
            for (CellShown& cell : column) cell = CellShown{true, 0, false, 0, true};
}

void DrawState::ForgetCells() {
    for (auto& grid : cells)
        for (auto& column : grid)
            for (CellShown& cell : column) cell.known = false;
}

void DrawMainScreen(Surface& surface, const GameState& state, DrawState& shown) {
    // Copy, not Merge: ORing black lines into the light grounds would leave them invisible.
    surface.SetRasterOp(RasterOp::Copy);
    DrawBoardBackground(surface);
    shown.CellsEmpty();
    surface.SetLineWidth(1);
    DrawStatisticsPanel(surface, state, shown.panels);
    DrawDifficultyPanel(surface, state, shown.panels);
    DrawClockPanel(surface);
}

void DrawChanges(Surface& surface, const Board& board, const GameState& state, DrawState& shown,
                 const CellHighlights& highlights) {
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                if (IsLowerCopy(grid, column, row)) continue; // same pixels as the upper copy
                CellShown& record = shown.cells[grid][column][row];
                const CellShown now = CellToShow(board, state, grid, column, row, highlights);
                if (now == record) continue;
                DrawShownCell(surface, grid, column, row, now, record);
                record = now;
            }
    DrawPanelChanges(surface, state, shown.panels);
}

void RedrawBoard(Surface& surface, const Board& board, const GameState& state, DrawState& shown,
                 const CellHighlights& highlights) {
    shown.ForgetCells();
    DrawChanges(surface, board, state, shown, highlights);
}

} // namespace rg
