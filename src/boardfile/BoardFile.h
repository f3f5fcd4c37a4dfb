// The 48,729-byte board file with four slots: reading a slot into the board and writing one back.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

#include "Board.h"
#include "GameState.h"
#include "RandomSource.h"

namespace rg {

// On disk the first index varies fastest: in slot s, the value of cell
// (g, c, r) is byte 2000 * s + g + 10 * c + 100 * r, its clue 1000 bytes
// further; candidate (g, c, r, d) is byte 8729 + 10000 * s + g + 10 * c +
// 100 * r + 1000 * d (0xFF set, 0x00 clear); bytes 8000..8728 are filler.
inline constexpr int kBoardFileSize = 48729;
inline constexpr int kBoardSlots = 4;
inline constexpr int kFillerOffset = 8000;
inline constexpr int kFillerSize = 729;
inline constexpr int kCandidateOffset = 8729;

enum class LoadOutcome {
    Loaded,               // values and clues read; the file is not 48,729 bytes, so the
                          // candidate marks (and showCandidates) are left as they were
    LoadedWithCandidates, // values, clues and the candidate block read (a 48,729-byte file)
    Missing,              // no such file: the board is unchanged
    Unreadable,           // the file exists but cannot be read: the board is unchanged
};

// Reads slot 0..3 of the file into the board. timedGame is cleared on every
// attempt; showCandidates is cleared when the candidate block is read.
// Whatever the bytes, the board keeps its invariants: a byte above 9 reads as
// 0, bytes missing from a short file read as 0, every clue cell holds its
// clue, and the lower copies are brought in step with the upper ones.
// A slot outside 0..3 is a caller error and throws std::out_of_range.
LoadOutcome LoadBoardSlot(Board& board, GameState& state, const std::filesystem::path& file,
                          int slot);

// The same from the bytes of a board file already read (any length).
LoadOutcome LoadBoardSlotFromBytes(Board& board, GameState& state,
                                   std::span<const std::uint8_t> bytes, int slot);

struct SaveResult {
    bool ok = true;
    std::error_code error; // why the save failed
    std::string step;      // what was being done: "read" (the old file), "write" (the
                           // temporary file), "replace" (renaming it over the old file)
};

// Writes the board into slot 0..3 of the file and rewrites the filler with
// fresh random bytes 1..9. A file of any length other than 48,729 bytes is
// laid out afresh first (all slots emptied). The file is replaced atomically:
// the new content is written to a temporary file in the same folder and
// renamed over the old one, so a failed save leaves the old file intact.
// A longer file is thereby cut to 48,729 bytes. A link to an existing file is
// followed: the file it points to is replaced and the link kept. A slot
// outside 0..3 is a caller error and throws std::out_of_range.
SaveResult SaveBoardSlot(const Board& board, const std::filesystem::path& file, int slot,
                         RandomSource& random);

// Writes a whole file at once: the four boards into slots 0..3 and a filler
// of fresh random bytes 1..9 (the first 729 draws), replacing the file
// atomically as SaveBoardSlot does, so it holds either its old content or
// all four new boards. Whatever the file held before is not kept.
SaveResult SaveBoardFile(const std::array<Board, kBoardSlots>& boards,
                         const std::filesystem::path& file, RandomSource& random);

} // namespace rg
