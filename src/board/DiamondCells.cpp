// Distinct cells from and to the board arrays, and the counts over them.
#include "DiamondCells.h"

#include <algorithm>

namespace rg {
namespace {

// Walks distinct cells 0..620, reading each from its stored position (the upper copy when shared),
// so a lower copy's value is never read.
CellDigits Read(const std::uint8_t (&values)[10][10][10]) {
    CellDigits digits{};
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        const CellRef p = CellPosition(cell);
        const std::uint8_t v = values[p.grid][p.column][p.row];
        // A value above 9 reads as empty, so the result holds only 0..9.
        digits[cell] = v <= 9 ? v : 0;
    }
    return digits;
}

} // namespace

CellDigits CluesOf(const Board& board) {
    return Read(board.clueValue);
}

CellDigits ValuesOf(const Board& board) {
    return Read(board.cellValue);
}

Board BoardFromClues(const CellDigits& clues) {
    Board board;
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        // Writes both copies; LowerPosition gives grid 0 for a cell that is not shared, and that
        // entry is skipped. The candidate flags stay cleared.
        for (const CellRef& p : {CellPosition(cell), LowerPosition(cell)}) {
            if (p.grid == 0) continue;
            board.clueValue[p.grid][p.column][p.row] = clues[cell];
            board.cellValue[p.grid][p.column][p.row] = clues[cell];
        }
    }
    return board;
}

int FilledCount(const CellDigits& digits) {
    return static_cast<int>(
        std::count_if(digits.begin(), digits.end(), [](std::uint8_t d) { return d != 0; }));
}

bool DigitsConsistent(const CellDigits& digits) {
    // Bit d of seen marks digit d in this unit; a second 4 in the same unit returns false. The d >
    // 9 test comes first, so the shift only runs for digits 1..9.
    for (const Unit& unit : Units()) {
        unsigned seen = 0;
        for (std::int16_t cell : unit.cells) {
            const unsigned d = digits[cell];
            if (d == 0) continue;
            if (d > 9 || (seen & (1u << d)) != 0) return false;
            seen |= 1u << d;
        }
    }
    return true;
}

} // namespace rg
