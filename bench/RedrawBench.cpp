// Redraw speed: all cells of the nine grids, the panels and the marks into the backing store,
// against one pad entry that draws only the cells and panel texts it changed.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <chrono>

#include "BoardDrawing.h"
#include "BoardFixtures.h"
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
    std::size_t next = 0;
    Milliseconds entries{0};
    for (auto _ : state) {
        if (next == game.cells.size()) {
            state.PauseTiming();
            game.Restart();
            next = 0;
            state.ResumeTiming();
        }
        const rg::bench::Cell& cell = game.cells[next++];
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

} // namespace
