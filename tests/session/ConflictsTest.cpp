// The cells of a repeat: small boards that show each rule, and the fast form against the literal
// pair-by-pair walk over every unit on random boards.
#include "Conflicts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "BoardFixtures.h"
#include "RandomSource.h"
#include "RuleCheck.h"

namespace rg {
namespace {

using fixtures::SetBoth;

// The literal form: for every unit of every grid, every pair of its cells
// holding the same digit puts both cells, and their other copies, in the set.
CellSet LiteralConflictCells(const Board& board) {
    // The result is built only through add, so each cell in a repeating pair brings its other copy
    // along with it.
    CellSet set;
    const auto add = [&set](CellRef cell) {
        set.Add(cell.grid, cell.column, cell.row);
        const CellRef other = OtherCopy(cell.grid, cell.column, cell.row);
        // OtherCopy reports grid 0 for a cell that has no second copy, and only a real copy is
        // added; a repeat in one grid therefore also marks that cell's place in the grid it shares
        // a box with.
        if (other.grid != 0) set.Add(other.grid, other.column, other.row);
    };
    // Each of the 9 grids gives 27 units: for each i, column i, row i and box i are built
    // together, each with 9 cells.
    for (int g = 1; g <= 9; ++g) {
        std::vector<std::vector<CellRef>> units;
        for (int i = 1; i <= 9; ++i) {
            std::vector<CellRef> column, row, box;
            for (int j = 1; j <= 9; ++j) {
                column.push_back({g, i, j});
                row.push_back({g, j, i});
                // Box i covers columns (i-1)%3*3+1 to +3 and rows (i-1)/3*3+1 to +3, and j walks
                // it in threes, row by row; for i = 5, j = 1 gives column 4, row 4 and j = 9 gives
                // column 6, row 6.
                box.push_back(
                    {g, (i - 1) % 3 * 3 + (j - 1) % 3 + 1, (i - 1) / 3 * 3 + (j - 1) / 3 + 1});
            }
            units.push_back(column);
            units.push_back(row);
            units.push_back(box);
        }
        // Every unordered pair is visited once per unit the two cells share. A pair in both a row
        // and a box, or three equal digits in one row (three pairs), only adds cells that are
        // already there.
        for (const auto& unit : units)
            for (std::size_t a = 0; a < unit.size(); ++a)
                for (std::size_t b = a + 1; b < unit.size(); ++b) {
                    const int va = board.cellValue[g][unit[a].column][unit[a].row];
                    const int vb = board.cellValue[g][unit[b].column][unit[b].row];
                    // Empty cells hold 0 and never conflict, not even with each other.
                    if (va != 0 && va == vb) {
                        add(unit[a]);
                        add(unit[b]);
                    }
                }
    }
    return set;
}

// Lists members in grid, column, row order, the same order the test sorts its expected cells into,
// so a plain vector comparison checks the set exactly.
std::vector<CellRef> Members(const CellSet& set) {
    std::vector<CellRef> cells;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (set.Contains(g, c, r)) cells.push_back({g, c, r});
    return cells;
}

TEST(ConflictCells, SmallBoards) {
    struct Entry {
        CellRef cell;
        int value;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries; // written into both copies
        std::vector<CellRef> expected;
    };
    const std::vector<Case> cases = {
        {"empty board", {}, {}},
        {"one digit alone", {{{5, 5, 5}, 3}}, {}},
        {"two in a column, one of them shared with grid 4",
         {{{7, 3, 2}, 4}, {{7, 3, 8}, 4}},
         {{4, 9, 8}, {7, 3, 2}, {7, 3, 8}}},
        {"two in a row, a third digit apart",
         {{{4, 1, 6}, 9}, {{4, 8, 6}, 9}, {{4, 5, 6}, 2}},
         {{4, 1, 6}, {4, 8, 6}}},
        {"two in a box", {{{6, 4, 4}, 1}, {{6, 6, 6}, 1}}, {{6, 4, 4}, {6, 6, 6}}},
        {"three in a row",
         {{{3, 2, 5}, 7}, {{3, 5, 5}, 7}, {{3, 9, 5}, 7}},
         {{3, 2, 5}, {3, 5, 5}, {3, 9, 5}}},
        {"equal digits in no common unit", {{{5, 1, 1}, 8}, {{5, 5, 5}, 8}}, {}},
        {"same screen column, different grids", {{{7, 8, 5}, 6}, {{9, 2, 5}, 6}}, {}},
        {"a repeat in a shared box: both copies of both cells",
         {{{1, 1, 7}, 2}, {{1, 3, 9}, 2}},
         {{1, 1, 7}, {1, 3, 9}, {2, 7, 1}, {2, 9, 3}}},
        {"a repeat only in the lower grid's row: the upper copy too",
         {{{1, 2, 8}, 5}, {{2, 3, 2}, 5}},
         {{1, 2, 8}, {2, 3, 2}, {2, 8, 2}}},
        {"a repeat only in grid 3's column, between two shared boxes",
         {{{5, 8, 1}, 3}, {{3, 2, 2}, 3}},
         {{1, 8, 8}, {3, 2, 2}, {3, 2, 7}, {5, 8, 1}}},
        {"one cell in a row and a box repeat",
         {{{8, 5, 5}, 4}, {{8, 9, 5}, 4}, {{8, 4, 6}, 4}},
         {{8, 4, 6}, {8, 5, 5}, {8, 9, 5}}},
    };
    // Each case writes its digits into both copies, so the boards stay in step and only the repeat
    // rules decide the result.
    for (const Case& k : cases) {
        Board board;
        for (const Entry& e : k.entries)
            SetBoth(board, e.cell.grid, e.cell.column, e.cell.row, e.value);
        const CellSet set = ConflictCells(board);
        std::vector<CellRef> expected = k.expected;
        std::sort(expected.begin(), expected.end(), [](CellRef a, CellRef b) {
            return std::tie(a.grid, a.column, a.row) < std::tie(b.grid, b.column, b.row);
        });
        EXPECT_EQ(Members(set), expected) << k.name;
        // CheckBoard must agree on every case: it gives true exactly when the conflict set is
        // empty.
        EXPECT_EQ(set.Empty(), CheckBoard(board)) << k.name;
    }
}

TEST(ConflictCells, OneWrongDigitInASolvedBoard) {
    // The wrong digit repeats with its other place in the cell's column, row
    // and box (one cell where two of them meet): the cell and those places.
    const Board solved = fixtures::PatternSolvedBoard();
    // The solved board has no repeat at all, which the counts below rely on.
    EXPECT_TRUE(ConflictCells(solved).Empty());
    Board board = solved;
    // Maps each digit to the next one, with 9 wrapping to 1, so the new digit always differs; a
    // cell holding 4 gets 5.
    const int wrong = board.cellValue[5][5][5] % 9 + 1;
    SetBoth(board, 5, 5, 5, wrong);
    const CellSet set = ConflictCells(board);
    EXPECT_TRUE(set.Contains(5, 5, 5));
    // In the solved board the wrong digit sits once in column 5, once in row 5 and once in the
    // middle box. When the row or column place lies inside that box it is one cell, giving 3
    // members; otherwise there are 4.
    EXPECT_GE(set.Count(), 3);
    EXPECT_LE(set.Count(), 4);
    for (const CellRef cell : Members(set)) {
        EXPECT_EQ(cell.grid, 5);
        EXPECT_EQ(board.cellValue[5][cell.column][cell.row], wrong);
        EXPECT_TRUE(cell.column == 5 || cell.row == 5 ||
                    ((cell.column - 1) / 3 == 1 && (cell.row - 1) / 3 == 1));
    }
    // The same board also checks the fast form against the pair-by-pair walk.
    EXPECT_EQ(set, LiteralConflictCells(board));
    // Taking the digit out again ends the repeat.
    SetBoth(board, 5, 5, 5, 0);
    EXPECT_TRUE(ConflictCells(board).Empty());
}

TEST(ConflictCells, EqualsTheLiteralFormOnRandomBoards) {
    RandomSource random(77);
    int nonEmpty = 0;
    // The 300 rounds cycle through three kinds of board, 100 of each.
    for (int round = 0; round < 300; ++round) {
        Board board;
        switch (round % 3) {
        case 0: { // random digits at a random density, copies in step
            // Each cell is filled when Random(100) falls below percent; SyncSharedBoxes then
            // brings the copies of shared cells into step before the comparison.
            const int percent = 5 + random.Random(60);
            for (int g = 1; g <= 9; ++g)
                for (int c = 1; c <= 9; ++c)
                    for (int r = 1; r <= 9; ++r)
                        if (random.Random(100) < percent)
                            board.cellValue[g][c][r] =
                                static_cast<std::uint8_t>(1 + random.Random(9));
            SyncSharedBoxes(board);
            break;
        }
        case 1: // the same, the copies left out of step
            for (int g = 1; g <= 9; ++g)
                for (int c = 1; c <= 9; ++c)
                    for (int r = 1; r <= 9; ++r)
                        board.cellValue[g][c][r] = static_cast<std::uint8_t>(random.Random(10));
            break;
        default: { // a solved board with a few wrong digits
            board = fixtures::RelabelledSolvedBoard(static_cast<std::uint64_t>(round));
            // A few cells are changed, each to a value drawn from 0 to 9, so a change can also
            // empty a cell or write back its own digit.
            for (int k = random.Random(4); k > 0; --k)
                SetBoth(board, 1 + random.Random(9), 1 + random.Random(9), 1 + random.Random(9),
                        random.Random(10));
        }
        }
        const CellSet fast = ConflictCells(board);
        ASSERT_EQ(fast, LiteralConflictCells(board)) << "round " << round;
        ASSERT_EQ(fast.Empty(), CheckBoard(board)) << "round " << round;
        nonEmpty += !fast.Empty();
    }
    // More than half of the 300 rounds must give a non-empty set, so the equality is not mostly
    // shown on boards without conflicts.
    EXPECT_GT(nonEmpty, 150);
}

} // namespace
} // namespace rg
