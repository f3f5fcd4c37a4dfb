// Rounds of simultaneous singles: how deep the single-position reasoning of a puzzle goes.
#include "SinglesDepth.h"

#include <bit>
#include <vector>

namespace rg {

std::optional<int> SinglesDepth(const CellDigits& givens, Singles kinds) {
    if (!DigitsConsistent(givens)) return std::nullopt;
    CellDigits value = givens;
    // Bit d stands for digit d here, with bit 0 unused. The solver's masks use bit d - 1 instead,
    // and this layout lets countr_zero give the digit directly.
    std::array<std::uint16_t, kUnits> used{};
    for (int u = 0; u < kUnits; ++u)
        for (std::int16_t cell : Units()[u].cells)
            if (value[cell] != 0) used[u] |= static_cast<std::uint16_t>(1u << value[cell]);
    int empty = kCellsDistinct - FilledCount(value);
    int rounds = 0;
    std::array<std::uint16_t, kCellsDistinct> fits{};
    std::vector<std::pair<int, int>> found;
    while (empty > 0) {
        found.clear();
        for (int cell = 0; cell < kCellsDistinct; ++cell) {
            if (value[cell] != 0) {
                fits[cell] = 0;
                continue;
            }
            std::uint16_t taken = 0;
            for (std::int16_t u : UnitsOf(cell)) taken |= used[u];
            // 0x3FE keeps bits 1 to 9: the digits that no unit of the cell holds yet.
            fits[cell] = static_cast<std::uint16_t>(~taken & 0x3FE);
            if (kinds == Singles::All && SingleDigit(fits[cell]))
                found.emplace_back(cell, std::countr_zero(fits[cell]));
        }
        for (const Unit& unit : Units()) {
            if (kinds == Singles::BoxHidden && unit.kind != UnitKind::Box) continue;
            // A digit seen in a second cell moves into twice, so once & ~twice leaves the digits
            // with exactly one place. With fits {1,2}, {2,3} and {2}, once is {1,2,3} and twice is
            // {2}, so 1 and 3 are singles.
            std::uint16_t once = 0, twice = 0;
            for (std::int16_t cell : unit.cells) {
                twice |= once & fits[cell];
                once |= fits[cell];
            }
            for (std::uint16_t single = once & ~twice; single != 0; single &= single - 1) {
                const int digit = std::countr_zero(single);
                for (std::int16_t cell : unit.cells)
                    if (fits[cell] & (1u << digit)) found.emplace_back(cell, digit);
            }
        }
        // Cells are still empty but no single exists, so singles alone cannot fill the board.
        if (found.empty()) return std::nullopt;
        for (const auto& [cell, digit] : found) {
            if (value[cell] != 0) continue; // found twice in this round
            // A cell can be found more than once in a round, and different digits can claim it;
            // the first entry wins. Checking the units again catches two cells of one unit that
            // this round gives the same digit.
            std::uint16_t taken = 0;
            for (std::int16_t u : UnitsOf(cell)) taken |= used[u];
            if (taken & (1u << digit)) return std::nullopt; // givens without solution
            value[cell] = static_cast<std::uint8_t>(digit);
            for (std::int16_t u : UnitsOf(cell)) used[u] |= static_cast<std::uint16_t>(1u << digit);
            --empty;
        }
        ++rounds;
    }
    return rounds;
}

} // namespace rg
