// Redraw speed: all cells of the nine grids, the panels and the marks into the backing store, at
// scale 1 and larger; the whole picture drawn anew when the window is resized.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QImage>

#include "BenchApplication.h"
#include "BoardDrawing.h"
#include "BoardFixtures.h"
#include "DeviceGrid.h"
#include "GameFlow.h"
#include "GameWindow.h"
#include "Layout.h"
#include "MainScreen.h"
#include "PainterSurface.h"
#include "Palette.h"
#include "Panels.h"

namespace {

using rg::bench::EnsureGuiApplication;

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
// difficulty name, then the marks of the empty cells; at a scale, into a
// backing store that much larger.
void RedrawBoard(benchmark::State& state, double scale) {
    EnsureGuiApplication();
    const rg::DeviceGrid device(scale, 0, 0);
    QImage image(device.Edge(rg::kPictureWidth), device.Edge(rg::kPictureHeight),
                 QImage::Format_RGB32);
    image.fill(rg::PaletteColor(rg::kBackground));
    rg::Board board = BoardWithMarks();
    rg::GameState game;
    rg::PanelCounts counts;
    rg::PainterSurface surface(image);
    surface.SetScale(scale);
    rg::DrawMainScreen(surface, board, game, counts);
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
                        rg::DrawClueCell(surface, board, game, grid, column, row, clue);
                    else
                        rg::DrawPlayerCell(surface, game, grid, column, row,
                                           board.cellValue[grid][column][row]);
                }
        rg::UpdateStatistics(surface, board, game, counts);
        rg::UpdateDifficultyPanel(surface, board, game, counts);
        rg::DrawCandidates(surface, board, game);
        surface.Flush(); // the picture is complete and can be shown
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["marks"] = marks;
    state.counters["clues"] = counts.clueCount;
    state.counters["scale"] = scale;
}
BENCHMARK_CAPTURE(RedrawBoard, full, 1.0)->Name("RedrawBoard/full")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RedrawBoard, scaled, 1.25)
    ->Name("RedrawBoard/full/scale:1.25")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RedrawBoard, scaled, 2.0)
    ->Name("RedrawBoard/full/scale:2")
    ->Unit(benchmark::kMillisecond);

// A resize of the real window during a game: marks everywhere, the buttons
// and the number pad open. Each iteration makes the client area one pixel
// wider (from the default 1272 up, as when its edge is dragged; every
// scale is new, so the fonts are made anew too), the window makes its
// backing store anew and draws the whole picture from the state, and the
// view paints it.
void ResizeRedraw(benchmark::State& state) {
    EnsureGuiApplication();
    rg::Board board = BoardWithMarks();
    rg::GameState game;
    rg::RandomSource random(1);
    rg::bench::QuietDialogs dialogs;
    rg::GameWindow window(1.0);
    rg::GameFlow flow(board, game, window.Surface(), dialogs, window, random);
    window.Connect(flow);
    flow.StartUp();
    window.show();
    QCoreApplication::processEvents();
    window.MenuAction(10)->trigger();
    flow.MousePressed(rg::MouseButton::Left, 348 + 28 * 4 + 14, 278 + 22 * 4 + 11);
    const int menu = window.height() - window.View().height();
    int step = 0;
    for (auto _ : state) {
        window.resize(1272 + step, 975 + menu);
        step = (step + 1) % 32;
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.Picture().constBits());
    }
    state.counters["pad"] = flow.PadOpen() ? 1 : 0;
    state.counters["scale"] = window.PictureScale();
}
BENCHMARK(ResizeRedraw)->Name("RedrawBoard/resize")->Unit(benchmark::kMillisecond);

} // namespace
