// Board shapes built from grid placements: the diamond agrees with the documented geometry, and a
// classic 9x9 is a shape of its own.
#include "Shape.h"

#include <gtest/gtest.h>

#include <array>

#include <set>
#include <stdexcept>
#include <vector>

#include "Layout.h"

namespace rg {
namespace {

struct Expected {
    const char* name;
    const Shape& shape;
    int grids, cells, units, segments, boxes, sharedCells, fixedByHalfTurn;
};

TEST(Shape, CountsFollowFromThePlacements) {
    for (const Expected& k : {Expected{"diamond", DiamondShape(), 9, 621, 231, 414, 69, 108, 1},
                              Expected{"classic", ClassicShape(), 1, 81, 27, 54, 9, 0, 1}}) {
        SCOPED_TRACE(k.name);
        const Shape& s = k.shape;
        EXPECT_EQ(s.gridCount, k.grids);
        EXPECT_EQ(s.cellTotal, k.cells);
        EXPECT_EQ(s.unitTotal, k.units);
        EXPECT_EQ(s.segmentTotal, k.segments);
        int boxes = 0, shared = 0, fixed = 0;
        for (const Unit& unit : s.Units()) boxes += unit.kind == UnitKind::Box;
        for (int cell = 0; cell < s.cellTotal; ++cell) {
            const bool isShared = s.lower[cell].grid != 0;
            shared += isShared;
            EXPECT_EQ(s.UnitsOf(cell).size(), isShared ? 5u : 3u);
            EXPECT_EQ(s.PeersOf(cell).size(), isShared ? 32u : 20u);
            ASSERT_GE(s.mirror[cell], 0);
            EXPECT_EQ(s.mirror[s.mirror[cell]], cell);
            fixed += s.mirror[cell] == cell;
            // sees agrees with the peer lists both ways.
            int seen = 0;
            for (int other = 0; other < s.cellTotal; ++other) seen += s.Sees(cell, other);
            EXPECT_EQ(seen, static_cast<int>(s.PeersOf(cell).size()));
            for (int peer : s.PeersOf(cell)) EXPECT_TRUE(s.Sees(peer, cell));
        }
        EXPECT_EQ(boxes, k.boxes);
        EXPECT_EQ(shared, k.sharedCells);
        EXPECT_EQ(fixed, k.fixedByHalfTurn);
        // lineUnit names every row and column of every grid.
        for (int g = 1; g <= s.gridCount; ++g)
            for (int i = 1; i <= 9; ++i) {
                const Unit& row = s.units[s.lineUnit[g][0][i]];
                const Unit& column = s.units[s.lineUnit[g][1][i]];
                EXPECT_EQ(row.kind, UnitKind::Row);
                EXPECT_EQ(column.kind, UnitKind::Column);
                EXPECT_EQ(row.grid, g);
                EXPECT_EQ(column.index, i);
                EXPECT_EQ(row.cells[0], s.index[g][1][i]);
                EXPECT_EQ(column.cells[8], s.index[g][i][9]);
            }
    }
}

// The documented shared-box relation (Board.h, walked by the solver, the
// file code and the shuffle) is the one the shape derives from the lattice.
TEST(Shape, DiamondCopiesAreTheDocumentedSharedBoxes) {
    const Shape& s = DiamondShape();
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int cell = s.index[g][c][r];
                const CellRef other = OtherCopy(g, c, r);
                if (other.grid == 0) {
                    EXPECT_EQ(s.position[cell], (CellRef{g, c, r}));
                    EXPECT_EQ(s.lower[cell].grid, 0);
                } else if (IsLowerCopy(g, c, r)) {
                    EXPECT_EQ(s.position[cell], other);
                    EXPECT_EQ(s.lower[cell], (CellRef{g, c, r}));
                } else {
                    EXPECT_EQ(s.lower[cell], other);
                }
                // Screen position from the lattice: the documented origins.
                EXPECT_EQ(gridOriginX[g] + kCellWidth * (c - 1),
                          12 + kCellWidth * s.latticeColumn[cell]);
                EXPECT_EQ(gridOriginY[g] + kCellHeight * (r - 1),
                          14 + kCellHeight * s.latticeRow[cell]);
            }
    EXPECT_EQ(DeriveSharedBoxes<12>(kDiamondGrids), sharedBoxes);
    EXPECT_EQ(SharedBoxCount(kClassicGrids), 0);
}

// The red frames the screen draws around the shared boxes are the shape's
// shared boxes, placed by the lattice: 28 x 22 pixels a cell from (12, 14).
TEST(Shape, SharedBoxFramesAreWhereTheShapeSharesBoxes) {
    const Shape& s = DiamondShape();
    std::set<std::array<int, 4>> derived, drawn;
    for (const Unit& unit : s.Units()) {
        if (unit.kind != UnitKind::Box || s.lower[unit.cells[0]].grid == 0) continue;
        const int x = 12 + kCellWidth * s.latticeColumn[unit.cells[0]];
        const int y = 14 + kCellHeight * s.latticeRow[unit.cells[0]];
        derived.insert({x, y, x + 3 * kCellWidth, y + 3 * kCellHeight});
    }
    for (const Rect& frame : sharedBoxFrames)
        drawn.insert({frame.x1, frame.y1, frame.x2, frame.y2});
    EXPECT_EQ(derived.size(), sharedBoxes.size());
    EXPECT_EQ(drawn, derived);
}

TEST(Shape, ClassicIsOneGridInReadingOrder) {
    const Shape& s = ClassicShape();
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c) {
            const int cell = s.index[1][c][r];
            EXPECT_EQ(cell, 9 * (r - 1) + c - 1);
            EXPECT_EQ(s.mirror[cell], 80 - cell);
        }
    EXPECT_EQ(s.index[2][1][1], -1);
    // Every stretch lies in its box and one line.
    for (const Segment& seg : s.Segments()) EXPECT_EQ(seg.unitCount, 2);
}

TEST(Shape, RejectsPlacementsThatOverlapOtherThanInABox) {
    Shape shape;
    const std::vector<std::vector<GridPlacement>> bad = {
        {},
        {{0, 0}, {3, 0}}, // six columns in common
        {{0, 0}, {6, 3}}, // two boxes in common
        {{0, 0}, {4, 6}}, // boxes out of step
        std::vector<GridPlacement>(10, GridPlacement{0, 0}),
    };
    for (const auto& grids : bad) EXPECT_THROW(BuildShape(shape, grids), std::invalid_argument);
    // Two grids sharing one box: 153 cells, a box in common.
    const std::vector<GridPlacement> pair = {{0, 0}, {6, 6}};
    BuildShape(shape, pair);
    EXPECT_EQ(shape.cellTotal, 153);
    EXPECT_EQ(shape.unitTotal, 53);
}

} // namespace
} // namespace rg
