// The single-position solver: box, row and column sweeps over all nine grids and the solve command.
#pragma once

#include "Board.h"
#include "Candidates.h"
#include "GameState.h"
#include "Status.h"

namespace rg {

// What the screen does during a run, in this order: RunStarted (hourglass),
// Placed for every placement, StatusUpdated (tally, status, beep due),
// RunEnded (the alert "Das Brett läßt sich nicht eindeutig lösen?" with the
// button "&Schade" when not solved), the candidate hooks when showCandidates
// is set, RunFinished (arrow). The defaults do nothing.
class SolverObserver : public CandidateObserver {
  public:
    virtual void RunStarted() {}
    virtual void Placed(const Placement&) {}
    virtual void StatusUpdated(const StatusDecision&) {}
    virtual void RunEnded(bool /*solved*/) {}
    virtual void RunFinished() {}
    // SolveBoard has just reset the board to its clues (every candidate flag
    // cleared) before its second run; the window redraws the board.
    virtual void BoardReset() {}
};

struct SolverResult {
    int placed = 0;      // digits placed
    int passes = 0;      // passes run, 1..15
    bool solved = false; // every digit 69 times, no conflict: the status "Brett gelöst!!! "
};

// Brings the shared copies in step (the upper copy wins), then runs up to 15
// passes of sweeps; every placement writes all copies of the cell at once.
// Afterwards: status decision (status, boardSolved), RunEnded, and the
// candidate computation when showCandidates is set. clueValue is untouched;
// digits already on the board are never removed. A board that breaks the
// rule anywhere gets no placement.
SolverResult RunSolver(Board& board, GameState& state, SolverObserver& observer);
SolverResult RunSolver(Board& board, GameState& state);

// The passes alone (no status, no candidates, no RunStarted/RunEnded): the
// same placements as RunSolver, reported to observer.Placed. For callers
// that only ask how far single positions get (the puzzle generator).
SolverResult RunSolverPasses(Board& board, SolverObserver& observer);
SolverResult RunSolverPasses(Board& board);

struct SolveOutcome {
    int runs = 0;   // 1, or 2 when the board was reset to its clues and solved again
    int alerts = 0; // runs that ended unsolved: 0, 1 or 2
    int placed = 0; // placements over all runs
};

// Whether the solve command runs again from the clues after a run: the board
// is not solved (boardSolved and CheckBoard) and some empty cell admits no
// digit (CheckNoDeadCell fails).
bool SolveNeedsRetry(const Board& board, const GameState& state);

// The solve command: RunSolver; then, when SolveNeedsRetry, ResetToClues (then
// BoardReset) and RunSolver once more.
SolveOutcome SolveBoard(Board& board, GameState& state, SolverObserver& observer);
SolveOutcome SolveBoard(Board& board, GameState& state);

} // namespace rg
