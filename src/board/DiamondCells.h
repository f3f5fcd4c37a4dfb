// The diamond as 621 distinct cells: their numbering, units, peers and half turn, digit masks, and
// conversions from and to the board arrays.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Board.h"
#include "Shape.h"

namespace rg {

// Distinct cell numbers 0..620 run through grid 1..9, inside a grid row 1..9
// (outer) and column 1..9 (inner), like reading text, and skip the 108 lower
// copies of shared cells: a shared cell is numbered where its upper copy
// stands. The one-line text form of a board uses the same order.
using CellDigits = std::array<std::uint8_t, kCellsDistinct>; // 0 = empty, else 1..9

// The diamond's tables are those of its shape (Shape.h): 81 rows, 81 columns
// and 69 distinct boxes; a shared cell lies in five units and has 32 peers.
inline constexpr int kUnits = UnitCount(kDiamondGrids); // 231
inline constexpr int kSegments = kMaxShapeSegments;     // 414
static_assert(kUnits == 231 && kSegments == 414 && kMaxShapeCells == kCellsDistinct);

// The diamond's shape; hot loops hold a reference to it.
inline const Shape& Diamond() {
    return DiamondShape();
}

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

inline std::span<const Unit> Units() {
    return Diamond().Units();
}
// The units a cell lies in: 3, or 5 for a shared cell.
inline std::span<const std::int16_t> UnitsOf(int cell) {
    return Diamond().UnitsOf(cell);
}
// The cells that share a unit with the cell, without the cell itself.
inline std::span<const std::int16_t> PeersOf(int cell) {
    return Diamond().PeersOf(cell);
}

// The image of a cell under the half turn of the board (grid g -> 10 - g,
// column c -> 10 - c, row r -> 10 - r), worked out on the lattice of cells,
// so the image of a shared cell is the same whichever copy it is taken
// through. Only the centre of grid 5 is its own image.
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
