// Literal single-position solver and candidate computation: one whole-board check per trial.
#include "LiteralSolver.h"

#include <algorithm>

#include "LiteralRuleCheck.h"
#include "RuleCheck.h"
#include "Status.h"

namespace rg::literal {

// A literal, trial-by-trial solver and candidate computation, used as a reference. Sweeps finds
// single positions: each trial writes a digit into every copy of a cell, runs the whole-board
// check and writes 0 back; a placement writes all copies and reports to the observer.
// RunSolverPasses repeats box, row and column sweeps over the nine grids until a pass places
// nothing, for at most 15 passes. RunSolver adds the observer calls and the status decision, and
// SolveBoard retries once from the clues. ComputeCandidates flags each digit that passes a trial
// in an empty cell, then merges the flags of shared pairs.
bool FastCheckBoard(Board& board) {
    return rg::CheckBoard(board);
}

Sweeps::Sweeps(Board& board, SolverObserver& observer, BoardCheck check)
    : board_(board), observer_(observer), check_(check) {}

// Writing 0 back is correct only because every caller skips cells that are already filled; a trial
// on a filled cell would erase it.
bool Sweeps::Trial(int grid, int column, int row, int digit) {
    const CellRef other = OtherCopy(grid, column, row);
    board_.cellValue[grid][column][row] = static_cast<std::uint8_t>(digit);
    if (other.grid != 0)
        board_.cellValue[other.grid][other.column][other.row] = static_cast<std::uint8_t>(digit);
    const bool passed = check_(board_);
    board_.cellValue[grid][column][row] = 0;
    if (other.grid != 0) board_.cellValue[other.grid][other.column][other.row] = 0;
    return passed;
}

void Sweeps::Place(int grid, int column, int row, int digit) {
    const CellRef other = OtherCopy(grid, column, row);
    board_.cellValue[grid][column][row] = static_cast<std::uint8_t>(digit);
    if (other.grid != 0)
        board_.cellValue[other.grid][other.column][other.row] = static_cast<std::uint8_t>(digit);
    // Reports currentGrid, which each sweep sets to the grid it scans, so it matches grid in these
    // calls.
    observer_.Placed({currentGrid, column, row, digit});
    placedThisPass = true;
    ++placed;
}

// A unit holds exactly one place for the digit when just one of its empty cells passes the trial;
// with zero or several candidates nothing is placed. Placements made earlier in the same sweep are
// already on the board, so later trials take them into account.
template <typename CellAt> void Sweeps::OneCellForDigit(int grid, int digit, CellAt cellAt) {
    int count = 0, lastColumn = 0, lastRow = 0;
    for (int i = 0; i < 9; ++i) {
        const auto [column, row] = cellAt(i);
        if (board_.cellValue[grid][column][row] != 0) continue;
        if (Trial(grid, column, row, digit)) {
            ++count;
            lastColumn = column;
            lastRow = row;
        }
    }
    if (count == 1) Place(grid, lastColumn, lastRow, digit);
}

// First, each empty cell that takes exactly one digit gets it; then each digit that fits exactly
// one cell of the box is placed there.
void Sweeps::SweepBox(int grid, int firstColumn, int firstRow) {
    currentGrid = grid;
    for (int column = firstColumn; column <= firstColumn + 2; ++column)
        for (int row = firstRow; row <= firstRow + 2; ++row) {
            if (board_.cellValue[grid][column][row] != 0) continue;
            int count = 0, lastDigit = 0;
            for (int digit = 1; digit <= 9; ++digit)
                if (Trial(grid, column, row, digit)) {
                    ++count;
                    lastDigit = digit;
                }
            if (count == 1) Place(grid, column, row, lastDigit);
        }
    for (int digit = 1; digit <= 9; ++digit)
        OneCellForDigit(grid, digit, [&](int i) {
            // i runs 0..8 over the box: i 4 gives (firstColumn + 1, firstRow + 1), the box centre.
            return std::pair{firstColumn + i / 3, firstRow + i % 3};
        });
}

void Sweeps::SweepRow(int grid, int row) {
    currentGrid = grid;
    for (int digit = 1; digit <= 9; ++digit)
        OneCellForDigit(grid, digit, [&](int i) { return std::pair{i + 1, row}; });
}

void Sweeps::SweepColumn(int grid, int column) {
    currentGrid = grid;
    for (int digit = 1; digit <= 9; ++digit)
        OneCellForDigit(grid, digit, [&](int i) { return std::pair{column, i + 1}; });
}

SolverResult RunSolverPasses(Board& board, SolverObserver& observer, BoardCheck check) {
    // Brings the copies in step first, so trials and placements start from equal shared cells.
    SyncSharedBoxes(board);
    Sweeps sweeps(board, observer, check);
    SolverResult result;
    // A pass that places nothing ends the loop; passes records the last pass run, from 1 to 15.
    for (int pass = 1; pass <= 15; ++pass) {
        sweeps.placedThisPass = false;
        for (int grid = 1; grid <= 9; ++grid) {
            for (int firstColumn = 1; firstColumn <= 7; firstColumn += 3)
                for (int firstRow = 1; firstRow <= 7; firstRow += 3)
                    sweeps.SweepBox(grid, firstColumn, firstRow);
            for (int k = 1; k <= 9; ++k) {
                sweeps.SweepRow(grid, k);
                sweeps.SweepColumn(grid, k);
            }
        }
        result.passes = pass;
        if (!sweeps.placedThisPass) break;
    }
    result.placed = sweeps.placed;
    const DigitTallyArray tally = DigitTally(board);
    // Solved needs a passing check and every digit counted exactly kSolvedDigitCount times, so a
    // board without conflicts that still has gaps does not count as solved.
    result.solved = check(board);
    for (int d = 1; d <= 9; ++d)
        if (tally[d] != kSolvedDigitCount) result.solved = false;
    return result;
}

SolverResult RunSolver(Board& board, GameState& state, SolverObserver& observer, BoardCheck check) {
    observer.RunStarted();
    SolverResult result = literal::RunSolverPasses(board, observer, check);
    observer.StatusUpdated(UpdateStatisticsDecision(board, state));
    // The solved flag from the passes is replaced by the status decision's verdict.
    result.solved = state.status == BoardStatus::Solved;
    observer.RunEnded(result.solved);
    if (state.showCandidates) literal::ComputeCandidates(board, state, observer, check);
    observer.RunFinished();
    return result;
}

SolveOutcome SolveBoard(Board& board, GameState& state, SolverObserver& observer,
                        BoardCheck check) {
    SolveOutcome outcome;
    const auto run = [&] {
        const SolverResult result = literal::RunSolver(board, state, observer, check);
        ++outcome.runs;
        outcome.placed += result.placed;
        if (!result.solved) ++outcome.alerts;
    };
    run();
    // c is worked out even when a and b both hold. The retry runs only when the board is not both
    // marked solved and passing the check, and no empty cell is dead; so there are at most two
    // runs.
    const bool a = state.boardSolved;
    const bool b = check(board);
    const bool c = literal::CheckNoDeadCell(board);
    if (!(a && b) && !c) {
        ResetToClues(board);
        observer.BoardReset();
        run();
    }
    return outcome;
}

void ComputeCandidates(Board& board, GameState& state, CandidateObserver& observer,
                       BoardCheck check) {
    if (state.showCandidates) {
        // Clears all 10 x 10 x 10 x 10 flags, including index 0, before setting the new ones.
        std::fill_n(&board.candidateFlag[0][0][0][0], 10000, false);
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row)
                for (int grid = 1; grid <= 9; ++grid) {
                    if (board.cellValue[grid][column][row] != 0) continue;
                    for (int digit = 1; digit <= 9; ++digit) {
                        // Each digit overwrites the one before it; the cell is set back to 0 only
                        // after all nine trials.
                        board.cellValue[grid][column][row] = static_cast<std::uint8_t>(digit);
                        board.candidateFlag[grid][column][row][digit] = check(board);
                    }
                    board.cellValue[grid][column][row] = 0;
                }
    }
    // Runs whether or not showCandidates is set, so when it is off only the existing flags are
    // merged.
    literal::MergeSharedCandidates(board);
    observer.DrawCandidates();
}

namespace {

// The documented walk: column offset c, row offset r, the twelve boxes; the
// upper cell is (c, r + 6) of a bottom-left or (c + 6, r + 6) of a
// bottom-right upper box, the lower cell (c + 6, r) or (c, r).
template <typename Action> void ForEachPair(Board& board, Action action) {
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 3; ++r)
            for (int d = 1; d <= 9; ++d)
                for (const SharedBox& box : sharedBoxes) {
                    // Example: with c 2, r 1, a left box pairs upper (2, 7) with lower (8, 1), and
                    // a right box pairs upper (8, 7) with lower (2, 1).
                    const bool leftBox = box.upperFirstColumn == 1;
                    bool& upper = board.candidateFlag[box.upperGrid][leftBox ? c : c + 6][r + 6][d];
                    bool& lower = board.candidateFlag[box.lowerGrid][leftBox ? c + 6 : c][r][d];
                    action(upper, lower);
                }
}

} // namespace

void MergeSharedCandidates(Board& board) {
    ForEachPair(board, [](bool& upper, bool& lower) {
        // Keeps a candidate only when both copies have it, and writes that result into both.
        if (!upper || !lower) upper = lower = false;
    });
}

void CopySharedCandidates(Board& board) {
    ForEachPair(board, [](bool& upper, bool& lower) { lower = upper; });
}

} // namespace rg::literal
