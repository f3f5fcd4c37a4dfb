// Input speed: one number-pad input in the play loop on a board with few clues, marks shown.
#include <benchmark/benchmark.h>

#include "InputGame.h"

namespace {

using rg::bench::Cell;
using rg::bench::EnsureGuiApplication;
using rg::bench::InputGame;

// From the click that closes the pad to the end of the input: the value
// stored and drawn on the restored picture, the shared copies in step, the
// statistics and status, every mark computed again and drawn.
void CloseInput(benchmark::State& state) {
    EnsureGuiApplication();
    InputGame game;
    std::size_t next = 0;
    game.OpenPad(game.cells[0]);
    game.ChooseValue(game.cells[0]);
    if (!game.Entered(game.cells[0]) || !game.state.showCandidates) {
        state.SkipWithError("the input did not arrive");
        return;
    }
    const int marks = game.Marks();
    game.Restart();
    for (auto _ : state) {
        state.PauseTiming();
        if (next == game.cells.size()) {
            game.Restart();
            next = 0;
        }
        const Cell& cell = game.cells[next++];
        game.OpenPad(cell);
        state.ResumeTiming();
        game.ChooseValue(cell);
        benchmark::DoNotOptimize(game.image.constBits());
    }
    state.counters["marks"] = marks;
    state.counters["clues"] = rg::ClueCount(game.start);
}
BENCHMARK(CloseInput)->Name("Input/close")->Unit(benchmark::kMillisecond);

// The whole input: the click on the cell that opens the pad, the pointer
// onto a square, the click that closes it.
void WholeInput(benchmark::State& state) {
    EnsureGuiApplication();
    InputGame game;
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == game.cells.size()) {
            state.PauseTiming();
            game.Restart();
            next = 0;
            state.ResumeTiming();
        }
        const Cell& cell = game.cells[next++];
        game.OpenPad(cell);
        game.ChooseValue(cell);
        benchmark::DoNotOptimize(game.image.constBits());
    }
}
BENCHMARK(WholeInput)->Name("Input/open+close")->Unit(benchmark::kMillisecond);

} // namespace
