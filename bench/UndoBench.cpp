// Keyboard entry and the undo of a solver run beside one pad entry, in the same game and run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "InputGame.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using rg::bench::Cell;
using rg::bench::EnsureGuiApplication;
using rg::bench::InputGame;

// The mean time of one pad entry (click on the cell, pointer onto the
// square, click on it) over the game's cells: the reference both forms
// below are compared with.
double PadEntryMs(InputGame& game) {
    game.Restart();
    Milliseconds spent{0};
    for (const Cell& cell : game.cells) {
        const Clock::time_point start = Clock::now();
        game.OpenPad(cell);
        game.ChooseValue(cell);
        spent += Clock::now() - start;
    }
    game.Restart();
    return spent.count() / static_cast<double>(game.cells.size());
}

// The keyboard cursor put on the cell (a click and an Escape into the pad,
// which enters nothing), outside the timing.
void PutCursor(InputGame& game, const Cell& cell) {
    game.flow.MousePressed(rg::MouseButton::Left, InputGame::CentreX(cell),
                           InputGame::CentreY(cell));
    game.flow.MouseReleased();
    game.flow.KeyPressed(27, 27);
    game.flow.KeyReleased(27);
}

// One value typed for the cursor cell: stored, the marks computed again, the
// changed cells and panel texts drawn.
void KeyboardEntry(benchmark::State& state) {
    EnsureGuiApplication();
    InputGame game;
    const double padMs = PadEntryMs(game);
    Milliseconds spent{0};
    for (auto _ : state) {
        state.PauseTiming();
        const Cell& cell = game.NextCell();
        PutCursor(game, cell);
        const int key = '0' + game.solved.cellValue[cell.grid][cell.column][cell.row];
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.flow.KeyPressed(key, key);
        game.flow.KeyReleased(key);
        benchmark::DoNotOptimize(game.image.constBits());
        spent += Clock::now() - start;
        if (!game.Entered(cell)) state.SkipWithError("the typed value did not arrive");
    }
    const double keyMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["key_ms"] = keyMs;
    state.counters["pad_ms"] = padMs;
    state.counters["pad_over_key"] = padMs / keyMs;
}
BENCHMARK(KeyboardEntry)->Name("Input/keyboard")->Unit(benchmark::kMillisecond);

// Strg+Z after the solver's run: every placement (and with the marks shown,
// every mark) put back as one step, and the changed cells drawn. Redo makes
// the run again outside the timing. Argument 1: marks shown, as the other
// input benchmarks play; 0: no marks, as a new game starts.
void UndoSolverRun(benchmark::State& state) {
    EnsureGuiApplication();
    InputGame game({}, state.range(0) != 0);
    const double padMs = PadEntryMs(game);
    // A puzzle with more givens, which single positions fill completely.
    game.board = rg::fixtures::PuzzleFrom(game.solved, 60, 5);
    game.flow.RedrawBoard();
    const int emptyBefore = rg::DigitTally(game.board)[0];
    const std::size_t stepsBefore = game.flow.UndoSteps();
    game.flow.KeyReleased('K');
    game.flow.KeyReleased('O');
    const int placed = emptyBefore - rg::DigitTally(game.board)[0];
    if (game.flow.UndoSteps() != stepsBefore + 1 || placed < 100) {
        state.SkipWithError("the solver's run is not one step of many placements");
        return;
    }
    Milliseconds spent{0};
    for (auto _ : state) {
        state.PauseTiming();
        game.flow.ShortcutPressed(rg::Command::Redo);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.flow.ShortcutPressed(rg::Command::Undo);
        benchmark::DoNotOptimize(game.image.constBits());
        spent += Clock::now() - start;
    }
    const double undoMs = spent.count() / static_cast<double>(state.iterations());
    state.counters["placed"] = placed;
    state.counters["undo_ms"] = undoMs;
    state.counters["pad_ms"] = padMs;
    state.counters["pad_over_undo"] = padMs / undoMs;
}
BENCHMARK(UndoSolverRun)
    ->Name("Undo/solver-run")
    ->ArgName("marks")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

} // namespace
