// The player's hint and check on the shipped Extrem puzzles: at their start and at their hardest
// step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "DiamondCells.h"
#include "Hint.h"
#include "Rater.h"
#include "ShippedBoards.h"

namespace {

const rg::Board& ExtremBoard(int slot) {
    return rg::bench::ShippedBoards(static_cast<int>(rg::Difficulty::Extrem))[slot];
}

// The rating of the whole puzzle in milliseconds (best of five): the scale
// a hint is compared with in the same run.
double RatingMilliseconds(const rg::Board& board) {
    const rg::CellDigits clues = rg::CluesOf(board);
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rg::RatePuzzle(clues));
        best = std::min(best, std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
    }
    return best;
}

void Report(benchmark::State& state, const rg::Hint& hint, const rg::Board& board) {
    state.counters["rating_ms"] = RatingMilliseconds(board);
    state.SetLabel(std::string(rg::TechniqueName(hint.technique)) +
                   (hint.kind == rg::HintKind::Placement ? "" : " (no placement)"));
}

// The hint at the start of a shipped Extrem puzzle: Arg(slot).
void HintAtStart(benchmark::State& state) {
    const rg::Board& board = ExtremBoard(static_cast<int>(state.range(0)));
    rg::Hint hint;
    for (auto _ : state) {
        hint = rg::NextHint(board, true);
        benchmark::DoNotOptimize(hint);
    }
    Report(state, hint, board);
}

// The position of slot 0 where the hint needs the hardest technique of the
// whole game played by hints (an XY-chain): the dearest hint a player meets.
void HintAtHardestStep(benchmark::State& state) {
    rg::Board board = ExtremBoard(0);
    rg::Board hardest = board;
    rg::Technique most = rg::Technique::None;
    for (rg::Hint h = rg::NextHint(board, true); h.kind == rg::HintKind::Placement;
         h = rg::NextHint(board, true)) {
        if (h.technique > most) {
            most = h.technique;
            hardest = board;
        }
        const rg::CellRef other = rg::OtherCopy(h.cell.grid, h.cell.column, h.cell.row);
        board.cellValue[h.cell.grid][h.cell.column][h.cell.row] =
            static_cast<std::uint8_t>(h.digit);
        if (other.grid != 0)
            board.cellValue[other.grid][other.column][other.row] =
                static_cast<std::uint8_t>(h.digit);
    }
    rg::Hint hint;
    for (auto _ : state) {
        hint = rg::NextHint(hardest, true);
        benchmark::DoNotOptimize(hint);
    }
    Report(state, hint, ExtremBoard(0));
}

// "Prüfen" at the start of a shipped Extrem puzzle.
void CheckAtStart(benchmark::State& state) {
    const rg::Board& board = ExtremBoard(0);
    for (auto _ : state) benchmark::DoNotOptimize(rg::CheckValues(board));
}

} // namespace

BENCHMARK(HintAtStart)
    ->Name("NextHint/extrem-start")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(HintAtHardestStep)->Name("NextHint/extrem-hardest")->Unit(benchmark::kMillisecond);
BENCHMARK(CheckAtStart)->Name("CheckValues/extrem-start")->Unit(benchmark::kMillisecond);
