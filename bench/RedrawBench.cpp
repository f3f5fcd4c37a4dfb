// Redraw speed: all cells of the nine grids, the panels and the marks into the backing store, at
// scale 1 and larger; the whole picture drawn anew when the window is resized; one pad entry that
// draws only the cells and panel texts it changed.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QImage>
#include <chrono>

#include "BenchApplication.h"
#include "BoardDrawing.h"
#include "BoardFixtures.h"
#include "DeviceGrid.h"
#include "GameFlow.h"
#include "GameWindow.h"
#include "InputGame.h"
#include "Layout.h"
#include "MainScreen.h"
#include "PainterSurface.h"
#include "Palette.h"
#include "Panels.h"
#include "Status.h"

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
    QImage image = rg::PaddedImage(device.Edge(rg::kPictureWidth), device.Edge(rg::kPictureHeight),
                                   QImage::Format_RGB32);
    image.fill(rg::PaletteColor(rg::kBackground));
    rg::Board board = BoardWithMarks();
    rg::GameState game;
    rg::SettleStatus(board, game);
    rg::DrawState shown;
    rg::PanelsShown& counts = shown.panels;
    rg::PainterSurface surface(image);
    surface.SetScale(scale);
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
    state.counters["scale"] = scale;
}
BENCHMARK_CAPTURE(RedrawBoard, full, 1.0)->Name("RedrawBoard/full")->Unit(benchmark::kMillisecond);

// One pad entry in a game with the marks shown: the click on the cell that
// opens the pad, the pointer onto the value's square, the click that stores
// the value; the marks computed again; the changed cells (the entered one
// and those whose marks changed) and panel texts drawn. The same game's
// whole-board redraw is timed in the same run for the ratio.
void PadEntry(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    EnsureGuiApplication();
    rg::bench::InputGame game;
    Milliseconds entries{0};
    for (auto _ : state) {
        if (game.AllCellsUsed()) {
            state.PauseTiming();
            game.Restart();
            state.ResumeTiming();
        }
        const rg::bench::Cell& cell = game.NextCell();
        const Clock::time_point start = Clock::now();
        game.OpenPad(cell);
        game.ChooseValue(cell);
        benchmark::DoNotOptimize(game.image.constBits());
        entries += Clock::now() - start;
    }
    // The literal form in the same run: every cell, the panels and the marks
    // of the same game drawn again.
    constexpr int kRedraws = 20;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kRedraws; ++i) game.flow.RedrawBoard();
    const double redrawMs = Milliseconds(Clock::now() - start).count() / kRedraws;
    const double entryMs = entries.count() / static_cast<double>(state.iterations());
    state.counters["entry_ms"] = entryMs;
    state.counters["full_redraw_ms"] = redrawMs;
    state.counters["times_cheaper"] = redrawMs / entryMs;
}
BENCHMARK(PadEntry)->Name("Input/cell")->Unit(benchmark::kMillisecond);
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
