// The solve and candidates commands run as a process: output lines, saved slots, errors.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "Candidates.h"
#include "Panels.h"
#include "Solver.h"
#include "SolverBoards.h"
#include "ToolFixture.h"

namespace rg {
namespace {

using SolverToolTest = ToolFixture;

// A random source fixed at seed 1, so saved bytes depend on the board alone.
void Save(const Board& board, const std::string& file, int slot) {
    RandomSource random(1);
    ASSERT_TRUE(SaveBoardSlot(board, file, slot, random).ok);
}

// Each board saved here must load with its candidate marks. EXPECT keeps the test running so the
// board can still be compared.
Board Load(const std::string& file, int slot) {
    Board board;
    EXPECT_EQ(LoadBoardSlot(board, file, slot), LoadOutcome::LoadedWithCandidates);
    return board;
}

// Builds the three lines that solve prints on standard output.
std::string Output(int placed, const std::string& status, int alerts) {
    return "placed: " + std::to_string(placed) + "\nstatus: " + status +
           "\nalerts: " + std::to_string(alerts) + "\n";
}

TEST_F(SolverToolTest, SolvePrintsPlacementsStatusAndAlerts) {
    const Board solved = fixtures::ShuffledSolvedBoard(50);
    const Board solvable = fixtures::SinglePositionPuzzle(260, 50);
    const Board stuck = fixtures::PuzzleFrom(solved, 20, 51);
    // Row 5 of grid 6 (no shared cell) emptied, clues too, then two 3s.
    Board conflict = solvable;
    // The row's clues are cleared too, so the two 3s placed next are player digits that clash only
    // with each other.
    for (int c = 1; c <= 9; ++c) {
        fixtures::SetBoth(conflict, 6, c, 5, 0);
        conflict.clueValue[6][c][5] = 0;
    }
    fixtures::SetBoth(conflict, 6, 1, 5, 3);
    fixtures::SetBoth(conflict, 6, 9, 5, 3);
    // WithDeadCell adds wrong but conflict-free digits to the solvable board and to the stuck
    // board, until some empty cell admits no digit.
    const Board deadEnd = fixtures::WithDeadCell(solvable, solved);
    const Board hopeless = fixtures::WithDeadCell(stuck, solved);
    struct Case {
        const char* name;
        Board board;
        const char* flags;
    };
    for (const Case& k :
         {Case{"solvable", solvable, ""}, Case{"stuck", stuck, ""}, Case{"conflict", conflict, ""},
          Case{"conflict", conflict, " --retry"}, Case{"dead end", deadEnd, ""},
          Case{"dead end", deadEnd, " --retry"}, Case{"hopeless", hopeless, " --retry"}}) {
        SCOPED_TRACE(std::string(k.name) + k.flags);
        Save(k.board, Path("in.rgt"), 2);
        const ToolRun run = Tool("solve '" + Path("in.rgt") + "' 2" + k.flags);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The same board solved in this process, as the game would.
        Board board = k.board;
        GameState state;
        int placed = 0, alerts = 0;
        // A plain solve must match RunSolver, with one alert when the board is not solved. With
        // --retry it must match SolveBoard's own placements and alerts.
        if (std::string(k.flags).empty()) {
            const SolverResult result = RunSolver(board, state);
            placed = result.placed;
            alerts = result.solved ? 0 : 1;
        } else {
            const SolveOutcome outcome = SolveBoard(board, state);
            placed = outcome.placed;
            alerts = outcome.alerts;
        }
        // The status line is the message for the state the in-process solve ends in.
        EXPECT_EQ(run.out, Output(placed, std::string(StatusMessage(state.status)), alerts));
    }
    // The cases themselves: what the lines say for each kind of board.
    Save(solvable, Path("in.rgt"), 0);
    // Every non-clue cell is placed: 621 distinct cells less the 260 clues, with no alert.
    EXPECT_EQ(Tool("solve '" + Path("in.rgt") + "' 0").out,
              Output(kCellsDistinct - 260, "Brett gelöst!!! ", 0));
    Save(conflict, Path("in.rgt"), 0);
    // A conflict stops the solve before any placement and raises one alert.
    EXPECT_EQ(Tool("solve '" + Path("in.rgt") + "' 0").out, Output(0, "Falsche Zahl! ", 1));
    Save(hopeless, Path("in.rgt"), 0);
    // The hopeless board raises two alerts under --retry.
    EXPECT_NE(Tool("solve '" + Path("in.rgt") + "' 0 --retry").out.find("alerts: 2\n"),
              std::string::npos);
}

TEST_F(SolverToolTest, SolveSavesTheSolvedBoardIntoTheOutputSlot) {
    const Board puzzle = fixtures::SinglePositionPuzzle(280, 52);
    const Board other = fixtures::PuzzleFrom(fixtures::ShuffledSolvedBoard(9), 30, 9);
    Save(puzzle, Path("in.rgt"), 1);
    Save(other, Path("out.rgt"), 0);
    const ToolRun run = Tool("solve '" + Path("in.rgt") + "' 1 -o '" + Path("out.rgt") + "' 3");
    ASSERT_EQ(run.status, 0) << run.err;
    Board expected = puzzle;
    GameState state;
    RunSolver(expected, state);
    const Board saved = Load(Path("out.rgt"), 3);
    EXPECT_EQ(fixtures::Digest(saved), fixtures::Digest(expected));
    // The clue count stays at 280, so solver placements are stored as non-clue values.
    EXPECT_EQ(ClueCount(saved), 280);
    // Slot 0 of the output file keeps its earlier board.
    EXPECT_EQ(fixtures::Digest(Load(Path("out.rgt"), 0)), fixtures::Digest(other));
}

TEST_F(SolverToolTest, CandidatesSavesTheComputedMarks) {
    const Board board = fixtures::PlayerFilledFrom(fixtures::ShuffledSolvedBoard(53), 45, 53);
    Save(board, Path("in.rgt"), 0);
    const ToolRun run =
        Tool("candidates '" + Path("in.rgt") + "' 0 -o '" + Path("marks.rgt") + "' 2");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    Board expected = board;
    GameState state;
    // Candidates are computed as the game computes them with candidates shown, and must equal the
    // marks the tool saved.
    state.showCandidates = true;
    ComputeCandidates(expected, state);
    const Board saved = Load(Path("marks.rgt"), 2);
    EXPECT_EQ(std::memcmp(saved.candidateFlag, expected.candidateFlag, sizeof saved.candidateFlag),
              0);
    // Only the marks change: the board's values are the ones that were saved.
    EXPECT_EQ(fixtures::Digest(saved), fixtures::Digest(board));
    int marks = 0;
    // Reads all 10000 flags as one flat span and counts the set ones.
    for (const bool& flag : std::span(&saved.candidateFlag[0][0][0][0], 10000)) marks += flag;
    EXPECT_GT(marks, 300);
}

TEST_F(SolverToolTest, UsageAndFileErrorsGiveTheirStatusAndOneLine) {
    Save(Board{}, Path("ok.rgt"), 0);
    const std::string ok = "'" + Path("ok.rgt") + "'";
    const std::string missing = "'" + Path("missing.rgt") + "'";
    const std::string badOut = "'" + Path("no/such/dir/o.rgt") + "'";
    struct Case {
        std::string arguments;
        int status;
    };
    const Case cases[] = {
        {"solve", 1},
        {"solve " + ok, 1},
        {"solve " + ok + " 0 extra", 1},
        {"solve " + ok + " 5", 1},
        {"solve " + ok + " 0 --fast", 1},
        {"solve " + ok + " 0 -o", 1},
        {"candidates " + ok + " 0", 1},
        {"candidates " + ok + " 0 --retry -o " + ok + " 1", 1},
        {"solve " + missing + " 0", 2},
        {"candidates " + missing + " 0 -o " + ok + " 1", 2},
        {"solve " + ok + " 0 -o " + badOut + " 0", 2},
        {"candidates " + ok + " 0 -o " + badOut + " 0", 2},
    };
    // Each bad invocation must give its status and exactly one line of error text.
    for (const Case& k : cases) {
        const ToolRun run = Tool(k.arguments);
        EXPECT_EQ(run.status, k.status) << k.arguments;
        EXPECT_EQ(Lines(run.err).size(), 1u) << k.arguments << ": " << run.err;
    }
}

} // namespace
} // namespace rg
