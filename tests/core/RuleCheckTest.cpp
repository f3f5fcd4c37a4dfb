// The fast rule check against the literal unit-by-unit reference, and its documented edge cases.
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixtures.h"
#include "LiteralRuleCheck.h"
#include "RandomSource.h"
#include "RuleCheck.h"

namespace rg {
namespace {

using fixtures::SetBoth;

// The two cells of a pair share a unit of their grid when they share the
// column, the row or the 3x3 box.
bool ShareUnit(int c1, int r1, int c2, int r2) {
    return c1 == c2 || r1 == r2 || ((c1 - 1) / 3 == (c2 - 1) / 3 && (r1 - 1) / 3 == (r2 - 1) / 3);
}

TEST(RuleCheck, EveryPairOfCellsInOneGrid) {
    // Two equal digits conflict exactly when the cells share a unit; this
    // walks every pair of every grid, so every lane and every unit is hit.
    for (int g = 1; g <= 9; ++g)
        for (int a = 0; a < 81; ++a)
            for (int b = a + 1; b < 81; ++b) {
                const int c1 = a / 9 + 1, r1 = a % 9 + 1, c2 = b / 9 + 1, r2 = b % 9 + 1;
                Board board;
                board.cellValue[g][c1][r1] = 4;
                board.cellValue[g][c2][r2] = 4;
                ASSERT_EQ(CheckBoard(board), !ShareUnit(c1, r1, c2, r2))
                    << "grid " << g << " (" << c1 << "," << r1 << ") (" << c2 << "," << r2 << ")";
                board.cellValue[g][c2][r2] = 5;
                ASSERT_TRUE(CheckBoard(board));
            }
}

TEST(RuleCheck, DocumentedEdgeCases) {
    Board empty;
    EXPECT_TRUE(CheckBoard(empty));
    EXPECT_TRUE(CheckNoDeadCell(empty));

    Board column;
    column.cellValue[7][3][2] = 6;
    column.cellValue[7][3][8] = 6;
    EXPECT_FALSE(CheckBoard(column));

    // Same screen column, but no common unit of any grid.
    Board screenColumn;
    screenColumn.cellValue[7][8][1] = 6;
    screenColumn.cellValue[9][2][5] = 6;
    EXPECT_TRUE(CheckBoard(screenColumn));

    // Equal digits inside a shared box, copied into the lower grid.
    Board shared;
    shared.cellValue[1][1][7] = 2;
    shared.cellValue[1][3][9] = 2;
    SyncSharedBoxes(shared);
    EXPECT_EQ(shared.cellValue[2][7][1], 2);
    EXPECT_FALSE(CheckBoard(shared));
    EXPECT_FALSE(CheckGridBox(shared, 2, 7, 1));

    // One conflict and an empty cell: dead; the same conflict on a full board: not.
    Board conflict = fixtures::PatternSolvedBoard();
    const int original = conflict.cellValue[4][2][2];
    conflict.cellValue[4][2][2] = conflict.cellValue[4][2][3];
    conflict.cellValue[6][5][5] = 0;
    EXPECT_FALSE(CheckNoDeadCell(conflict));
    conflict.cellValue[6][5][5] = fixtures::PatternSolvedBoard().cellValue[6][5][5];
    EXPECT_FALSE(CheckBoard(conflict));
    EXPECT_TRUE(CheckNoDeadCell(conflict));
    EXPECT_NE(original, conflict.cellValue[4][2][2]);

    // The column conflict lies in two different boxes.
    EXPECT_TRUE(CheckGridBox(column, 7, 1, 1));
    EXPECT_TRUE(CheckGridBox(column, 7, 1, 7));
}

TEST(RuleCheck, DeadCellWhoseUnitsHoldAllNineDigits) {
    // Grid 5, cell (5, 5): 1..3 in its column, 4..6 in its row, 7..9 in its box.
    Board board;
    board.cellValue[5][5][1] = 1;
    board.cellValue[5][5][2] = 2;
    board.cellValue[5][5][8] = 3;
    board.cellValue[5][1][5] = 4;
    board.cellValue[5][2][5] = 5;
    board.cellValue[5][9][5] = 6;
    board.cellValue[5][4][4] = 7;
    board.cellValue[5][6][6] = 8;
    board.cellValue[5][4][6] = 9;
    ASSERT_TRUE(CheckBoard(board));
    EXPECT_FALSE(CheckNoDeadCell(board));
    EXPECT_EQ(board.cellValue[5][5][5], 0);
    Board literalCopy = board;
    EXPECT_FALSE(literal::CheckNoDeadCell(literalCopy));
    EXPECT_EQ(fixtures::Digest(literalCopy), fixtures::Digest(board));
}

TEST(RuleCheck, CheckGridBoxLooksOnlyAtItsBox) {
    Board board;
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
            if (c < 4 || c > 6 || r < 4 || r > 6) board.cellValue[5][c][r] = 1;
    board.cellValue[4][7][4] = 3; // the same screen box, other grid
    board.cellValue[5][4][4] = 3;
    EXPECT_TRUE(CheckGridBox(board, 5, 4, 4));
    board.cellValue[5][6][6] = 3;
    EXPECT_FALSE(CheckGridBox(board, 5, 4, 4));
}

// Boards of many kinds, each family drawn from its own seeds.
std::vector<Board> BoardsForComparison() {
    std::vector<Board> boards;
    boards.push_back(Board{});
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        RandomSource random(seed);
        const Board solved = fixtures::RelabelledSolvedBoard(seed);
        boards.push_back(solved);
        for (int percent : {20, 45, 70, 95})
            boards.push_back(fixtures::PuzzleFrom(solved, percent, seed));

        // A player's mistakes: a few wrong digits in open cells, both copies.
        Board mistakes = fixtures::PlayerFilledFrom(solved, 60, seed + 100);
        for (int k = 0; k < 1 + random.Random(3); ++k)
            SetBoth(mistakes, random.Random(9) + 1, random.Random(9) + 1, random.Random(9) + 1,
                    random.Random(9) + 1);
        boards.push_back(mistakes);

        // A conflict inside a shared box: two equal digits in the upper copy.
        Board sharedConflict = fixtures::PuzzleFrom(solved, 50, seed + 200);
        const SharedBox& box = sharedBoxes[random.Random(12)];
        sharedConflict.cellValue[box.upperGrid][box.upperFirstColumn][7] = 8;
        sharedConflict.cellValue[box.upperGrid][box.upperFirstColumn + 2][9] = 8;
        SyncSharedBoxes(sharedConflict);
        boards.push_back(sharedConflict);

        // One copy of a shared cell differing from the other.
        Board differing = fixtures::PlayerFilledFrom(solved, 80, seed + 300);
        const SharedBox& other = sharedBoxes[random.Random(12)];
        const int dc = other.upperFirstColumn + random.Random(3), dr = 7 + random.Random(3);
        differing.cellValue[other.upperGrid][dc][dr] = static_cast<std::uint8_t>(random.Random(10));
        boards.push_back(differing);

        // Greedy random fill of a sparse puzzle without conflicts: it tends
        // to leave dead cells behind.
        Board greedy = fixtures::PuzzleFrom(solved, 15, seed + 400);
        for (int k = 0; k < 400; ++k) {
            const int g = random.Random(9) + 1, c = random.Random(9) + 1, r = random.Random(9) + 1;
            if (greedy.cellValue[g][c][r] != 0) continue;
            Board trial = greedy;
            SetBoth(trial, g, c, r, random.Random(9) + 1);
            if (CheckBoard(trial)) greedy = trial;
        }
        boards.push_back(greedy);

        // Random digits anywhere: mostly conflicts.
        Board noise;
        for (int k = 0; k < 5 + random.Random(60); ++k)
            noise.cellValue[random.Random(9) + 1][random.Random(9) + 1][random.Random(9) + 1] =
                static_cast<std::uint8_t>(random.Random(10));
        boards.push_back(noise);
    }
    return boards;
}

TEST(RuleCheck, FastFormEqualsLiteralFormOnManyBoards) {
    int failing = 0, dead = 0, alive = 0;
    for (const Board& board : BoardsForComparison()) {
        Board reference = board;
        const bool literalBoard = literal::CheckBoard(reference);
        ASSERT_EQ(CheckBoard(board), literalBoard);
        for (int g = 1; g <= 9; ++g)
            for (int fc = 1; fc <= 7; fc += 3)
                for (int fr = 1; fr <= 7; fr += 3)
                    ASSERT_EQ(CheckGridBox(board, g, fc, fr),
                              literal::CheckGridBox(reference, g, fc, fr));
        const bool literalDead = literal::CheckNoDeadCell(reference);
        ASSERT_EQ(CheckNoDeadCell(board), literalDead);
        ASSERT_EQ(fixtures::Digest(reference), fixtures::Digest(board)) << "trial left a trace";
        failing += !literalBoard;
        if (literalBoard) (literalDead ? alive : dead) += 1;
    }
    // Every outcome is represented, so the comparison means something.
    EXPECT_GT(failing, 20);
    EXPECT_GT(dead, 5);
    EXPECT_GT(alive, 20);
}

} // namespace
} // namespace rg
