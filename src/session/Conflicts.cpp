// Repeats found by digit bit masks per unit: a digit seen a second time marks the unit's repeat.
#include "Conflicts.h"

#include <array>
#include <cstdint>

namespace rg {

CellSet ConflictCells(const Board& board) {
    CellSet conflicts;
    for (int g = 1; g <= kGrids; ++g) {
        // seen: digits met so far in the unit; repeated: digits met twice.
        // Units: columns 0..8, rows 9..17, boxes 18..26 (by stack, then band).
        std::uint16_t seen[27] = {}, repeated[27] = {};
        const auto unitsOf = [](int c, int r) {
            return std::array<int, 3>{c - 1, 8 + r, 18 + (c - 1) / 3 * 3 + (r - 1) / 3};
        };
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int value = board.cellValue[g][c][r];
                if (value < 1 || value > 9) continue;
                const auto bit = static_cast<std::uint16_t>(1u << value);
                for (const int u : unitsOf(c, r)) {
                    repeated[u] |= seen[u] & bit;
                    seen[u] |= bit;
                }
            }
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int value = board.cellValue[g][c][r];
                if (value < 1 || value > 9) continue;
                const auto bit = static_cast<std::uint16_t>(1u << value);
                bool inRepeat = false;
                for (const int u : unitsOf(c, r)) inRepeat = inRepeat || (repeated[u] & bit) != 0;
                if (!inRepeat) continue;
                conflicts.Add(g, c, r);
                const CellRef other = OtherCopy(g, c, r);
                if (other.grid != 0) conflicts.Add(other.grid, other.column, other.row);
            }
    }
    return conflicts;
}

} // namespace rg
