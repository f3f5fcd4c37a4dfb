// Text rendering of the board for the puzzle tool.
#include "BoardText.h"

#include <array>

#include "RuleCheck.h"

namespace rg {

namespace {
constexpr int kSide = 33; // the diamond is 33 cells wide and high
}

std::string DiamondText(const Board& board) {
    std::array<std::array<char, kSide>, kSide> cells{};
    for (auto& line : cells) line.fill(' ');
    // Grids are walked from 9 down to 1, so the upper copy of a shared cell
    // (in the smaller grid) is written last and wins.
    for (int g = 9; g >= 1; --g) {
        const int x0 = (gridOriginX[g] - gridOriginX[4]) / kCellWidth;
        const int y0 = (gridOriginY[g] - gridOriginY[1]) / kCellHeight;
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int value = board.cellValue[g][c][r];
                char symbol = '.';
                if (board.clueValue[g][c][r] != 0)
                    symbol = static_cast<char>('0' + board.clueValue[g][c][r]);
                else if (value >= 1 && value <= 9)
                    symbol = static_cast<char>('a' + value - 1);
                cells[y0 + r - 1][x0 + c - 1] = symbol;
            }
    }
    std::string text;
    for (const auto& line : cells) {
        std::string row;
        for (int x = 0; x < kSide; ++x) {
            if (x > 0) row += ' ';
            row += line[x];
        }
        while (!row.empty() && row.back() == ' ') row.pop_back();
        text += row + '\n';
    }
    return text;
}

std::string SummaryText(const Board& board) {
    std::string text = CheckBoard(board) ? "rule: ok\n" : "rule: conflict\n";
    text += "clues: " + std::to_string(ClueCount(board)) + "\n";
    const std::array<int, 10> tally = DigitTally(board);
    text += "tally:";
    for (int d = 1; d <= 9; ++d) text += " " + std::to_string(tally[d]);
    return text + "\n";
}

} // namespace rg
