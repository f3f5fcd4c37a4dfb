// Rule check speed: the literal unit-by-unit count against the bit-mask form on the same boards.
#include <benchmark/benchmark.h>

#include "BoardFixtures.h"
#include "LiteralRuleCheck.h"
#include "RuleCheck.h"

namespace {

// Selector 0 gives the solved board relabelled with 7; any other value gives a board that
// PlayerFilledFrom builds from that same solved board.
rg::Board BoardFor(int which) {
    const rg::Board solved = rg::fixtures::RelabelledSolvedBoard(7);
    return which == 0 ? solved : rg::fixtures::PlayerFilledFrom(solved, 50, 11);
}

// Labels follow BoardFor's choice: 0 is "solved", any other value "half-filled".
const char* NameFor(int which) {
    return which == 0 ? "solved" : "half-filled";
}

// The board is built once before the loop. ClobberMemory after each check acts as a memory
// barrier, so the compiler cannot hoist the check out of the loop.
void CheckBoardLiteral(benchmark::State& state) {
    rg::Board board = BoardFor(static_cast<int>(state.range(0)));
    state.SetLabel(NameFor(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(rg::literal::CheckBoard(board));
        benchmark::ClobberMemory();
    }
}

// Set up exactly like the literal form, so both timings use identical boards.
void CheckBoardFast(benchmark::State& state) {
    rg::Board board = BoardFor(static_cast<int>(state.range(0)));
    state.SetLabel(NameFor(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(rg::CheckBoard(board));
        benchmark::ClobberMemory();
    }
}

// The dead-cell checks use only board 1, the half-filled one.
void CheckNoDeadCellLiteral(benchmark::State& state) {
    rg::Board board = BoardFor(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rg::literal::CheckNoDeadCell(board));
        benchmark::ClobberMemory();
    }
}

void CheckNoDeadCellFast(benchmark::State& state) {
    rg::Board board = BoardFor(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(rg::CheckNoDeadCell(board));
        benchmark::ClobberMemory();
    }
}

} // namespace

// Arg(0) and Arg(1) run each form on both boards.
BENCHMARK(CheckBoardLiteral)->Name("CheckBoard/literal")->Arg(0)->Arg(1);
BENCHMARK(CheckBoardFast)->Name("CheckBoard/fast")->Arg(0)->Arg(1);
BENCHMARK(CheckNoDeadCellLiteral)->Name("CheckNoDeadCell/literal");
BENCHMARK(CheckNoDeadCellFast)->Name("CheckNoDeadCell/fast");
