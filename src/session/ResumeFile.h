// The resume file "spielstand.rgs": the options and the game in progress, kept across quitting and
// crashes, in a versioned, self-checking format of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "AtomicFile.h"
#include "Board.h"

namespace rg {

inline constexpr const char* resumeFileName = "spielstand.rgs";

// The choices of the Optionen menu and the difficulty; kept whether or not a
// game is in progress. The initial values are those of a first start.
struct ResumeOptions {
    int difficulty = 0;             // 0 Leicht .. 3 Extrem
    bool showDigits = true;         // digits, else letters
    bool keepSymmetry = true;       // the shuffle keeps the half-turn symmetry
    bool sameDigitHighlight = true; // cells holding the cursor cell's value are tinted
    friend bool operator==(const ResumeOptions&, const ResumeOptions&) = default;
};

// Where the last game stands. Only a game in progress is restored.
enum class GameStage : std::uint8_t {
    None = 0,       // no game was started
    InProgress = 1, // in the play or own-board loop
    Finished = 2,   // solved (a timed game went to the hall of fame)
    Aborted = 3,    // ended with Abbruch or Escape
};

// The game itself: the whole board and the flags a restore needs.
struct SavedGame {
    Board board;                 // values, clues and candidate marks (digits 1..9)
    bool showCandidates = false; // candidate marks are computed and drawn
    bool timedGame = false;      // the clock still runs (false: never timed, or ended)
    bool ownBoardMode = false;   // the game was in the own-board loop
    double elapsedSeconds = 0.0; // time the timed game has run so far
};

struct ResumeState {
    ResumeOptions options;
    GameStage stage = GameStage::None;
    SavedGame game;
};

// Layout, all numbers little-endian:
//   0   8 bytes  magic "RGSPIEL" followed by 0x1A
//   8   2 bytes  version (1)
//  10   4 bytes  length of the body (kResumeBodySize)
//  14   4 bytes  CRC-32 (as in zip and PNG) of bytes 8..13 and the body
//  18   body:    difficulty, option bits (1 digits, 2 symmetry, 4 highlight), stage,
//                game bits (1 candidates shown, 2 timed, 4 own-board loop),
//                elapsed milliseconds (8 bytes), the 729 values, the 729 clues,
//                the 729 candidate masks (2 bytes, bit d for digit d); cells
//                in the order grid, column, row, each 1..9.
// A file that differs in any way (another magic or version, another length,
// a wrong checksum, a number out of its range, an unknown bit) is not ours or
// is damaged and is ignored as a whole.
inline constexpr std::size_t kResumeHeaderSize = 18;
inline constexpr std::size_t kResumeBodySize = 4 + 8 + kCellsStored * 4;
inline constexpr std::size_t kResumeFileSize = kResumeHeaderSize + kResumeBodySize;
inline constexpr std::uint16_t kResumeVersion = 1;
// The longest elapsed time stored (about 34 years); more is clamped on writing.
inline constexpr std::uint64_t kMaxElapsedMilliseconds = std::uint64_t{1} << 40;

enum class ResumeLoad {
    Restored,    // options and a game in progress
    OptionsOnly, // options read; no game to restore (none, finished or aborted)
    Missing,     // no file: first start, defaults
    Damaged,     // foreign, damaged or of another version: ignored, defaults
    Unreadable,  // the file exists but cannot be read: defaults
};

// The checksum a file of kResumeFileSize bytes must hold at byte 14: over
// version and length (bytes 8..13) and the body.
std::uint32_t ResumeChecksum(std::span<const std::uint8_t> file);

// The file's bytes for the state. The elapsed time is stored in whole
// milliseconds, a negative or undefined one as 0, a longer one clamped.
std::string EncodeResumeFile(const ResumeState& state);

// Reads the bytes of a resume file into state. With Restored the board keeps
// the board invariants (values 0..9, every clue cell holding its clue, shared
// copies equal: the upper copy wins, as in a board file). With OptionsOnly
// the options and the stage are read and the game is empty. With Damaged
// state is the default of a first start. Never throws on any bytes.
ResumeLoad DecodeResumeFile(std::span<const std::uint8_t> bytes, ResumeState& state);

// The same from the file; read, when given, receives the outcome of the read.
ResumeLoad LoadResumeFile(const std::filesystem::path& file, ResumeState& state,
                          FileResult* read = nullptr);

// Replaces the file as a whole under its lock (UpdateFile). After a move use
// Durability::Deferred: it does not wait for the disk, so it costs a fraction
// of a redraw; on quitting use Synced. A failure leaves the old file as it was.
FileResult SaveResumeFile(const ResumeState& state, const std::filesystem::path& file,
                          Durability durability);

} // namespace rg
