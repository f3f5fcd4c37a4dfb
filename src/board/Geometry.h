// Boards made of 9x9 grids placed on one lattice of cells: the placements, and what follows from
// them at compile time (shared boxes, distinct cells, units).
#pragma once

#include <array>
#include <cstddef>

namespace rg {

// Where a grid's top-left cell stands on the lattice that all grids of a
// board share (0-based lattice column and row). Two grids whose 3x3 boxes
// land on the same lattice cells share that box; nothing else may overlap.
struct GridPlacement {
    int column;
    int row;
};

// The diamond: grids 1..9 in five screen rows (1 / 2 3 / 4 5 6 / 7 8 / 9),
// neighbours six cells apart in both directions, so that a corner box of
// one grid falls on a corner box of the other.
inline constexpr std::array<GridPlacement, 9> kDiamondGrids{{
    {12, 0},
    {6, 6},
    {18, 6},
    {0, 12},
    {12, 12},
    {24, 12},
    {6, 18},
    {18, 18},
    {12, 24},
}};

// A classic sudoku: one grid.
inline constexpr std::array<GridPlacement, 1> kClassicGrids{{{0, 0}}};

// One shared box. The upper copy is a bottom box of the lower-numbered grid,
// the lower copy a top box of the higher-numbered grid. Upper cell (c, r)
// corresponds to lower cell (c + columnShift, r - 6).
struct SharedBox {
    int upperGrid;
    int upperFirstColumn; // 1 = bottom-left box, 7 = bottom-right box
    int lowerGrid;
    int columnShift; // +6 for a bottom-left upper box, -6 for a bottom-right one
    friend constexpr bool operator==(const SharedBox&, const SharedBox&) = default;
};

namespace geometry {

// The grid (1-based) with the smallest number whose box (first column and
// row 1, 4 or 7) lies at the lattice cell of box (firstColumn, firstRow) of
// grid `of`, among the grids after `of`; 0 when none.
template <std::size_t N>
constexpr int LaterGridWithBoxAt(const std::array<GridPlacement, N>& grids, int of,
                                 int latticeColumn, int latticeRow, int& firstColumn) {
    for (int h = of + 1; h <= static_cast<int>(N); ++h) {
        const int dc = latticeColumn - grids[h - 1].column;
        const int dr = latticeRow - grids[h - 1].row;
        if (dc >= 0 && dc < 9 && dr >= 0 && dr < 9 && dc % 3 == 0 && dr % 3 == 0) {
            firstColumn = dc + 1;
            return h;
        }
    }
    return 0;
}

} // namespace geometry

// The boxes two grids share, walked grid by grid (the upper copy's grid),
// its boxes row by row, left to right. Only bottom boxes sharing with top
// boxes of a later grid are expressible as SharedBox; count must be exact.
template <std::size_t Count, std::size_t N>
constexpr std::array<SharedBox, Count>
DeriveSharedBoxes(const std::array<GridPlacement, N>& grids) {
    std::array<SharedBox, Count> boxes{};
    std::size_t found = 0;
    for (int g = 1; g <= static_cast<int>(N); ++g)
        for (int firstRow = 1; firstRow <= 7; firstRow += 3)
            for (int firstColumn = 1; firstColumn <= 7; firstColumn += 3) {
                int lowerFirstColumn = 0;
                const int h =
                    geometry::LaterGridWithBoxAt(grids, g, grids[g - 1].column + firstColumn - 1,
                                                 grids[g - 1].row + firstRow - 1, lowerFirstColumn);
                if (h == 0) continue;
                if (found < Count)
                    boxes[found] = {g, firstColumn, h, lowerFirstColumn - firstColumn};
                ++found;
            }
    if (found != Count) throw "shared box count differs"; // not a constant expression
    return boxes;
}

// Number of boxes that two grids share.
template <std::size_t N> constexpr int SharedBoxCount(const std::array<GridPlacement, N>& grids) {
    int count = 0;
    for (int g = 1; g <= static_cast<int>(N); ++g)
        for (int firstRow = 1; firstRow <= 7; firstRow += 3)
            for (int firstColumn = 1; firstColumn <= 7; firstColumn += 3) {
                int unused = 0;
                count +=
                    geometry::LaterGridWithBoxAt(grids, g, grids[g - 1].column + firstColumn - 1,
                                                 grids[g - 1].row + firstRow - 1, unused) != 0;
            }
    return count;
}

// Distinct cells: every grid's 81 less the nine of each shared box counted twice.
template <std::size_t N>
constexpr int DistinctCellCount(const std::array<GridPlacement, N>& grids) {
    return 81 * static_cast<int>(N) - 9 * SharedBoxCount(grids);
}

// Units: every grid's nine rows, nine columns and nine boxes, a shared box once.
template <std::size_t N> constexpr int UnitCount(const std::array<GridPlacement, N>& grids) {
    return 27 * static_cast<int>(N) - SharedBoxCount(grids);
}

} // namespace rg
