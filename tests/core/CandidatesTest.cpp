// Candidate marks: fast flags against the literal per-copy trials; merge, copy and hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "Candidates.h"
#include "LiteralSolver.h"
#include "RandomSource.h"
#include "SolverBoards.h"

namespace rg {
namespace {

using fixtures::BoardKind;
using fixtures::SetBoth;

struct Hooks : CandidateObserver {
    std::vector<std::string> calls;
    void DrawCandidates() override { calls.push_back("draw"); }
};

bool SameFlags(const Board& a, const Board& b) {
    return std::memcmp(a.candidateFlag, b.candidateFlag, sizeof a.candidateFlag) == 0;
}

int FlagCount(const Board& board) {
    int count = 0;
    for (const bool& flag : std::span(&board.candidateFlag[0][0][0][0], 10000)) count += flag;
    return count;
}

// Random flags everywhere, as a player's notes and stale marks might leave them.
void ScatterFlags(Board& board, std::uint64_t seed) {
    RandomSource random(seed);
    for (bool& flag : std::span(&board.candidateFlag[0][0][0][0], 10000))
        flag = random.Random(3) != 0;
}

TEST(Candidates, FastFlagsEqualTheLiteralTrialsOnEveryKindOfBoard) {
    int boards = 0, withMarks = 0;
    for (BoardKind kind : fixtures::allBoardKinds)
        for (int percent : {10, 30, 50, 70, 90})
            for (int seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE(std::string(fixtures::BoardKindName(kind)) + " " +
                             std::to_string(percent) + "% seed " + std::to_string(seed));
                Board fast = fixtures::MakeBoard(kind, percent, 500 * percent + seed);
                ScatterFlags(fast, seed); // stale flags: every one must be recomputed
                Board literal = fast;
                GameState fastState, literalState;
                fastState.showCandidates = literalState.showCandidates = true;
                // Two boards per family with the unit-by-unit counting check,
                // the rest with the bit-mask check proven equal to it.
                const literal::BoardCheck check =
                    seed <= 2 ? literal::CheckBoard : literal::FastCheckBoard;
                Hooks fastHooks, literalHooks;
                ComputeCandidates(fast, fastState, fastHooks);
                literal::ComputeCandidates(literal, literalState, literalHooks, check);
                EXPECT_EQ(fastHooks.calls, literalHooks.calls);
                ASSERT_TRUE(SameFlags(fast, literal));
                ASSERT_EQ(std::memcmp(fast.cellValue, literal.cellValue, sizeof fast.cellValue), 0);
                ++boards;
                withMarks += FlagCount(fast) > 0;
                if (kind == BoardKind::Conflict) {
                    EXPECT_EQ(FlagCount(fast), 0);
                }
            }
    EXPECT_EQ(boards, 180);
    EXPECT_GE(withMarks, 100); // conflict boards (and some out-of-step ones) get none
}

TEST(Candidates, ConflictAnywhereLeavesNoMarkAnywhere) {
    Board board = fixtures::PuzzleFrom(fixtures::ShuffledSolvedBoard(2), 40, 2);
    // Two 7s in column 3 of grid 7, far from most empty cells.
    for (int r = 1; r <= 9; ++r) SetBoth(board, 7, 3, r, 0);
    SetBoth(board, 7, 3, 4, 7);
    SetBoth(board, 7, 3, 5, 7);
    ScatterFlags(board, 9);
    GameState state;
    state.showCandidates = true;
    ComputeCandidates(board, state);
    EXPECT_EQ(FlagCount(board), 0);
}

// The computation only reports: ending a timed game is the caller's rule.
TEST(Candidates, AutomaticModeComputesNoteModeOnlyMergesNeitherEndsTheTiming) {
    const Board start = fixtures::PuzzleFrom(fixtures::ShuffledSolvedBoard(6), 50, 6);
    {
        Board board = start;
        GameState state;
        state.showCandidates = true;
        state.timedGame = true;
        Hooks hooks;
        ComputeCandidates(board, state, hooks);
        EXPECT_TRUE(state.timedGame);
        EXPECT_EQ(hooks.calls, (std::vector<std::string>{"draw"}));
        EXPECT_GT(FlagCount(board), 0);
    }
    {
        // Notes stay as they are, except where the two copies disagree.
        Board board = start;
        ScatterFlags(board, 4);
        Board merged = board;
        literal::MergeSharedCandidates(merged);
        GameState state;
        state.timedGame = true;
        Hooks hooks;
        ComputeCandidates(board, state, hooks);
        EXPECT_TRUE(state.timedGame);
        EXPECT_EQ(hooks.calls, (std::vector<std::string>{"draw"}));
        EXPECT_TRUE(SameFlags(board, merged));
        EXPECT_FALSE(SameFlags(board, [&] {
            Board scattered = start;
            ScatterFlags(scattered, 4);
            return scattered;
        }()));
    }
}

TEST(Candidates, DigitExcludedInOneGridLeavesBothCopies) {
    // A 4 in grid 2's row 1 (outside the shared box) rules 4 out of grid 2's
    // cell (7, 1), which is grid 1's cell (1, 7); grid 1's own units allow it.
    Board board;
    SetBoth(board, 2, 2, 1, 4);
    GameState state;
    state.showCandidates = true;
    ComputeCandidates(board, state);
    EXPECT_FALSE(board.candidateFlag[1][1][7][4]);
    EXPECT_FALSE(board.candidateFlag[2][7][1][4]);
    EXPECT_TRUE(board.candidateFlag[1][1][7][5]);
    EXPECT_TRUE(board.candidateFlag[2][7][1][5]);
    EXPECT_TRUE(board.candidateFlag[1][1][8][4]);  // grid 1 (1, 8) = grid 2 (7, 2): row 2
    EXPECT_FALSE(board.candidateFlag[2][2][1][4]); // the filled cell has no marks
}

TEST(Candidates, MergeAndCopyEqualTheDocumentedLoops) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Board fast;
        ScatterFlags(fast, seed);
        Board literal = fast;
        MergeSharedCandidates(fast);
        literal::MergeSharedCandidates(literal);
        EXPECT_TRUE(SameFlags(fast, literal));
        ScatterFlags(fast, seed + 100);
        literal = fast;
        CopySharedCandidates(fast);
        literal::CopySharedCandidates(literal);
        EXPECT_TRUE(SameFlags(fast, literal));
    }
}

TEST(Candidates, NoteInGridTwoReachesGridFive) {
    Board board;
    board.candidateFlag[2][8][9][3] = true; // grid 2's bottom-right box
    board.candidateFlag[5][3][1][6] = true; // a lower copy alone: not copied upwards
    CopySharedCandidates(board);
    EXPECT_TRUE(board.candidateFlag[5][2][3][3]);
    EXPECT_FALSE(board.candidateFlag[5][3][1][6]); // the upper copy (2, 9, 7) has no 6
    EXPECT_FALSE(board.candidateFlag[2][9][7][6]);
    EXPECT_EQ(FlagCount(board), 2);
}

} // namespace
} // namespace rg
