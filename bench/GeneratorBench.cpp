// Exact against naive solution counting on the shipped puzzles, and puzzle generation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BoardFile.h"
#include "DiamondCells.h"
#include "ExactSolver.h"
#include "GameState.h"
#include "Generator.h"
#include "NaiveSolver.h"

namespace {

// The shipped files, found from this source file: bench/ and data/ are
// neighbours in the project.
const std::vector<rg::Board>& ShippedBoards(int difficulty) {
    static const std::vector<std::vector<rg::Board>> all = [] {
        const std::filesystem::path data =
            std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
        std::vector<std::vector<rg::Board>> files(rg::kDifficulties);
        for (int d = 0; d < rg::kDifficulties; ++d)
            for (int slot = 0; slot < 4; ++slot) {
                rg::Board board;
                rg::LoadBoardSlot(board, data / rg::puzzleFileName[d], slot);
                files[d].push_back(board);
            }
        return files;
    }();
    return all[difficulty];
}

std::string Label(int difficulty, int slot) {
    return std::string(rg::DifficultyName(static_cast<rg::Difficulty>(difficulty))) + " slot " +
           std::to_string(slot);
}

// One shipped puzzle per run: Args(difficulty, slot).
void CountExact(benchmark::State& state) {
    const int d = static_cast<int>(state.range(0)), slot = static_cast<int>(state.range(1));
    const rg::CellDigits clues = rg::CluesOf(ShippedBoards(d)[slot]);
    rg::CountResult result;
    for (auto _ : state) {
        result = rg::CountSolutions(clues, 2);
        benchmark::DoNotOptimize(result);
    }
    state.counters["solutions"] = result.count;
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.SetLabel(Label(d, slot));
}

// The textbook solver gets half a million nodes (a few seconds); where that
// is not enough the run stops there, the count is a lower bound, and the
// time only a lower bound of what a full count would take.
constexpr std::int64_t kNaiveBudget = 500000;

void CountNaive(benchmark::State& state) {
    const int d = static_cast<int>(state.range(0)), slot = static_cast<int>(state.range(1));
    const rg::Board& board = ShippedBoards(d)[slot];
    rg::naive::NaiveCount result;
    for (auto _ : state) {
        result = rg::naive::NaiveCountSolutions(board, 2, kNaiveBudget);
        benchmark::DoNotOptimize(result);
    }
    state.counters["solutions"] = result.count;
    state.counters["nodes"] = static_cast<double>(result.nodes);
    state.counters["budget_exhausted"] = result.budgetExhausted;
    state.SetLabel(Label(d, slot) + (result.budgetExhausted ? " (budget exhausted)" : ""));
}

void AllShipped(benchmark::internal::Benchmark* b) {
    for (int d = 0; d < rg::kDifficulties; ++d)
        for (int slot = 0; slot < 4; ++slot) b->Args({d, slot});
}

// One puzzle per repetition, each from another seed; the aggregates give
// the median time per puzzle.
void GeneratePuzzle(benchmark::State& state) {
    static std::uint64_t nextSeed = 1;
    const auto difficulty = static_cast<rg::Difficulty>(state.range(0));
    bool ok = true;
    for (auto _ : state) {
        rg::RandomSource random(nextSeed++);
        ok = rg::GeneratePuzzle(difficulty, random).has_value() && ok;
    }
    if (!ok) state.SkipWithError("no puzzle generated");
    state.SetLabel(rg::DifficultyName(difficulty));
}

} // namespace

BENCHMARK(CountExact)
    ->Name("CountSolutions/exact")
    ->Apply(AllShipped)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(CountNaive)
    ->Name("CountSolutions/naive")
    ->Apply(AllShipped)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(GeneratePuzzle)
    ->Name("GeneratePuzzle/leicht")
    ->Arg(0)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GeneratePuzzle)
    ->Name("GeneratePuzzle/extrem")
    ->Arg(3)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);
