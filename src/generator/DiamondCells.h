// The diamond as 621 distinct cells: their numbering, their units and peers, and the half turn.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Board.h"

namespace rg {

// Distinct cell numbers 0..620 run through grid 1..9, inside a grid row 1..9
// (outer) and column 1..9 (inner), like reading text, and skip the 108 lower
// copies of shared cells: a shared cell is numbered where its upper copy
// stands. The one-line text form of a board uses the same order.
using CellDigits = std::array<std::uint8_t, kCellsDistinct>; // 0 = empty, else 1..9

// Units: every grid's nine rows, nine columns and nine boxes. A shared box is
// one unit, although it is a box of two grids, so the diamond has 81 rows,
// 81 columns and 69 distinct boxes. Rows and columns that run through shared
// boxes are units like any other; a shared cell lies in five units (the row
// and the column of each of its two grids, and its box).
inline constexpr int kUnits = 231;
inline constexpr int kMaxUnitsPerCell = 5;
inline constexpr int kMaxPeers = 32; // 20 in one grid, 32 for a shared cell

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
inline constexpr int kSegments = 414; // 69 boxes x (3 row + 3 column stretches)
struct Segment {
    std::array<std::int16_t, 3> cells;
    int unitCount; // 2 or 3
    std::array<std::int16_t, 3> units;
    std::array<std::array<std::int16_t, 6>, 3> rest; // per unit: its cells outside the stretch
};

// The tables behind the functions below, built once on first use; hot
// loops hold a reference to them.
struct DiamondTables {
    std::int16_t index[10][10][10];
    std::array<CellRef, kCellsDistinct> position;
    std::array<CellRef, kCellsDistinct> lower;
    std::array<Unit, kUnits> units;
    std::array<std::array<std::int16_t, kMaxUnitsPerCell>, kCellsDistinct> unitsOf;
    std::array<std::uint8_t, kCellsDistinct> unitCount;
    std::array<std::array<std::int16_t, kMaxPeers>, kCellsDistinct> peers;
    std::array<std::uint8_t, kCellsDistinct> peerCount;
    std::array<std::int16_t, kCellsDistinct> mirror;
    std::array<Segment, kSegments> segments;
    std::array<std::array<std::int16_t, 6>, kUnits> unitSegments; // segments inside each unit
    std::array<std::uint8_t, kUnits> unitSegmentCount;            // 6 for a box, 3 for a line
};
const DiamondTables& Diamond();

// The distinct cell of a stored cell (either copy of a shared cell).
inline int CellIndex(int grid, int column, int row) {
    return Diamond().index[grid][column][row];
}
// The stored cell that stands for a distinct cell: the upper copy when shared.
inline CellRef CellPosition(int cell) {
    return Diamond().position[cell];
}
// The other copy of the distinct cell, grid 0 when it is not shared.
inline CellRef LowerPosition(int cell) {
    return Diamond().lower[cell];
}

inline const std::array<Unit, kUnits>& Units() {
    return Diamond().units;
}
// The units a cell lies in: 3, or 5 for a shared cell.
inline std::span<const std::int16_t> UnitsOf(int cell) {
    const DiamondTables& t = Diamond();
    return {t.unitsOf[cell].data(), t.unitCount[cell]};
}
// The cells that share a unit with the cell, without the cell itself.
inline std::span<const std::int16_t> PeersOf(int cell) {
    const DiamondTables& t = Diamond();
    return {t.peers[cell].data(), t.peerCount[cell]};
}

// The image of a cell under the half turn of the board (grid g -> 10 - g,
// column c -> 10 - c, row r -> 10 - r), worked out on the stored cells and
// mapped back to distinct cells, so the image of a shared cell is the same
// whichever copy it is taken through. Only the centre of grid 5 is its own
// image.
inline int MirrorCell(int cell) {
    return Diamond().mirror[cell];
}

// Candidate masks: bit d - 1 for digit d (9 bits).
inline constexpr std::uint16_t kAllDigits = 0x1FF;
inline constexpr std::uint16_t DigitBit(int digit) {
    return static_cast<std::uint16_t>(1u << (digit - 1));
}
// Digits in a 9-bit mask; a table, as the baseline x86-64 target has no
// popcount instruction and the library call shows in the solver's profile.
namespace detail {
constexpr std::array<std::uint8_t, 512> MakeDigitCounts() {
    std::array<std::uint8_t, 512> counts{};
    for (int mask = 1; mask < 512; ++mask)
        counts[mask] = static_cast<std::uint8_t>(counts[mask >> 1] + (mask & 1));
    return counts;
}
inline constexpr std::array<std::uint8_t, 512> digitCounts = MakeDigitCounts();
} // namespace detail
inline int DigitCount(std::uint16_t mask) {
    return detail::digitCounts[mask & kAllDigits];
}
inline bool SingleDigit(std::uint16_t mask) {
    return mask != 0 && (mask & (mask - 1)) == 0;
}

// Distinct cells from the board: clueValue or cellValue, each cell read from
// its upper copy.
CellDigits CluesOf(const Board& board);
CellDigits ValuesOf(const Board& board);
// A board whose clues and values are the digits, both copies of every shared
// cell written, no candidate marks.
Board BoardFromClues(const CellDigits& clues);

// Digits placed in a distinct-cell array.
int FilledCount(const CellDigits& digits);
// True when no digit stands twice in any unit.
bool DigitsConsistent(const CellDigits& digits);

} // namespace rg
