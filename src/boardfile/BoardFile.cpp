// Reading a slot of a board file into the board and writing slots back by a locked replace.
#include "BoardFile.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "AtomicFile.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

// The bytes of a board file, as the file code reads and writes them.
using FileBytes = std::string;

constexpr int kSlotBlockSize = 1000; // one value or clue block
constexpr int kSlotStride = 2000;    // value block + clue block
constexpr int kCandidateBlockSize = 10000;

void CheckSlot(int slot) {
    if (slot < 0 || slot >= kBoardSlots)
        throw std::out_of_range("board file slot must be 0..3, got " + std::to_string(slot));
}

// The byte offset inside a block of the cell (g, c, r): the first index
// varies fastest on disk, whereas the C++ array has the last index fastest.
constexpr int CellOffset(int grid, int column, int row) {
    return grid + 10 * column + 100 * row;
}

// The byte at offset, or 0 when the file ends before it.
std::uint8_t ByteOrZero(std::string_view bytes, int offset) {
    return static_cast<std::size_t>(offset) < bytes.size()
               ? static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(offset)])
               : std::uint8_t{0};
}

// Reads a value or clue block; every index position 0..9 is taken as it
// stands, except that a byte above 9 is no digit and reads as 0.
void ReadCellBlock(std::string_view bytes, int offset, std::uint8_t (&cells)[10][10][10]) {
    for (int g = 0; g <= 9; ++g)
        for (int c = 0; c <= 9; ++c)
            for (int r = 0; r <= 9; ++r) {
                const std::uint8_t byte = ByteOrZero(bytes, offset + CellOffset(g, c, r));
                cells[g][c][r] = byte <= 9 ? byte : std::uint8_t{0};
            }
}

void WriteCellBlock(FileBytes& bytes, int offset, const std::uint8_t (&cells)[10][10][10]) {
    for (int g = 0; g <= 9; ++g)
        for (int c = 0; c <= 9; ++c)
            for (int r = 0; r <= 9; ++r)
                bytes[offset + CellOffset(g, c, r)] = static_cast<char>(cells[g][c][r]);
}

void WriteFiller(FileBytes& bytes, RandomSource& random) {
    for (int i = 0; i < kFillerSize; ++i)
        bytes[kFillerOffset + i] = static_cast<char>(random.Random(9) + 1);
}

// A board file with every slot empty and a filler of its own.
FileBytes FreshLayout(RandomSource& random) {
    FileBytes bytes(kBoardFileSize, '\0');
    WriteFiller(bytes, random);
    return bytes;
}

void WriteSlot(FileBytes& bytes, const Board& board, int slot) {
    WriteCellBlock(bytes, kSlotStride * slot, board.cellValue);
    WriteCellBlock(bytes, kSlotStride * slot + kSlotBlockSize, board.clueValue);
    // Positions with an index 0 are not part of the board and stay 0x00.
    const int base = kCandidateOffset + kCandidateBlockSize * slot;
    std::fill_n(bytes.begin() + base, kCandidateBlockSize, '\0');
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (int d = 1; d <= 9; ++d)
                    if (board.candidateFlag[g][c][r][d])
                        bytes[base + CellOffset(g, c, r) + 1000 * d] = '\xFF';
}

// The new content of the file: the old bytes (or a fresh layout) with the
// slot's value and clue blocks, the filler and the slot's candidate block
// replaced, exactly as an in-place rewrite of those blocks would leave it.
FileBytes ComposeBoardFile(const FileContent* old, const Board& board, int slot,
                           RandomSource& random) {
    FileBytes bytes = old && old->bytes.size() == static_cast<std::size_t>(kBoardFileSize)
                          ? old->bytes
                          : FreshLayout(random);
    WriteSlot(bytes, board, slot);
    WriteFiller(bytes, random);
    return bytes;
}

} // namespace

LoadOutcome LoadBoardSlot(Board& board, const fs::path& file, int slot, FileResult* read) {
    CheckSlot(slot);

    // One byte more than a board file holds tells a longer file apart.
    FileContent content;
    const FileResult result = ReadFileBounded(file, kBoardFileSize + 1, content);
    if (read) *read = result;
    if (result.Missing()) return LoadOutcome::Missing;
    if (!result.ok) return LoadOutcome::Unreadable;
    return LoadBoardSlotFromBytes(
        board,
        std::span(reinterpret_cast<const std::uint8_t*>(content.bytes.data()),
                  content.bytes.size()),
        slot);
}

LoadOutcome LoadBoardSlotFromBytes(Board& board, std::span<const std::uint8_t> bytes, int slot) {
    CheckSlot(slot);
    // Only the first 48,730 bytes matter: enough to tell a file of exactly
    // the board file's length from a longer one.
    const std::string_view read(reinterpret_cast<const char*>(bytes.data()),
                                std::min<std::size_t>(bytes.size(), kBoardFileSize + 1));

    ReadCellBlock(read, kSlotStride * slot, board.cellValue);
    ReadCellBlock(read, kSlotStride * slot + kSlotBlockSize, board.clueValue);

    // Only a file of exactly the documented length is known to hold candidate
    // blocks; with any other length the marks are left as they are.
    const bool withCandidates = read.size() == static_cast<std::size_t>(kBoardFileSize);
    if (withCandidates) {
        std::fill_n(&board.candidateFlag[0][0][0][0], 10000, false);
        const int base = kCandidateOffset + kCandidateBlockSize * slot;
        for (int g = 1; g <= 9; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r)
                    for (int d = 1; d <= 9; ++d)
                        board.candidateFlag[g][c][r][d] =
                            read[base + CellOffset(g, c, r) + 1000 * d] != 0;
    }

    // Whatever the file held, a clue cell shows its clue and both copies of a
    // shared cell agree (the upper copy wins, as everywhere).
    EnforceBoardInvariants(board);

    return withCandidates ? LoadOutcome::LoadedWithCandidates : LoadOutcome::Loaded;
}

SaveResult SaveBoardSlot(const Board& board, const fs::path& file, int slot, RandomSource& random) {
    CheckSlot(slot);
    return UpdateFile(file, kBoardFileSize + 1,
                      [&](const FileContent* current, std::string& bytes) -> std::error_code {
                          bytes = ComposeBoardFile(current, board, slot, random);
                          return {};
                      });
}

SaveResult SaveBoardFile(const std::array<Board, kBoardSlots>& boards, const fs::path& file,
                         RandomSource& random) {
    return UpdateFile(file, kBoardFileSize + 1,
                      [&](const FileContent*, std::string& bytes) -> std::error_code {
                          bytes.assign(kBoardFileSize, '\0');
                          for (int slot = 0; slot < kBoardSlots; ++slot)
                              WriteSlot(bytes, boards[static_cast<std::size_t>(slot)], slot);
                          WriteFiller(bytes, random);
                          return {};
                      });
}

} // namespace rg
