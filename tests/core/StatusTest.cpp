// The status decision: tally over distinct cells, clue count, solved flag, status, beep.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "BoardFixtures.h"
#include "SolverBoards.h"
#include "Status.h"

namespace rg {
namespace {

using fixtures::SetBoth;

TEST(Status, StatusSolvedFlagAndBeepForEachKindOfBoard) {
    const Board solved = fixtures::ShuffledSolvedBoard(14);
    // A full board with every digit 69 times whose grid 5 has two cells of
    // row 5 exchanged: its columns now repeat digits.
    Board swapped = solved;
    std::swap(swapped.cellValue[5][4][5], swapped.cellValue[5][5][5]);
    Board partial = fixtures::PuzzleFrom(solved, 60, 14);
    Board partialConflict = partial;
    for (int r = 1; r <= 9; ++r) SetBoth(partialConflict, 4, 5, r, 0);
    SetBoth(partialConflict, 4, 5, 2, 8);
    SetBoth(partialConflict, 4, 5, 6, 8);
    struct Case {
        const char* name;
        Board board;
        BoardStatus status;
        bool boardSolved, beep;
    };
    for (const Case& k :
         {Case{"empty", Board{}, BoardStatus::Clean, false, false},
          Case{"solved", solved, BoardStatus::Solved, true, false},
          Case{"full with conflict", swapped, BoardStatus::Conflict, true, true},
          Case{"partial", partial, BoardStatus::Clean, false, false},
          Case{"partial with conflict", partialConflict, BoardStatus::Conflict, false, true}}) {
        SCOPED_TRACE(k.name);
        Board board = k.board;
        GameState state;
        state.boardSolved = !k.boardSolved;
        const StatusDecision decision = UpdateStatisticsDecision(board, state);
        EXPECT_EQ(state.status, k.status);
        EXPECT_EQ(decision.status, k.status);
        EXPECT_EQ(state.boardSolved, k.boardSolved);
        EXPECT_EQ(decision.beepDue, k.beep);
        EXPECT_EQ(StatusSaysSolved(state), k.status == BoardStatus::Solved);
        // The settled decision after a move agrees, with both counts.
        GameState settled;
        Board again = k.board;
        SettleStatus(again, settled);
        EXPECT_EQ(settled.status, k.status);
        EXPECT_EQ(settled.boardSolved, k.boardSolved);
        EXPECT_EQ(settled.counts.digitTally, DigitTally(again));
        EXPECT_EQ(settled.counts.clueCount, ClueCount(again));
    }
}

TEST(Status, TallyCountsEachDistinctCellOnce) {
    Board board;
    EXPECT_EQ(RecountDigitTally(board), (DigitTallyArray{621, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    SetBoth(board, 2, 8, 9, 3); // shared with grid 5 (2, 3)
    SetBoth(board, 5, 5, 5, 3);
    SetBoth(board, 9, 5, 5, 7);
    DigitTallyArray expected{618, 0, 0, 2, 0, 0, 0, 1, 0, 0};
    EXPECT_EQ(RecountDigitTally(board), expected);
    Board solved = fixtures::ShuffledSolvedBoard(3);
    const DigitTallyArray full = RecountDigitTally(solved);
    EXPECT_EQ(full[0], 0);
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(full[d], 69);
}

TEST(Status, RecountsBringTheLowerCopiesInStep) {
    Board board = fixtures::PuzzleFrom(fixtures::ShuffledSolvedBoard(8), 50, 8);
    const int clues = ClueCount(board);
    // A lower copy that disagrees with its upper copy is overwritten, as in
    // the count-each-cell-once pattern.
    board.cellValue[8][3][3] = board.cellValue[5][9][9] == 1 ? 2 : 1;
    board.clueValue[8][3][3] = 0;
    EXPECT_EQ(RecountClueCount(board), clues);
    EXPECT_TRUE(fixtures::SharedCopiesEqual(board));
    board.cellValue[8][3][3] = board.cellValue[5][9][9] == 1 ? 2 : 1;
    GameState state;
    UpdateStatisticsDecision(board, state);
    EXPECT_TRUE(fixtures::SharedCopiesEqual(board));
    EXPECT_EQ(state.status, BoardStatus::Clean);
}

TEST(Status, StatusAloneUsesTheTallyItIsGiven) {
    // The status panel redrawn on its own judges by the last recount.
    Board solved = fixtures::ShuffledSolvedBoard(5);
    GameState state;
    DigitTallyArray stale{};
    UpdateStatusDecision(solved, state, stale);
    EXPECT_FALSE(state.boardSolved);
    EXPECT_EQ(state.status, BoardStatus::Clean);
    UpdateStatusDecision(solved, state, RecountDigitTally(solved));
    EXPECT_TRUE(state.boardSolved);
    EXPECT_EQ(state.status, BoardStatus::Solved);
}

} // namespace
} // namespace rg
