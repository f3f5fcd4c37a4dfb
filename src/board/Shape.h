// A board's shape as cells and units: distinct cells, rows, columns and boxes, peers, the stretches
// where units overlap and the half turn, built from where its 9x9 grids lie.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Board.h"
#include "Geometry.h"

namespace rg {

// Capacities of every shape: the diamond is the largest the game knows, so
// its counts are the limits (a classic 9x9 uses the first 81 cells and 27
// units of each table).
inline constexpr int kMaxShapeCells = DistinctCellCount(kDiamondGrids); // 621
inline constexpr int kMaxShapeUnits = UnitCount(kDiamondGrids);         // 231
// 69 distinct boxes x (3 row + 3 column stretches)
inline constexpr int kMaxShapeSegments = 6 * (9 * 9 - SharedBoxCount(kDiamondGrids));
inline constexpr int kMaxUnitsPerCell = 5; // a shared cell: two rows, two columns, its box
inline constexpr int kMaxPeers = 32;       // 20 in one grid, 32 for a shared cell
inline constexpr int kSeesWords = (kMaxShapeCells + 63) / 64;

enum class UnitKind : std::uint8_t { Row, Column, Box };

struct Unit {
    UnitKind kind;
    int grid;  // for a shared box: the grid of its upper copy
    int index; // row 1..9, column 1..9, or box 1..9 (first column outer, first row inner)
    std::array<std::int16_t, 9> cells;
};

// A row or column stretch of three cells inside a box, with the units that
// hold all three: the box and the line through it (the lines of both grids
// when the box is shared). Two units never share more than such a stretch, so
// these are all the places where locked candidates can arise.
struct Segment {
    std::array<std::int16_t, 3> cells;
    int unitCount; // 2 or 3
    std::array<std::int16_t, 3> units;
    std::array<std::array<std::int16_t, 6>, 3> rest; // per unit: its cells outside the stretch
};

// Every table of a shape. Distinct cells are numbered through grid 1..N,
// inside a grid row 1..9 (outer) and column 1..9 (inner), like reading
// text; a cell that two grids share is numbered where the lower-numbered
// grid has it (its upper copy). Units: the rows of every grid (grid by grid),
// then the columns, then the boxes; a shared box once, as a box of its upper
// grid. Rows and columns that run through shared boxes are units like any
// other, so a shared cell lies in five units.
struct Shape {
    int gridCount = 0;
    int cellTotal = 0;
    int unitTotal = 0;
    int segmentTotal = 0;
    std::array<GridPlacement, 10> grids{}; // index 1..gridCount
    std::int16_t index[10][10][10];        // (grid, column, row) -> distinct cell, -1 outside
    std::array<CellRef, kMaxShapeCells> position; // the upper copy
    std::array<CellRef, kMaxShapeCells> lower;    // the other copy, grid 0 when not shared
    std::array<std::int16_t, kMaxShapeCells> latticeColumn, latticeRow;
    std::array<Unit, kMaxShapeUnits> units;
    std::array<std::array<std::int16_t, kMaxUnitsPerCell>, kMaxShapeCells> unitsOf;
    std::array<std::uint8_t, kMaxShapeCells> unitCount;
    std::array<std::array<std::int16_t, kMaxPeers>, kMaxShapeCells> peers;
    std::array<std::uint8_t, kMaxShapeCells> peerCount;
    // sees[a] bit b: cells a and b share a unit (a cell does not see itself).
    std::array<std::array<std::uint64_t, kSeesWords>, kMaxShapeCells> sees;
    std::array<std::int16_t, kMaxShapeCells> mirror; // half turn of the lattice, -1 off the shape
    std::array<Segment, kMaxShapeSegments> segments;
    std::array<std::array<std::int16_t, 6>, kMaxShapeUnits> unitSegments; // segments inside a unit
    std::array<std::uint8_t, kMaxShapeUnits> unitSegmentCount; // 6 for a box, 3 for a line
    // lineUnit[g][0][k]: row k of grid g; lineUnit[g][1][k]: its column k.
    std::int16_t lineUnit[10][2][10];

    std::span<const Unit> Units() const {
        return {units.data(), static_cast<std::size_t>(unitTotal)};
    }
    std::span<const Segment> Segments() const {
        return {segments.data(), static_cast<std::size_t>(segmentTotal)};
    }
    std::span<const std::int16_t> UnitsOf(int cell) const {
        return {unitsOf[cell].data(), unitCount[cell]};
    }
    std::span<const std::int16_t> PeersOf(int cell) const {
        return {peers[cell].data(), peerCount[cell]};
    }
    bool Sees(int a, int b) const { return (sees[a][b >> 6] >> (b & 63)) & 1u; }
};

// Builds the tables for grids placed on the lattice (grid 1 first). Throws
// std::invalid_argument for more than nine grids, grids that overlap other
// than in whole boxes, or a shape beyond the capacities.
void BuildShape(Shape& shape, std::span<const GridPlacement> grids);

// The two shapes of the game, built once on first use.
const Shape& DiamondShape();
const Shape& ClassicShape();

} // namespace rg
