// The solver and candidate marks in their literal trial-by-trial form: the fast forms' reference.
#pragma once

#include "Board.h"
#include "GameState.h"
#include "LiteralRuleCheck.h"
#include "Solver.h"

namespace rg::literal {

// The whole-board check a trial calls. rg::CheckBoard is the default for the
// solver, since it equals the literal count (proven in the rule-check tests)
// and keeps a run at a few milliseconds; rg::literal::CheckBoard gives the
// fully literal form.
using BoardCheck = bool (*)(Board& board);
bool FastCheckBoard(Board& board);

// Every trial writes the digit into every copy of the cell, calls check and
// writes 0 back; every placement writes all copies and reports to observer.
class Sweeps {
  public:
    Sweeps(Board& board, SolverObserver& observer, BoardCheck check);
    void SweepBox(int grid, int firstColumn, int firstRow);
    void SweepRow(int grid, int row);
    void SweepColumn(int grid, int column);

    bool placedThisPass = false;
    int currentGrid = 0;
    int placed = 0;

  private:
    bool Trial(int grid, int column, int row, int digit);
    void Place(int grid, int column, int row, int digit);
    // Scans the given cells for one digit: exactly one empty cell whose trial passes gets it.
    template <typename CellAt> void OneCellForDigit(int grid, int digit, CellAt cellAt);

    Board& board_;
    SolverObserver& observer_;
    BoardCheck check_;
};

// Step 2 of the run: up to 15 passes, grid by grid in the documented unit
// order, after bringing the shared copies in step (as the fast form does).
// solved: every digit 69 times and no conflict.
SolverResult RunSolverPasses(Board& board, SolverObserver& observer,
                             BoardCheck check = FastCheckBoard);
// The whole run: the passes, the status decision, RunEnded, the literal
// candidate computation when showCandidates is set.
SolverResult RunSolver(Board& board, GameState& state, SolverObserver& observer,
                       BoardCheck check = FastCheckBoard);
// The solve command with its retry, on the literal runs and the literal
// dead-cell check.
SolveOutcome SolveBoard(Board& board, GameState& state, SolverObserver& observer,
                        BoardCheck check = FastCheckBoard);

// The automatic computation by 9 trials per empty stored cell, each writing
// that one copy only (column outermost, row, grid innermost), then the
// merge; in note mode the merge only.
void ComputeCandidates(Board& board, GameState& state, CandidateObserver& observer,
                       BoardCheck check = literal::CheckBoard);
void MergeSharedCandidates(Board& board);
void CopySharedCandidates(Board& board);

} // namespace rg::literal
