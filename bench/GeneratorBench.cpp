// Exact against naive solution counting on the shipped puzzles, rating, and puzzle generation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BoardFile.h"
#include "DiamondCells.h"
#include "ExactSolver.h"
#include "GameState.h"
#include "Generator.h"
#include "NaiveSolver.h"
#include "ShippedBoards.h"

namespace {

using rg::bench::ShippedBoards;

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
// the median time per puzzle. Every puzzle made meets its difficulty's
// target, for Extrem the whole ladder (a fish, wing, colouring or chain).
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

// The rater on each shipped Extrem puzzle: Arg(slot). The time is per
// puzzle rated.
void RateExtrem(benchmark::State& state) {
    const int slot = static_cast<int>(state.range(0));
    const rg::CellDigits clues =
        rg::CluesOf(ShippedBoards(static_cast<int>(rg::Difficulty::Extrem))[slot]);
    rg::Rating rating;
    for (auto _ : state) {
        rating = rg::RatePuzzle(clues);
        benchmark::DoNotOptimize(rating);
    }
    state.counters["score"] = rating.score;
    state.SetLabel(Label(static_cast<int>(rg::Difficulty::Extrem), slot) + " " +
                   rg::TechniqueName(rating.hardest));
}

// Eight Extrem puzzles from one seed, made by one worker thread and then by
// two, in the same run: the counters give both times and the speed-up (the
// puzzles are the same either way). The time shown is the two-job run's.
void GenerateEightExtrem(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    std::uint64_t seed = 100;
    double one = 0, two = 0;
    bool ok = true;
    for (auto _ : state) {
        rg::GenerateOptions options;
        options.jobs = 1;
        const Clock::time_point start = Clock::now();
        const rg::GenerateResult single =
            rg::GeneratePuzzles(rg::Difficulty::Extrem, seed, 8, options);
        const double oneRun = seconds(start);
        options.jobs = 2;
        const Clock::time_point again = Clock::now();
        const rg::GenerateResult pair =
            rg::GeneratePuzzles(rg::Difficulty::Extrem, seed, 8, options);
        const double twoRun = seconds(again);
        ok = ok && single.status == rg::GenerateStatus::Done &&
             pair.status == rg::GenerateStatus::Done;
        one += oneRun;
        two += twoRun;
        state.SetIterationTime(twoRun);
        ++seed;
    }
    if (!ok) state.SkipWithError("no puzzles generated");
    state.counters["one_job_s"] = one / static_cast<double>(state.iterations());
    state.counters["two_jobs_s"] = two / static_cast<double>(state.iterations());
    state.counters["speedup"] = one / two;
}

} // namespace

BENCHMARK(RateExtrem)->Name("RatePuzzle/extrem")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(GenerateEightExtrem)
    ->Name("GeneratePuzzles/extrem8_jobs1_vs_jobs2")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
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
