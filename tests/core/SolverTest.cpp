// The fast single-position solver against its literal trial-by-trial form; the documented cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "LiteralSolver.h"
#include "RuleCheck.h"
#include "Solver.h"
#include "SolverBoards.h"
#include "SolverSweeps.h"

namespace rg {
namespace {

using fixtures::BoardKind;
using fixtures::SetBoth;

// Everything a run reports, in order.
struct Recorder : SolverObserver {
    // Every placement reported, in call order, across all runs this recorder sees; nothing clears
    // it.
    std::vector<Placement> placements;
    std::vector<std::string> events;
    // Holds only the latest status decision; ExpectSameRecord compares just its digitTally.
    StatusDecision status;

    void RunStarted() override { events.push_back("started"); }
    void Placed(const Placement& p) override {
        // A stretch of consecutive placements is folded into one "placed" event, so three
        // placements followed by a status update record "placed", "status". The digits themselves
        // are compared through placements instead.
        if (events.empty() || events.back() != "placed") events.push_back("placed");
        placements.push_back(p);
    }
    void StatusUpdated(const StatusDecision& decision) override {
        // A decision that calls for a beep is recorded as a different event, so the two solvers
        // must agree on when a beep is due.
        events.push_back(decision.beepDue ? "status+beep" : "status");
        status = decision;
    }
    void RunEnded(bool solved) override { events.push_back(solved ? "solved" : "alert"); }
    void DrawCandidates() override { events.push_back("candidates"); }
    void RunFinished() override { events.push_back("finished"); }
    void BoardReset() override { events.push_back("reset"); }
};

// Compares the cell digits, clue digits and candidate flags of the two boards byte by byte over
// the whole of each array, so a difference in any single position fails the check.
void ExpectSameBoard(const Board& fast, const Board& literal) {
    EXPECT_EQ(std::memcmp(fast.cellValue, literal.cellValue, sizeof fast.cellValue), 0);
    EXPECT_EQ(std::memcmp(fast.clueValue, literal.clueValue, sizeof fast.clueValue), 0);
    EXPECT_EQ(std::memcmp(fast.candidateFlag, literal.candidateFlag, sizeof fast.candidateFlag), 0);
}

// The sizes are asserted first, so the index loop never reads past the shorter vector. The
// streamed index names the first placement where the two runs part.
void ExpectSameRecord(const Recorder& fast, const Recorder& literal) {
    ASSERT_EQ(fast.placements.size(), literal.placements.size());
    for (std::size_t i = 0; i < fast.placements.size(); ++i)
        ASSERT_EQ(fast.placements[i], literal.placements[i]) << "placement " << i;
    EXPECT_EQ(fast.events, literal.events);
    // Of the final status, only the digit tally is compared here; the status itself is checked
    // through GameState by the callers.
    EXPECT_EQ(fast.status.digitTally, literal.status.digitTally);
}

// One board kind, the clue percents to try, and seeds 1 through seeds for each percent.
struct Family {
    BoardKind kind;
    std::vector<int> percents;
    int seeds;
};

// Every kind at several clue densities; 264 boards in all.
const Family kFamilies[] = {
    {BoardKind::Puzzle, {20, 35, 50, 65, 80, 92}, 15},
    {BoardKind::PlayerMistakes, {35, 55, 75}, 15},
    {BoardKind::Conflict, {30, 60, 85}, 10},
    {BoardKind::DeadCell, {40, 60, 80}, 10},
    {BoardKind::SharedForced, {70, 85, 95}, 15},
    {BoardKind::Unsynced, {40, 70, 90}, 8},
};

// Each board drawn from kFamilies is copied, then solved once by each form. The two runs must
// match in reports, final board, result counters and game state.
TEST(Solver, FastRunEqualsLiteralRunOnEveryKindOfBoard) {
    int boards = 0, placements = 0, solvedBoards = 0, maxPasses = 0;
    for (const Family& family : kFamilies)
        for (int percent : family.percents)
            for (int seed = 1; seed <= family.seeds; ++seed) {
                // Names the kind, percent and seed, so a failure identifies the exact board.
                SCOPED_TRACE(std::string(fixtures::BoardKindName(family.kind)) + " " +
                             std::to_string(percent) + "% seed " + std::to_string(seed));
                // Percent 35 with seed 7 gives seed 35007. Seeds stay below 1000, so within one
                // kind each percent and seed pair gets its own board seed.
                const std::uint64_t boardSeed = 1000 * percent + seed;
                const Board start = fixtures::MakeBoard(family.kind, percent, boardSeed);
                // Checks that the fixture really has the property its kind promises before
                // solving. Conflict boards must fail CheckBoard. Dead-cell boards must pass it but
                // fail CheckNoDeadCell. Unsynced boards must have shared copies that differ.
                switch (family.kind) {
                case BoardKind::Conflict:
                    ASSERT_FALSE(CheckBoard(start));
                    break;
                case BoardKind::DeadCell:
                    ASSERT_TRUE(CheckBoard(start));
                    ASSERT_FALSE(CheckNoDeadCell(start));
                    break;
                case BoardKind::Unsynced:
                    ASSERT_FALSE(fixtures::SharedCopiesEqual(start));
                    break;
                default:
                    ASSERT_TRUE(CheckBoard(start));
                }
                GameState fastState, literalState;
                // Even seeds show candidates and odd ones do not, so both settings are covered.
                // Both states always get the same settings.
                fastState.showCandidates = literalState.showCandidates = seed % 2 == 0;
                fastState.timedGame = literalState.timedGame = true;
                // Each solver gets its own copy of the same start, so neither run sees the other's
                // writes.
                Board fastBoard = start, literalBoard = start;
                Recorder fast, literal;
                const SolverResult f = RunSolver(fastBoard, fastState, fast);
                const SolverResult l = literal::RunSolver(literalBoard, literalState, literal);
                ExpectSameRecord(fast, literal);
                ExpectSameBoard(fastBoard, literalBoard);
                EXPECT_EQ(f.placed, l.placed);
                EXPECT_EQ(f.passes, l.passes);
                EXPECT_EQ(f.solved, l.solved);
                EXPECT_EQ(fastState.status, literalState.status);
                EXPECT_EQ(fastState.boardSolved, literalState.boardSolved);
                EXPECT_EQ(fastState.timedGame, literalState.timedGame);
                // On a conflicting start the run stops after its first pass with nothing placed
                // and reports Conflict.
                if (family.kind == BoardKind::Conflict) {
                    EXPECT_EQ(f.placed, 0);
                    EXPECT_EQ(f.passes, 1);
                    EXPECT_EQ(fastState.status, BoardStatus::Conflict);
                }
                // These totals feed the checks after the loops, which confirm the families
                // actually exercise the solver.
                ++boards;
                placements += f.placed;
                solvedBoards += f.solved;
                maxPasses = std::max(maxPasses, f.passes);
            }
    // The families exercise the solver: many placements, solved and unsolved
    // boards, runs of several passes.
    EXPECT_GE(boards, 250);
    EXPECT_GT(placements, 10000);
    EXPECT_GT(solvedBoards, 20);
    // At least 51 boards must remain unsolved, so the unsolved path is compared as often as the
    // solved one.
    EXPECT_LT(solvedBoards, boards - 50);
    EXPECT_GE(maxPasses, 5);
}

// Puzzle boards are run with the pass loop alone, without a GameState. Both forms must solve every
// one of them in the same number of passes.
TEST(Solver, SinglePassesEqualTheLiteralOnesOnSolvablePuzzles) {
    // The benchmark's puzzles: finished by single positions, with few clues.
    for (int seed = 1; seed <= 6; ++seed) {
        // Odd seeds use 250 and even seeds 200, so seed 1 gets 250 and seed 2 gets 200.
        const Board puzzle = fixtures::SinglePositionPuzzle(seed % 2 ? 250 : 200, seed);
        Board fastBoard = puzzle, literalBoard = puzzle;
        Recorder fast, literal;
        const SolverResult f = RunSolverPasses(fastBoard, fast);
        const SolverResult l = literal::RunSolverPasses(literalBoard, literal);
        ExpectSameRecord(fast, literal);
        ExpectSameBoard(fastBoard, literalBoard);
        EXPECT_TRUE(f.solved);
        EXPECT_TRUE(l.solved);
        EXPECT_EQ(f.passes, l.passes);
    }
}

// Searches clue removals until one gives a run that stops unsolved at exactly 15 passes while
// placements are still possible. That run is then compared against the literal form.
TEST(Solver, FifteenPassesEndTheRunEvenWhenPlacementsRemain) {
    // Puzzles cut down to the last clue that single positions need take up
    // to 15 passes; one clue fewer, the chain of placements runs on past the
    // bound. Both forms stop after pass 15, and a second run goes on.
    bool found = false;
    // Setting found ends all four loops at the first qualifying board.
    for (std::uint64_t seed = 1; seed <= 3 && !found; ++seed) {
        const Board minimal = fixtures::SinglePositionPuzzle(0, seed);
        for (int g = 1; g <= 9 && !found; ++g)
            for (int c = 1; c <= 9 && !found; ++c)
                for (int r = 1; r <= 9 && !found; ++r) {
                    // Only positions holding a clue are tried, and positions IsLowerCopy flags are
                    // skipped. SetBoth then clears the chosen position.
                    if (minimal.clueValue[g][c][r] == 0 || IsLowerCopy(g, c, r)) continue;
                    Board start = minimal;
                    SetBoth(start, g, c, r, 0);
                    Board fastBoard = start;
                    Recorder fast;
                    const SolverResult f = RunSolverPasses(fastBoard, fast);
                    // Wanted: a run that used exactly 15 passes and did not solve the board.
                    if (f.passes != 15 || f.solved) continue;
                    Board again = fastBoard;
                    // A further run from where the first stopped must still place digits. This
                    // shows the first run ended at the pass limit rather than running out of
                    // placements.
                    if (RunSolverPasses(again).placed == 0) continue;
                    found = true;
                    Board literalBoard = start;
                    Recorder literal;
                    const SolverResult l = literal::RunSolverPasses(literalBoard, literal);
                    // The literal form is run only for the qualifying board, and it must also stop
                    // at pass 15.
                    EXPECT_EQ(l.passes, 15);
                    ExpectSameRecord(fast, literal);
                    ExpectSameBoard(fastBoard, literalBoard);
                }
    }
    // Fails if none of the three seeds yields such a board.
    EXPECT_TRUE(found);
}

TEST(Solver, FullyLiteralCheckGivesTheSameRun) {
    // A few runs whose trials use the unit-by-unit counting check itself.
    for (BoardKind kind : {BoardKind::Puzzle, BoardKind::PlayerMistakes, BoardKind::SharedForced}) {
        const Board start = fixtures::MakeBoard(kind, 85, 4242);
        Board fastBoard = start, literalBoard = start;
        GameState fastState, literalState;
        Recorder fast, literal;
        RunSolver(fastBoard, fastState, fast);
        // The literal run is given literal::CheckBoard as its check, so each trial uses the
        // unit-by-unit counting check.
        literal::RunSolver(literalBoard, literalState, literal, literal::CheckBoard);
        ExpectSameRecord(fast, literal);
        ExpectSameBoard(fastBoard, literalBoard);
    }
}

// Runs the whole solve command, which may run the solver twice, and compares both forms. It also
// counts how often the retry and the second alert happen.
TEST(Solver, SolveBoardEqualsTheLiteralCommand) {
    int retries = 0, twoAlerts = 0;
    for (BoardKind kind :
         {BoardKind::Puzzle, BoardKind::PlayerMistakes, BoardKind::Conflict, BoardKind::DeadCell})
        for (int seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(fixtures::BoardKindName(kind)) + " seed " +
                         std::to_string(seed));
            // Board seeds 78 to 85 are used; odd seeds give 55 percent clues and even seeds 80
            // percent.
            const Board start = fixtures::MakeBoard(kind, seed % 2 ? 55 : 80, 77 + seed);
            Board fastBoard = start, literalBoard = start;
            GameState fastState, literalState;
            fastState.showCandidates = literalState.showCandidates = seed % 3 == 0;
            Recorder fast, literal;
            const SolveOutcome f = SolveBoard(fastBoard, fastState, fast);
            const SolveOutcome l = literal::SolveBoard(literalBoard, literalState, literal);
            ExpectSameRecord(fast, literal);
            ExpectSameBoard(fastBoard, literalBoard);
            EXPECT_EQ(f.runs, l.runs);
            EXPECT_EQ(f.alerts, l.alerts);
            EXPECT_EQ(f.placed, l.placed);
            // The bools add as 0 or 1. The totals confirm that some boards take two runs and some
            // raise two alerts.
            retries += f.runs == 2;
            twoAlerts += f.alerts == 2;
        }
    EXPECT_GT(retries, 5);
    EXPECT_GT(twoAlerts, 0);
}

// Fast and literal sweeps are called pairwise on their own boards, with no run around them.
TEST(Solver, SweepsEqualTheLiteralSweepsOneByOne) {
    // The sweeps called singly, in an order no run uses, on a board with
    // many open cells: every call places the same digits in the same order.
    const Board start = fixtures::MakeBoard(BoardKind::SharedForced, 85, 31);
    Board fastBoard = start, literalBoard = start;
    Recorder fast, literal;
    SolverSweeps fastSweeps(fastBoard, fast);
    literal::Sweeps literalSweeps(literalBoard, literal, literal::FastCheckBoard);
    // Grids go from 9 down to 1. Within each grid, columns 9 down to 1 alternate with rows 1 up to
    // 9, then boxes are swept with first columns 7, 4, 1 and first rows 1, 4, 7.
    for (int grid = 9; grid >= 1; --grid) {
        for (int k = 9; k >= 1; --k) {
            fastSweeps.SweepColumn(grid, k);
            literalSweeps.SweepColumn(grid, k);
            // 10 - k runs the rows upward while the columns run downward: k = 9 sweeps row 1.
            fastSweeps.SweepRow(grid, 10 - k);
            literalSweeps.SweepRow(grid, 10 - k);
        }
        for (int firstColumn = 7; firstColumn >= 1; firstColumn -= 3)
            for (int firstRow = 1; firstRow <= 7; firstRow += 3) {
                fastSweeps.SweepBox(grid, firstColumn, firstRow);
                literalSweeps.SweepBox(grid, firstColumn, firstRow);
                // After a box sweep the fast sweeps report the grid just swept as current.
                EXPECT_EQ(fastSweeps.currentGrid, grid);
            }
    }
    ExpectSameRecord(fast, literal);
    ExpectSameBoard(fastBoard, literalBoard);
    // Both must agree on whether the last calls placed anything, and the fast form must have
    // placed at least one digit overall.
    EXPECT_EQ(fastSweeps.placedThisPass, literalSweeps.placedThisPass);
    EXPECT_GT(fastSweeps.placed, 0);
}

// A board with no open cell takes one pass. It places nothing, leaves every byte the same and ends
// as Solved.
TEST(Solver, AlreadySolvedBoardPlacesNothingAndRaisesNoAlert) {
    Board board = fixtures::PuzzleFrom(fixtures::ShuffledSolvedBoard(3), 100, 3);
    const std::uint64_t before = fixtures::Digest(board);
    GameState state;
    Recorder recorder;
    const SolverResult result = RunSolver(board, state, recorder);
    EXPECT_EQ(result.placed, 0);
    EXPECT_EQ(result.passes, 1);
    EXPECT_TRUE(result.solved);
    EXPECT_EQ(fixtures::Digest(board), before);
    EXPECT_EQ(state.status, BoardStatus::Solved);
    EXPECT_TRUE(state.boardSolved);
    // No "placed" event appears, and the status update comes without a beep.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"started", "status", "solved", "finished"}));
}

// Clears one cell of a solved board and sweeps only the box holding it. The sweep must put back
// the solved digit and nothing else.
TEST(Solver, OneEmptyCellIsFilledByItsBoxSweep) {
    struct Case {
        int grid, column, row;
    };
    // A cell of grid 5 alone, and a shared cell (grid 1 bottom-left = grid 2 top-right).
    for (const Case& k : {Case{5, 5, 5}, Case{1, 2, 8}}) {
        const Board solved = fixtures::ShuffledSolvedBoard(8);
        Board board = solved;
        // SetBoth clears the position given, so the board differs from the solution in that cell
        // only.
        SetBoth(board, k.grid, k.column, k.row, 0);
        Recorder recorder;
        SolverSweeps sweeps(board, recorder);
        // (column - 1) / 3 * 3 + 1 gives the box's first column: column 5 gives 4, column 2 gives
        // 1, and row 8 gives 7. The sweeps are therefore box (4, 4) of grid 5 and box (1, 7) of
        // grid 1.
        sweeps.SweepBox(k.grid, (k.column - 1) / 3 * 3 + 1, (k.row - 1) / 3 * 3 + 1);
        const int digit = solved.cellValue[k.grid][k.column][k.row];
        EXPECT_EQ(recorder.placements, (std::vector<Placement>{{k.grid, k.column, k.row, digit}}));
        EXPECT_TRUE(sweeps.placedThisPass);
        // Matching the solved board's digest shows every copy of the cleared cell was refilled.
        EXPECT_EQ(fixtures::Digest(board), fixtures::Digest(solved));
    }
}

TEST(Solver, DigitForcedOnlyThroughTheSharedBox) {
    // Digit 6 fits grid 1's bottom-left box only in row 7 by grid 1's rows 8
    // and 9; grid 2's columns 8 and 9 (the same box seen from grid 2) rule
    // out two of those three cells. Grid 1 alone would leave three cells.
    Board board;
    SetBoth(board, 1, 5, 8, 6);
    SetBoth(board, 1, 8, 9, 6); // also grid 3 (2, 3)
    SetBoth(board, 2, 8, 5, 6);
    SetBoth(board, 2, 9, 9, 6); // also grid 5 (3, 3)
    // Writing 6 into the grid 1 copy alone at row 7, columns 1, 2 or 3, passes CheckBoard each
    // time. Grid 1's own units therefore leave all three cells open.
    for (int column : {1, 2, 3}) {
        Board single = board;
        single.cellValue[1][column][7] = 6; // this copy only: grid 1's units agree
        EXPECT_TRUE(CheckBoard(single));
    }
    Board literalBoard = board;
    GameState state, literalState;
    Recorder recorder, literal;
    RunSolver(board, state, recorder);
    literal::RunSolver(literalBoard, literalState, literal);
    ASSERT_FALSE(recorder.placements.empty());
    // The first digit placed is 6 at grid 1 column 1 row 7, the one cell grid 2's columns leave.
    EXPECT_EQ(recorder.placements[0], (Placement{1, 1, 7, 6}));
    EXPECT_EQ(board.cellValue[1][1][7], 6);
    // The same cell seen from grid 2 is column 7 row 1, and it gets the digit too.
    EXPECT_EQ(board.cellValue[2][7][1], 6);
    ExpectSameRecord(recorder, literal);
    ExpectSameBoard(board, literalBoard);
}

TEST(Solver, TwoEqualDigitsInARowStopAfterTheFirstPass) {
    Board board = fixtures::PuzzleFrom(fixtures::ShuffledSolvedBoard(12), 80, 12);
    // Two player digits in row 5 of grid 5 that repeat each other.
    for (int c = 1; c <= 9; ++c) SetBoth(board, 5, c, 5, 0);
    SetBoth(board, 5, 2, 5, 4);
    SetBoth(board, 5, 8, 5, 4);
    const std::uint64_t before = fixtures::Digest(board);
    GameState state;
    Recorder recorder;
    const SolverResult result = RunSolver(board, state, recorder);
    // The repeat is found before any trial: nothing is placed, the board is unchanged, the status
    // is Conflict and a beep is due.
    EXPECT_EQ(result.placed, 0);
    EXPECT_EQ(result.passes, 1);
    EXPECT_FALSE(result.solved);
    EXPECT_EQ(fixtures::Digest(board), before);
    EXPECT_EQ(state.status, BoardStatus::Conflict);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"started", "status+beep", "alert", "finished"}));
}

TEST(Solver, TwoCellsWithTheSameTwoDigitsAloneStopAfterOnePass) {
    // Row 4 of grid 5 holds 3..8 outside the centre box and 9 in its
    // column 6: cells (4, 4) and (5, 4) can each take only 1 or 2, and the
    // otherwise empty board decides nothing else.
    Board board;
    const int columns[] = {1, 2, 3, 7, 8, 9};
    // Column 1 gets 3 and column 9 gets 8; i runs 0 to 5, so the digits 3 to 8 go into the six
    // columns outside the centre box.
    for (int i = 0; i < 6; ++i) SetBoth(board, 5, columns[i], 4, 3 + i);
    SetBoth(board, 5, 6, 4, 9);
    for (int column : {4, 5})
        for (int d = 1; d <= 9; ++d)
            EXPECT_EQ(fixtures::DigitFits(board, 5, column, 4, d), d <= 2) << column << " " << d;
    const std::uint64_t before = fixtures::Digest(board);
    GameState state;
    Recorder recorder;
    const SolverResult result = RunSolver(board, state, recorder);
    EXPECT_EQ(result.placed, 0);
    EXPECT_EQ(result.passes, 1);
    EXPECT_FALSE(result.solved);
    // The run ends with an alert and then finishes, yet the status stays Clean, because no unit
    // repeats a digit.
    EXPECT_EQ(recorder.events.back(), "finished");
    EXPECT_EQ(recorder.events[recorder.events.size() - 2], "alert");
    EXPECT_EQ(state.status, BoardStatus::Clean);
    EXPECT_EQ(fixtures::Digest(board), before);
}

TEST(Solver, CopiesOutOfStepLoseNoDigitOfTheUpperCopy) {
    // Grid 1 (2, 8) holds a player digit, its copy grid 2 (8, 2) is empty.
    // Trials at the empty copy write and clear both copies; the run brings
    // the copies in step first, so the digit stays in both.
    Board board = fixtures::PuzzleFrom(fixtures::ShuffledSolvedBoard(5), 60, 5);
    const int digit = fixtures::ShuffledSolvedBoard(5).cellValue[1][2][8];
    // Removing the clue on both copies makes the upper digit a player digit, and the lower copy is
    // left empty.
    board.clueValue[1][2][8] = board.clueValue[2][8][2] = 0;
    board.cellValue[1][2][8] = static_cast<std::uint8_t>(digit);
    board.cellValue[2][8][2] = 0;
    GameState state;
    // Run with no observer; only the final board is checked.
    RunSolver(board, state);
    EXPECT_EQ(board.cellValue[1][2][8], digit);
    EXPECT_EQ(board.cellValue[2][8][2], digit);
    EXPECT_TRUE(fixtures::SharedCopiesEqual(board));
}

// Each case fixes how many runs and alerts SolveBoard produces and whether the board ends solved.
// A "reset" event must appear exactly when there are two runs.
TEST(Solver, SolveBoardRetriesFromTheCluesOnlyAfterADeadCell) {
    struct Case {
        const char* name;
        Board board;
        int runs, alerts;
        bool solved;
    };
    const Board solved = fixtures::ShuffledSolvedBoard(40);
    // Clues that single positions finish, and clues they cannot finish.
    const Board deadEnd = fixtures::WithDeadCell(fixtures::SinglePositionPuzzle(330, 40), solved);
    const Board hopeless = fixtures::WithDeadCell(fixtures::PuzzleFrom(solved, 25, 41), solved);
    for (const Board& board : {deadEnd, hopeless}) {
        ASSERT_TRUE(CheckBoard(board));
        ASSERT_FALSE(CheckNoDeadCell(board));
    }
    // Shows that even from its clues alone the hopeless board is not solved by the passes. Its
    // retry must therefore fail, giving the second alert.
    Board fromClues = hopeless;
    ResetToClues(fromClues);
    ASSERT_FALSE(RunSolverPasses(fromClues).solved);
    // No dead cell, but single positions get stuck: no retry.
    const Board stuck = fixtures::PuzzleFrom(solved, 20, 41);
    // The stuck board has no dead cell, so SolveBoard gives up after one run and one alert without
    // resetting.
    ASSERT_TRUE(CheckNoDeadCell(stuck));

    for (const Case& k :
         {Case{"solvable", fixtures::SinglePositionPuzzle(300, 42), 1, 0, true},
          Case{"dead end", deadEnd, 2, 1, true}, Case{"hopeless", hopeless, 2, 2, false},
          Case{"stuck", stuck, 1, 1, false}}) {
        SCOPED_TRACE(k.name);
        Board board = k.board;
        GameState state;
        Recorder recorder;
        const SolveOutcome outcome = SolveBoard(board, state, recorder);
        EXPECT_EQ(outcome.runs, k.runs);
        EXPECT_EQ(outcome.alerts, k.alerts);
        EXPECT_EQ(state.boardSolved, k.solved);
        // Looks for any "reset" event among everything the recorder captured.
        const bool reset = std::find(recorder.events.begin(), recorder.events.end(), "reset") !=
                           recorder.events.end();
        EXPECT_EQ(reset, k.runs == 2);
    }
}

} // namespace
} // namespace rg
