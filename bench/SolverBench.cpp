// Solver and candidate speed: literal trial-by-trial forms against the bit-board forms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BoardFixtures.h"
#include "Candidates.h"
#include "LiteralRuleCheck.h"
#include "LiteralSolver.h"
#include "Solver.h"
#include "SolverBoards.h"

namespace {

constexpr int kPuzzles = 8;

// Single-position solvable puzzles with about 250 clues, made once.
const std::vector<rg::Board>& Puzzles() {
    static const std::vector<rg::Board> puzzles = [] {
        std::vector<rg::Board> list;
        for (int seed = 1; seed <= kPuzzles; ++seed)
            list.push_back(rg::fixtures::SinglePositionPuzzle(250, seed));
        return list;
    }();
    return puzzles;
}

// Every iteration solves the next puzzle; only cellValue changes during a
// run (the copies are in step and candidate marks are off), so restoring it
// is all the reset needed.
template <typename Solve> void SolveEach(benchmark::State& state, Solve solve) {
    const std::vector<rg::Board>& puzzles = Puzzles();
    std::vector<rg::Board> boards = puzzles;
    rg::GameState game;
    std::size_t i = 0, solved = 0, runs = 0;
    for (auto _ : state) {
        rg::Board& board = boards[i];
        std::memcpy(board.cellValue, puzzles[i].cellValue, sizeof board.cellValue);
        solved += solve(board, game).solved;
        ++runs;
        i = (i + 1) % puzzles.size();
        benchmark::ClobberMemory();
    }
    if (solved != runs) state.SkipWithError("a benchmark puzzle was not solved");
    state.SetLabel("250 clues, single-position solvable");
}

void RunSolverLiteral(benchmark::State& state) {
    rg::SolverObserver none;
    SolveEach(state, [&none](rg::Board& board, rg::GameState& game) {
        return rg::literal::RunSolver(board, game, none, rg::literal::CheckBoard);
    });
}

void RunSolverLiteralBitCheck(benchmark::State& state) {
    rg::SolverObserver none;
    SolveEach(state, [&none](rg::Board& board, rg::GameState& game) {
        return rg::literal::RunSolver(board, game, none, rg::literal::FastCheckBoard);
    });
}

void RunSolverFast(benchmark::State& state) {
    rg::SolverObserver none;
    SolveEach(state, [&none](rg::Board& board, rg::GameState& game) {
        return rg::RunSolver(board, game, none);
    });
}

rg::Board HalfFilled() {
    return rg::fixtures::PlayerFilledFrom(rg::fixtures::RelabelledSolvedBoard(7), 50, 11);
}

void ComputeCandidatesLiteral(benchmark::State& state) {
    rg::Board board = HalfFilled();
    rg::GameState game;
    game.showCandidates = true;
    rg::CandidateObserver none;
    for (auto _ : state) {
        rg::literal::ComputeCandidates(board, game, none);
        benchmark::ClobberMemory();
    }
    state.SetLabel("half-filled");
}

void ComputeCandidatesFast(benchmark::State& state) {
    rg::Board board = HalfFilled();
    rg::GameState game;
    game.showCandidates = true;
    rg::CandidateObserver none;
    for (auto _ : state) {
        rg::ComputeCandidates(board, game, none);
        benchmark::ClobberMemory();
    }
    state.SetLabel("half-filled");
}

} // namespace

// literal: every trial runs the unit-by-unit counting CheckBoard, as
// documented; literal-bitcheck: the same trials on the bit-mask CheckBoard,
// which shows how much of the gain the trial-free sweeps bring by themselves.
BENCHMARK(RunSolverLiteral)->Name("RunSolver/literal")->Unit(benchmark::kMicrosecond);
BENCHMARK(RunSolverLiteralBitCheck)
    ->Name("RunSolver/literal-bitcheck")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RunSolverFast)->Name("RunSolver/fast")->Unit(benchmark::kMicrosecond);
BENCHMARK(ComputeCandidatesLiteral)
    ->Name("ComputeCandidates/literal")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ComputeCandidatesFast)->Name("ComputeCandidates/fast")->Unit(benchmark::kMicrosecond);
