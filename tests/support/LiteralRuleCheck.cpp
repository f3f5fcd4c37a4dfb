// Literal unit-by-unit rule check used as the reference in tests and benchmarks.
#include "LiteralRuleCheck.h"

#include <algorithm>

namespace rg::literal {
namespace {

// A literal reference form of the board rule check. Each column, row and 3x3 box of every grid is
// counted into board.digitCount, which serves as scratch space. Empty cells count into slot 0,
// which AnyDigitTwice never reads, so blanks never conflict. CheckNoDeadCell tries every digit in
// each empty stored cell through CheckBoard and writes 0 back afterwards.
bool AnyDigitTwice(const Board& board) {
    for (int d = 1; d <= 9; ++d)
        if (board.digitCount[d] > 1) return true;
    return false;
}

} // namespace

bool CheckBoard(Board& board) {
    for (int g = 1; g <= 9; ++g) {
        for (int c = 1; c <= 9; ++c) {
            // The counts must be cleared before each unit, or digits from earlier units would add
            // up into false duplicates.
            std::fill_n(board.digitCount, 10, std::uint8_t{0});
            for (int r = 1; r <= 9; ++r) ++board.digitCount[board.cellValue[g][c][r]];
            if (AnyDigitTwice(board)) return false;
        }
    }
    for (int g = 1; g <= 9; ++g) {
        for (int r = 1; r <= 9; ++r) {
            std::fill_n(board.digitCount, 10, std::uint8_t{0});
            for (int c = 1; c <= 9; ++c) ++board.digitCount[board.cellValue[g][c][r]];
            if (AnyDigitTwice(board)) return false;
        }
    }
    // Box corners are columns and rows 1, 4 and 7.
    for (int g = 1; g <= 9; ++g)
        for (int fc = 1; fc <= 7; fc += 3)
            for (int fr = 1; fr <= 7; fr += 3)
                if (!CheckGridBox(board, g, fc, fr)) return false;
    return true;
}

bool CheckGridBox(Board& board, int grid, int firstColumn, int firstRow) {
    std::fill_n(board.digitCount, 10, std::uint8_t{0});
    for (int c = firstColumn; c <= firstColumn + 2; ++c)
        for (int r = firstRow; r <= firstRow + 2; ++r)
            ++board.digitCount[board.cellValue[grid][c][r]];
    return !AnyDigitTwice(board);
}

bool CheckNoDeadCell(Board& board) {
    for (int g = 1; g <= 9; ++g) {
        for (int c = 1; c <= 9; ++c) {
            for (int r = 1; r <= 9; ++r) {
                if (board.cellValue[g][c][r] != 0) continue;
                bool passed = false;
                for (int d = 1; d <= 9 && !passed; ++d) {
                    // Only this stored copy is written, not its shared partner, so the trial
                    // checks a board whose copies may differ.
                    board.cellValue[g][c][r] = static_cast<std::uint8_t>(d);
                    passed = CheckBoard(board);
                }
                // Written back whether or not a digit passed, so the board leaves the call as it
                // came in. The call returns false at the first empty cell that no digit can fill.
                board.cellValue[g][c][r] = 0;
                if (!passed) return false;
            }
        }
    }
    return true;
}

} // namespace rg::literal
