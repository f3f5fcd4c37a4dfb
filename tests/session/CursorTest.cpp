// The keyboard cursor's steps: within a grid, across the shared boxes, at gaps and the outer
// edge, Home and End; and the whole diamond walked by arrow steps.
#include "Cursor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <queue>
#include <set>
#include <tuple>

namespace rg {

void PrintTo(const CellRef& cell, std::ostream* out) {
    *out << "(" << cell.grid << "," << cell.column << "," << cell.row << ")";
}

namespace {

constexpr CursorStep kArrows[] = {CursorStep::Left, CursorStep::Right, CursorStep::Up,
                                  CursorStep::Down};

struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
};

Point ScreenOf(CellRef cell) {
    return {gridOriginX[cell.grid] + cell.column * kCellWidth,
            gridOriginY[cell.grid] + cell.row * kCellHeight};
}

Point Moved(Point p, CursorStep step) {
    switch (step) {
    case CursorStep::Left:
        return {p.x - kCellWidth, p.y};
    case CursorStep::Right:
        return {p.x + kCellWidth, p.y};
    case CursorStep::Up:
        return {p.x, p.y - kCellHeight};
    default:
        return {p.x, p.y + kCellHeight};
    }
}

// Every stored cell whose screen position is p, by a walk over all of them.
std::vector<CellRef> CellsAt(Point p) {
    std::vector<CellRef> cells;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (ScreenOf({g, c, r}) == p) cells.push_back({g, c, r});
    return cells;
}

TEST(Cursor, StepsAcrossTheDiamond) {
    struct Case {
        const char* name;
        CellRef from;
        CursorStep step;
        CellRef to;
    };
    using S = CursorStep;
    const Case cases[] = {
        // Inside one grid.
        {"right in grid 5", {5, 5, 5}, S::Right, {5, 6, 5}},
        {"left in grid 5", {5, 5, 5}, S::Left, {5, 4, 5}},
        {"up in grid 5", {5, 5, 5}, S::Up, {5, 5, 4}},
        {"down in grid 5", {5, 5, 5}, S::Down, {5, 5, 6}},
        // The outer edge.
        {"top edge", {1, 5, 1}, S::Up, {1, 5, 1}},
        {"top-left corner", {1, 1, 1}, S::Left, {1, 1, 1}},
        {"left edge of grid 4", {4, 1, 5}, S::Left, {4, 1, 5}},
        {"bottom edge", {9, 5, 9}, S::Down, {9, 5, 9}},
        {"right edge of grid 6", {6, 9, 5}, S::Right, {6, 9, 5}},
        // Gaps between the grids.
        {"gap left of grid 5", {5, 1, 5}, S::Left, {5, 1, 5}},
        {"gap left of grid 1", {1, 1, 5}, S::Left, {1, 1, 5}},
        {"gap above grid 2", {2, 5, 1}, S::Up, {2, 5, 1}},
        {"gap right of grid 2", {2, 9, 5}, S::Right, {2, 9, 5}},
        {"gap below grid 5", {5, 5, 9}, S::Down, {5, 5, 9}},
        // Through the shared boxes, addressed by the upper copy.
        {"grid 1 down into grid 2", {1, 1, 9}, S::Down, {2, 7, 4}},
        {"grid 2 up into the shared box", {2, 7, 4}, S::Up, {1, 1, 9}},
        {"lower copy right into grid 1", {2, 9, 2}, S::Right, {1, 4, 8}},
        {"grid 1 left onto the upper copy", {1, 4, 8}, S::Left, {1, 3, 8}},
        {"grid 1 left into grid 2", {1, 1, 8}, S::Left, {2, 6, 2}},
        {"grid 1 right into grid 3", {1, 9, 8}, S::Right, {3, 4, 2}},
        {"grid 2 right into grid 5", {2, 9, 7}, S::Right, {5, 4, 1}},
        {"grid 5 down into grid 7", {5, 1, 9}, S::Down, {7, 7, 4}},
        {"grid 7 right into grid 9", {7, 9, 9}, S::Right, {9, 4, 3}},
        {"lower copy up into grid 7", {9, 2, 1}, S::Up, {7, 8, 6}},
        {"shared box of grid 5 left into grid 7", {5, 1, 8}, S::Left, {7, 6, 2}},
        // Home and End, in the grid the cursor names.
        {"Home in grid 5", {5, 5, 5}, S::RowStart, {5, 1, 5}},
        {"End in grid 5", {5, 5, 5}, S::RowEnd, {5, 9, 5}},
        {"Home in grid 2, row 2", {2, 5, 2}, S::RowStart, {2, 1, 2}},
        {"End in grid 2 onto a shared cell", {2, 5, 2}, S::RowEnd, {1, 3, 8}},
        {"Home in grid 5 onto a shared cell", {5, 5, 1}, S::RowStart, {2, 7, 7}},
        {"End in grid 5 onto a shared cell", {5, 5, 1}, S::RowEnd, {3, 3, 7}},
        {"Home in grid 1 from its shared box", {1, 8, 8}, S::RowStart, {1, 1, 8}},
        {"Home at the row start stays", {9, 1, 9}, S::RowStart, {9, 1, 9}},
        {"End at the row end stays", {9, 9, 9}, S::RowEnd, {9, 9, 9}},
    };
    for (const Case& k : cases) EXPECT_EQ(StepCursor(k.from, k.step), k.to) << k.name;
}

TEST(Cursor, EveryStepIsOneCellOrStaysWhereNoCellIs) {
    // For every stored cell and arrow: the result stands one step away on the
    // screen, is the first grid's copy there (as a click would choose), and
    // the cursor stays exactly where no grid has a cell.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (const CursorStep step : kArrows) {
                    const CellRef from{g, c, r};
                    const CellRef to = StepCursor(from, step);
                    const std::vector<CellRef> there = CellsAt(Moved(ScreenOf(from), step));
                    if (there.empty()) {
                        EXPECT_EQ(to, UpperCopy(from));
                    } else {
                        EXPECT_EQ(to, there.front()); // the smallest grid number
                        EXPECT_FALSE(IsLowerCopy(to.grid, to.column, to.row));
                    }
                }
}

TEST(Cursor, OppositeStepsLeadBack) {
    const std::pair<CursorStep, CursorStep> opposite[] = {{CursorStep::Left, CursorStep::Right},
                                                          {CursorStep::Right, CursorStep::Left},
                                                          {CursorStep::Up, CursorStep::Down},
                                                          {CursorStep::Down, CursorStep::Up}};
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (const auto& [there, back] : opposite) {
                    const CellRef from = UpperCopy({g, c, r});
                    const CellRef to = StepCursor(from, there);
                    if (to != from) {
                        EXPECT_EQ(StepCursor(to, back), from);
                    }
                }
}

TEST(Cursor, ArrowStepsReachEveryDistinctCell) {
    // From the top-left cell of grid 1 the arrows reach all 621 distinct cells,
    // so every grid is entered through its shared boxes.
    std::set<std::tuple<int, int, int>> seen;
    std::queue<CellRef> open;
    open.push({1, 1, 1});
    seen.insert({1, 1, 1});
    while (!open.empty()) {
        const CellRef cell = open.front();
        open.pop();
        for (const CursorStep step : kArrows) {
            const CellRef next = StepCursor(cell, step);
            if (seen.insert({next.grid, next.column, next.row}).second) open.push(next);
        }
    }
    EXPECT_EQ(static_cast<int>(seen.size()), kCellsDistinct);
}

TEST(Cursor, UpperCopy) {
    EXPECT_EQ(UpperCopy({2, 8, 2}), (CellRef{1, 2, 8}));
    EXPECT_EQ(UpperCopy({1, 2, 8}), (CellRef{1, 2, 8}));
    EXPECT_EQ(UpperCopy({9, 9, 3}), (CellRef{8, 3, 9}));
    EXPECT_EQ(UpperCopy({5, 5, 5}), (CellRef{5, 5, 5}));
}

} // namespace
} // namespace rg
