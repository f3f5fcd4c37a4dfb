// libFuzzer target: any bytes as a board file, any slot; the loaded board must keep every
// invariant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "BoardFile.h"

namespace {

// Values 0..9, every clue cell holding its clue, both copies of a shared cell equal.
bool KeepsInvariants(const rg::Board& board) {
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int value = board.cellValue[g][c][r], clue = board.clueValue[g][c][r];
                if (value > 9 || clue > 9) return false;
                if (clue != 0 && value != clue) return false;
                const rg::CellRef other = rg::OtherCopy(g, c, r);
                if (other.grid != 0 &&
                    (board.cellValue[other.grid][other.column][other.row] != value ||
                     board.clueValue[other.grid][other.column][other.row] != clue))
                    return false;
            }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the slot; the rest is the file.
    const int slot = data[0] % 4;
    const std::span<const std::uint8_t> file(data + 1, size - 1);
    rg::Board board;
    // Start from a board that breaks nothing but is far from empty, so a
    // load that leaves parts untouched is still checked.
    for (int g = 1; g <= 9; ++g) board.cellValue[g][5][5] = static_cast<std::uint8_t>(g);
    rg::LoadBoardSlotFromBytes(board, file, slot);
    if (!KeepsInvariants(board)) std::abort();
    return 0;
}
