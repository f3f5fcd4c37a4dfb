// Shared-box relation, copy upkeep, resets, content comparison and distinct-cell counts of the
// board.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "Board.h"
#include "BoardFixtures.h"

namespace rg {
namespace {

using fixtures::PatternSolvedBoard;
using fixtures::SharedCopiesEqual;

// The loop visits every stored position of the nine grids, 9 × 9 × 9 of them. OtherCopy returns
// grid 0 for a cell outside every shared box, and those cells are skipped, so only shared
// positions are counted.
TEST(BoardSharedBoxes, RelationCoversTwelveBoxesAndIsSymmetric) {
    int lowerCount = 0;
    int sharedCount = 0;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const CellRef other = OtherCopy(g, c, r);
                if (other.grid == 0) continue;
                ++sharedCount;
                lowerCount += IsLowerCopy(g, c, r);
                // Taking the other copy twice must lead back to the starting cell, so the copies
                // form fixed pairs.
                EXPECT_EQ(OtherCopy(other.grid, other.column, other.row), (CellRef{g, c, r}));
                // Exactly one cell of each pair is the lower copy.
                EXPECT_NE(IsLowerCopy(g, c, r), IsLowerCopy(other.grid, other.column, other.row));
                // Both copies stand on the same screen position.
                EXPECT_EQ(gridOriginX[g] + c * kCellWidth,
                          gridOriginX[other.grid] + other.column * kCellWidth);
                EXPECT_EQ(gridOriginY[g] + r * kCellHeight,
                          gridOriginY[other.grid] + other.row * kCellHeight);
            }
    // 216 = 12 shared boxes × 9 cells × 2 copies.
    EXPECT_EQ(sharedCount, 216);
    // Half of the shared positions are lower copies: one per pair.
    EXPECT_EQ(lowerCount, 108);
    // Dropping one copy of each pair from the stored count leaves the distinct count.
    EXPECT_EQ(kCellsStored - lowerCount, kCellsDistinct);
}

TEST(BoardSharedBoxes, UpperCopiesAreBottomBoxesOfTheSmallerGrid) {
    // Grid 5 shares all four corners, grids 2, 3, 7, 8 three, grids 1, 4, 6, 9 two.
    std::map<int, int> boxesPerGrid;
    // Each shared box is kept once, naming its upper grid before its lower grid.
    for (const SharedBox& box : sharedBoxes) {
        EXPECT_LT(box.upperGrid, box.lowerGrid);
        // In the sync cases below, grid 1's column 2 becomes grid 2's column 8 (+6), and grid 1's
        // column 9 becomes grid 3's column 3 (−6). So the shift sign follows which side the upper
        // box starts on.
        EXPECT_EQ(box.columnShift, box.upperFirstColumn == 1 ? 6 : -6);
        ++boxesPerGrid[box.upperGrid];
        ++boxesPerGrid[box.lowerGrid];
    }
    // The counts sum to 24, that is 12 boxes × 2 grids.
    const std::map<int, int> expected{{1, 2}, {2, 3}, {3, 3}, {4, 2}, {5, 4},
                                      {6, 2}, {7, 3}, {8, 3}, {9, 2}};
    EXPECT_EQ(boxesPerGrid, expected);
}

TEST(BoardSharedBoxes, SyncCopiesUpperToLowerOnly) {
    struct Case {
        CellRef upper, lower;
    };
    // In each pair the upper cell sits in rows 7..9 and the lower cell in rows 1..3, six rows and
    // six columns apart.
    const Case cases[] = {
        {{1, 2, 8}, {2, 8, 2}},
        {{5, 9, 9}, {8, 3, 3}},
        {{1, 9, 7}, {3, 3, 1}},
        {{8, 1, 9}, {9, 7, 3}},
    };
    for (const Case& k : cases) {
        Board board;
        // Both the value and the clue are set, so that the sync is checked on both arrays.
        board.cellValue[k.upper.grid][k.upper.column][k.upper.row] = 5;
        board.clueValue[k.upper.grid][k.upper.column][k.upper.row] = 5;
        SyncSharedBoxes(board);
        EXPECT_EQ(board.cellValue[k.lower.grid][k.lower.column][k.lower.row], 5);
        EXPECT_EQ(board.clueValue[k.lower.grid][k.lower.column][k.lower.row], 5);
        // A change made only in the lower copy is lost at the next sync.
        board.cellValue[k.lower.grid][k.lower.column][k.lower.row] = 4;
        SyncSharedBoxes(board);
        EXPECT_EQ(board.cellValue[k.lower.grid][k.lower.column][k.lower.row], 5);
    }
}

TEST(BoardSharedBoxes, ClearTallySyncCountsEachDistinctCellOnce) {
    Board board = PatternSolvedBoard();
    // The later restore by sync only gives back the original if both copies started equal.
    ASSERT_TRUE(SharedCopiesEqual(board));
    const Board before = board;
    // The pattern board has no empty cell, so every zero counted below comes from the clear.
    ClearSharedCopies(board);
    int counts[10] = {};
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) ++counts[board.cellValue[g][c][r]];
    // Exactly one copy of each pair was emptied.
    EXPECT_EQ(kCellsStored - counts[0], kCellsDistinct);
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(counts[d], kSolvedDigitCount) << "digit " << d;
    SyncSharedBoxes(board);
    // The sync copies upper to lower, so the digest matches again only if the clear emptied the
    // lower copies.
    EXPECT_EQ(fixtures::Digest(board), fixtures::Digest(before));

    const std::array<int, 10> tally = DigitTally(before);
    // DigitTally on the uncleared board gives the same counts, so it counts each distinct cell
    // once.
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(tally[d], counts[d]);
}

TEST(BoardCounts, ClueCountAndTallyMatchTheClearTallySyncPattern) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Board board = fixtures::PuzzleFrom(fixtures::RelabelledSolvedBoard(seed), 40, seed);
        // Per the sync cases, (5, 9, 9) is the upper copy of a pair whose lower copy is (8, 3, 3).
        // After this change the two copies disagree, and the expected counts follow the upper
        // copy.
        fixtures::SetBoth(board, 5, 9, 9, 0); // player-side change to a shared cell
        int clues = 0;
        std::array<int, 10> tally{};
        Board scratch = board;
        ClearSharedCopies(scratch);
        for (int g = 1; g <= 9; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    clues += scratch.clueValue[g][c][r] != 0;
                    // Empty distinct cells land in tally[0].
                    if (!IsLowerCopy(g, c, r)) ++tally[scratch.cellValue[g][c][r]];
                }
        EXPECT_EQ(ClueCount(board), clues);
        EXPECT_EQ(DigitTally(board), tally);
    }
}

TEST(BoardResets, ResetToCluesKeepsOnlyClueDigitsAndClearsCandidates) {
    Board board = fixtures::PuzzleFrom(PatternSolvedBoard(), 30, 3);
    const Board puzzle = board;
    const Board solved = PatternSolvedBoard();
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                board.cellValue[g][c][r] = solved.cellValue[g][c][r];
                // 1 + (c + r) % 9 always lies in 1..9. For example, c = 4 and r = 5 gives flag 1,
                // so every cell gets one stale candidate.
                board.candidateFlag[g][c][r][1 + (c + r) % 9] = true;
            }
    ResetToClues(board);
    // Every digit the player filled in is removed, while the clue digits come back as values.
    EXPECT_EQ(fixtures::Digest(board), fixtures::Digest(puzzle));
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (int d = 0; d <= 9; ++d) ASSERT_FALSE(board.candidateFlag[g][c][r][d]);

    Board noClues = PatternSolvedBoard();
    ResetToClues(noClues);
    // With no clue anywhere, the reset empties every distinct cell.
    EXPECT_EQ(DigitTally(noClues)[0], kCellsDistinct);
}

TEST(BoardResets, ClearBoardLeavesNothing) {
    Board board = fixtures::PuzzleFrom(PatternSolvedBoard(), 50, 9);
    board.candidateFlag[3][4][5][6] = true;
    ClearBoard(board);
    EXPECT_EQ(fixtures::Digest(board), fixtures::Digest(Board{}));
    EXPECT_FALSE(board.candidateFlag[3][4][5][6]);
    EXPECT_EQ(ClueCount(board), 0);
}

// Values, clues and marks count, each stored entry of them; the rule
// check's scratch counter does not.
TEST(BoardCompare, SameContentComparesValuesCluesAndMarksOnly) {
    const Board start = fixtures::PuzzleFrom(PatternSolvedBoard(), 40, 4);
    Board copy = start;
    copy.digitCount[5] = 7;
    EXPECT_TRUE(SameContent(copy, start));
    // XOR with 1 always changes the value. Candidate slot 0 and the grid-0 position lie outside
    // the 1-based loops, yet they still count as content.
    const std::vector<std::function<void(Board&)>> changes = {
        [](Board& b) { b.cellValue[9][9][9] ^= 1; },
        [](Board& b) { b.clueValue[1][1][1] ^= 1; },
        [](Board& b) { b.candidateFlag[5][5][5][9] = !b.candidateFlag[5][5][5][9]; },
        [](Board& b) { b.candidateFlag[2][3][4][0] = !b.candidateFlag[2][3][4][0]; },
        [](Board& b) { b.cellValue[0][0][0] = 1; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        Board changed = start;
        changes[i](changed);
        EXPECT_FALSE(SameContent(changed, start)) << "change " << i;
        // Both argument orders are tried, so the comparison must not depend on which board comes
        // first.
        EXPECT_FALSE(SameContent(start, changed)) << "change " << i;
    }
}

TEST(BoardFixtures, PatternBoardIsSolvedInEveryGrid) {
    const Board board = PatternSolvedBoard();
    EXPECT_TRUE(SharedCopiesEqual(board));
    for (int g = 1; g <= 9; ++g)
        for (int i = 1; i <= 9; ++i) {
            std::set<int> column, row, box;
            for (int j = 1; j <= 9; ++j) {
                column.insert(board.cellValue[g][i][j]);
                row.insert(board.cellValue[g][j][i]);
                // Box i, entry j is column (i−1)%3·3 + (j−1)%3 + 1, row (i−1)/3·3 + (j−1)/3 + 1.
                // For example, i = 5 and j = 9 give column 6, row 6.
                box.insert(board.cellValue[g][(i - 1) % 3 * 3 + (j - 1) % 3 + 1]
                                          [(i - 1) / 3 * 3 + (j - 1) / 3 + 1]);
            }
            EXPECT_EQ(column.size(), 9u);
            EXPECT_EQ(row.size(), 9u);
            EXPECT_EQ(box.size(), 9u);
            // The columns together cover every cell of the grid, so checking them alone for 0
            // finds any empty cell.
            EXPECT_EQ(column.count(0), 0u);
        }
}

} // namespace
} // namespace rg
