// The solve driver: passes of sweeps, status decision, alert, candidate refresh and the retry.
#include "Solver.h"

#include "RuleCheck.h"
#include "SolverSweeps.h"

namespace rg {
namespace {

// At most 15 passes; a pass that places nothing ends the run early.
constexpr int kMaxPasses = 15;

// The passes on a board whose copies are already in step.
SolverResult RunPasses(Board& board, SolverObserver& observer) {
    SolverSweeps sweeps(board, observer);
    SolverResult result;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        sweeps.placedThisPass = false;
        for (int grid = 1; grid <= 9; ++grid) sweeps.SweepGrid(grid);
        result.passes = pass;
        if (!sweeps.placedThisPass) break;
    }
    result.placed = sweeps.placed;
    return result;
}

} // namespace

SolverResult RunSolverPasses(Board& board, SolverObserver& observer) {
    // A trial writes both copies of a shared cell and clears both afterwards,
    // so on a board whose copies differ it would wipe the other copy's
    // digit. The copies are brought in step first, as everywhere in the game
    // the upper copy wins; on the boards the game hands over this changes
    // nothing.
    SyncSharedBoxes(board);
    SolverResult result = RunPasses(board, observer);
    const DigitTallyArray tally = DigitTally(board);
    result.solved = CheckBoard(board);
    for (int d = 1; d <= 9; ++d)
        if (tally[d] != kSolvedDigitCount) result.solved = false;
    return result;
}

SolverResult RunSolverPasses(Board& board) {
    SolverObserver none;
    return RunSolverPasses(board, none);
}

SolverResult RunSolver(Board& board, GameState& state, SolverObserver& observer) {
    observer.RunStarted();
    SyncSharedBoxes(board);
    SolverResult result = RunPasses(board, observer);
    observer.StatusUpdated(UpdateStatisticsDecision(board, state));
    result.solved = StatusSaysSolved(state);
    observer.RunEnded(result.solved);
    if (state.showCandidates) ComputeCandidates(board, state, observer);
    observer.RunFinished();
    return result;
}

SolverResult RunSolver(Board& board, GameState& state) {
    SolverObserver none;
    return RunSolver(board, state, none);
}

bool SolveNeedsRetry(const Board& board, const GameState& state) {
    // All three are evaluated, in this order, whatever the earlier ones gave.
    const bool solved = state.boardSolved;
    const bool clean = CheckBoard(board);
    const bool noDeadCell = CheckNoDeadCell(board);
    return !(solved && clean) && !noDeadCell;
}

SolveOutcome SolveBoard(Board& board, GameState& state, SolverObserver& observer) {
    SolveOutcome outcome;
    const auto run = [&] {
        const SolverResult result = RunSolver(board, state, observer);
        ++outcome.runs;
        outcome.placed += result.placed;
        if (!result.solved) ++outcome.alerts;
    };
    run();
    if (SolveNeedsRetry(board, state)) {
        ResetToClues(board);
        observer.BoardReset();
        run();
    }
    return outcome;
}

SolveOutcome SolveBoard(Board& board, GameState& state) {
    SolverObserver none;
    return SolveBoard(board, state, none);
}

} // namespace rg
