// libFuzzer target: any bytes as the puzzle tool's import line; a line that reads becomes a sound
// board and writes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "CluesLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<rg::CellDigits> clues = rg::ParseCluesLine(line, error);
    if (!clues) {
        // A refused line must still carry an error message, and one without a line break.
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    const rg::Board board = rg::BoardFromClues(*clues);
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int value = board.cellValue[g][c][r], clue = board.clueValue[g][c][r];
                // No digit may exceed 9, and each cell's value must equal its clue, so a loaded
                // board starts with no player entries.
                if (value > 9 || clue > 9 || value != clue) std::abort();
                const rg::CellRef other = rg::OtherCopy(g, c, r);
                // A grid of 0 means the cell has no second copy; a cell that has one must hold the
                // same clue there.
                if (other.grid != 0 && board.clueValue[other.grid][other.column][other.row] != clue)
                    std::abort();
            }
    // The clues written back must match the input byte for byte, so only lines in the written form
    // may parse.
    if (rg::CluesLine(rg::CluesOf(board)) != line) std::abort();
    return 0;
}
