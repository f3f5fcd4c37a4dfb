// libFuzzer target: any bytes as a board file, any slot; the loaded board must keep every
// invariant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "BoardFile.h"
#include "BoardFixtures.h"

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
    if (!rg::fixtures::KeepsInvariants(board)) std::abort();
    return 0;
}
