// Redraw speed: all cells of the nine grids, the panels and the marks into the backing store.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "BoardDrawing.h"
#include "BoardFixtures.h"
#include "Layout.h"
#include "MainScreen.h"
#include "PainterSurface.h"
#include "Palette.h"
#include "Panels.h"
#include "Status.h"

namespace {

// Fonts need a GUI application; the benchmark runs without a screen.
void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rautengitter-bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

// A game in progress: about half the distinct cells given as clues, some
// player values, and all nine marks in every empty cell (the most text a
// redraw can write).
rg::Board BoardWithMarks() {
    const rg::Board solved = rg::fixtures::PatternSolvedBoard();
    rg::Board board = rg::fixtures::PuzzleFrom(solved, 45, 5);
    for (int grid = 1; grid <= rg::kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                if (board.cellValue[grid][column][row] != 0) continue;
                if ((grid + column + row) % 4 == 0)
                    rg::fixtures::SetBoth(board, grid, column, row,
                                          solved.cellValue[grid][column][row]);
            }
    for (int grid = 1; grid <= rg::kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row)
                if (board.cellValue[grid][column][row] == 0)
                    for (int d = 1; d <= 9; ++d) board.candidateFlag[grid][column][row][d] = true;
    return board;
}

// What a whole-board redraw draws: all 729 stored cells (clues on grey, the
// rest on white), the statistics with the status line, the clue count and
// difficulty name, then the marks of the empty cells.
void RedrawBoard(benchmark::State& state) {
    EnsureGuiApplication();
    QImage image(rg::kPictureWidth, rg::kPictureHeight, QImage::Format_RGB32);
    image.fill(rg::PaletteColor(rg::kBackground));
    rg::Board board = BoardWithMarks();
    rg::GameState game;
    rg::SettleStatus(board, game);
    rg::DrawState shown;
    rg::PanelsShown& counts = shown.panels;
    rg::PainterSurface surface(image);
    rg::DrawMainScreen(surface, game, shown);
    surface.Flush();
    int marks = 0;
    for (int grid = 1; grid <= rg::kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row)
                marks += board.cellValue[grid][column][row] == 0 ? 9 : 0;
    for (auto _ : state) {
        for (int grid = 1; grid <= rg::kGrids; ++grid)
            for (int column = 1; column <= 9; ++column)
                for (int row = 1; row <= 9; ++row) {
                    const int clue = board.clueValue[grid][column][row];
                    if (clue != 0)
                        rg::DrawClueCell(surface, game, grid, column, row, clue);
                    else
                        rg::DrawPlayerCell(surface, game, grid, column, row,
                                           board.cellValue[grid][column][row]);
                }
        rg::UpdateStatistics(surface, game, counts);
        rg::UpdateDifficultyPanel(surface, game, counts);
        rg::DrawCandidates(surface, board, game);
        surface.Flush(); // the picture is complete and can be shown
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["marks"] = marks;
    state.counters["clues"] = counts.counts.clueCount;
}
BENCHMARK(RedrawBoard)->Name("RedrawBoard/full")->Unit(benchmark::kMillisecond);

} // namespace
