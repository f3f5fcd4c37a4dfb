// What the play tests share: the shipped Leicht puzzle and its solution, a loop entered from the
// menu, clicks on cells, and probes of the picture inside a cell.
#pragma once

#include <QColor>
#include <QtTest>
#include <filesystem>

#include "BoardDrawing.h"
#include "BoardFile.h"
#include "GameHarness.h"
#include "Solver.h"

namespace rg {

// The first shipped Leicht puzzle, which single positions solve, and its
// solution.
inline const Board& Puzzle() {
    static const Board puzzle = [] {
        Board board;
        LoadBoardSlot(board, std::filesystem::path(RG_DATA_DIR) / "leicht.rgt", 0);
        return board;
    }();
    return puzzle;
}
inline const Board& Solution() {
    static const Board solution = [] {
        Board board = Puzzle();
        RunSolverPasses(board);
        return board;
    }();
    return solution;
}

inline int Value(const Board& board, const CellRef& cell) {
    return board.cellValue[cell.grid][cell.column][cell.row];
}

// The board as the screen shows it, then its loop: menu 10 (play on), or 11
// for the own-board loop.
inline void StartLoop(GameHarness& game, const Board& board,
                      GameFlow::Mode mode = GameFlow::Mode::Playing) {
    game.board = board;
    game.flow->RedrawBoard();
    game.window.MenuAction(mode == GameFlow::Mode::OwnBoard ? 11 : 10)->trigger();
}

inline void ClickCell(GameHarness& game, const CellRef& cell,
                      Qt::MouseButton button = Qt::LeftButton) {
    const QPoint centre = GameHarness::CellCentre(cell.grid, cell.column, cell.row);
    game.Click(centre.x(), centre.y(), button);
}

// Colour of the cell's frame band: its left edge, middle row.
inline QColor FramePixel(GameHarness& game, const CellRef& cell) {
    return game.Pixel(CellInteriorX(cell.grid, cell.column),
                      CellInteriorY(cell.grid, cell.row) + 10);
}
// Pixels of the palette's red inside the cell.
inline int RedInk(GameHarness& game, const CellRef& cell) {
    const int x = CellInteriorX(cell.grid, cell.column), y = CellInteriorY(cell.grid, cell.row);
    int red = 0;
    for (int py = y; py <= y + 19; ++py)
        for (int px = x; px <= x + 25; ++px) {
            const QColor colour = game.Pixel(px, py);
            red += colour.red() > 150 && colour.green() < 90 && colour.blue() < 90;
        }
    return red;
}

} // namespace rg
