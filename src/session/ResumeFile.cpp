// The resume file's encoding and checks, and its save and load through the shared file code.
#include "ResumeFile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rg {
namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'R', 'G', 'S', 'P', 'I', 'E', 'L', 0x1A};

// ReadBody rejects any option or game byte that has a bit outside these three. A new flag must
// therefore be added to both the encoder and the reader.
constexpr std::uint8_t kOptionDigits = 1, kOptionSymmetry = 2, kOptionHighlight = 4;
constexpr std::uint8_t kGameCandidates = 1, kGameTimed = 2, kGameOwnBoard = 4;
// ReadBody treats any set bit outside this mask, including bit 0, as damage.
constexpr std::uint16_t kMarkBits = 0x3FE; // bits 1..9

// Offsets in the body.
constexpr std::size_t kDifficultyAt = 0, kOptionsAt = 1, kStageAt = 2, kGameBitsAt = 3;
// The elapsed milliseconds take the 8 bytes at body offsets 4..11, so the values begin at 12. The
// values, clues and 2-byte masks then follow each other.
constexpr std::size_t kElapsedAt = 4, kValuesAt = 12;
constexpr std::size_t kCluesAt = kValuesAt + kCellsStored;
constexpr std::size_t kMarksAt = kCluesAt + kCellsStored;
// With 729 cells, kMarksAt is 12 + 729 + 729 = 1470, and 1470 + 1458 = 2928 = 4 + 8 + 729 * 4.
static_assert(kMarksAt + 2 * kCellsStored == kResumeBodySize);

// CRC-32 with the reflected polynomial 0xEDB88320, one table lookup per byte.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // Each entry is the CRC of the single byte n: eight shifts, with the polynomial xored in
        // whenever the bit shifted out is 1. The table is built at compile time.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> crcTable = MakeCrcTable();

// The highest byte (at + width - 1) is shifted in first, so the byte at at ends up lowest. For
// example, 0x01 0x00 with width 2 gives 1. The caller keeps at + width within the span.
std::uint64_t ReadLittle(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// Writes the low width bytes of value, lowest first, and drops higher bits. bytes must already be
// long enough, since nothing is appended.
void WriteLittle(std::string& bytes, std::size_t at, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Calls action(index, grid, column, row) for the 729 stored cells in file order.
template <typename Action> void ForEachStoredCell(Action action) {
    // index runs from 0 to 728 in the same order when encoding and decoding, so position i in each
    // of the three arrays names the same cell.
    std::size_t index = 0;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) action(index++, g, c, r);
}

std::uint64_t ElapsedMilliseconds(double seconds) {
    // A NaN fails every comparison, so it lands here together with zero and negative times.
    if (!(seconds > 0.0)) return 0; // negative or NaN
    const double milliseconds = std::round(seconds * 1000.0);
    // The clamp is done in double before the cast, so a huge or infinite time never converts out
    // of range. For example, 1.5 s rounds to 1500.
    if (milliseconds >= static_cast<double>(kMaxElapsedMilliseconds))
        return kMaxElapsedMilliseconds;
    return static_cast<std::uint64_t>(milliseconds);
}

std::uint8_t Digit(std::uint8_t value) {
    // Values above 9 are written as 0, so a written file always passes ReadBody's range check.
    return value <= 9 ? value : 0;
}

// Reads the body into state; false when any number lies outside its range.
bool ReadBody(std::span<const std::uint8_t> body, ResumeState& state) {
    const std::uint8_t difficulty = body[kDifficultyAt], options = body[kOptionsAt];
    const std::uint8_t stage = body[kStageAt], gameBits = body[kGameBitsAt];
    const std::uint64_t elapsed = ReadLittle(body, kElapsedAt, 8);
    // These checks run before anything is assigned. Stage values above Aborted and difficulties
    // above 3 are refused.
    if (difficulty > 3 || (options & ~(kOptionDigits | kOptionSymmetry | kOptionHighlight)) ||
        stage > static_cast<std::uint8_t>(GameStage::Aborted) ||
        (gameBits & ~(kGameCandidates | kGameTimed | kGameOwnBoard)) ||
        elapsed > kMaxElapsedMilliseconds)
        return false;

    state.options.difficulty = difficulty;
    state.options.showDigits = (options & kOptionDigits) != 0;
    state.options.keepSymmetry = (options & kOptionSymmetry) != 0;
    state.options.sameDigitHighlight = (options & kOptionHighlight) != 0;
    state.stage = static_cast<GameStage>(stage);
    SavedGame& game = state.game;
    game.showCandidates = (gameBits & kGameCandidates) != 0;
    game.timedGame = (gameBits & kGameTimed) != 0;
    game.ownBoardMode = (gameBits & kGameOwnBoard) != 0;
    game.elapsedSeconds = static_cast<double>(elapsed) / 1000.0;

    // The cell loop has no early exit: it fills every cell and only records whether anything was
    // out of range.
    bool inRange = true;
    ForEachStoredCell([&](std::size_t i, int g, int c, int r) {
        const std::uint8_t value = body[kValuesAt + i], clue = body[kCluesAt + i];
        const auto marks = static_cast<std::uint16_t>(ReadLittle(body, kMarksAt + 2 * i, 2));
        if (value > 9 || clue > 9 || (marks & ~kMarkBits)) inRange = false;
        game.board.cellValue[g][c][r] = value;
        game.board.clueValue[g][c][r] = clue;
        // Bit d of the mask sets digit d. For example, mask 0x0006 marks digits 1 and 2.
        for (int d = 1; d <= 9; ++d) game.board.candidateFlag[g][c][r][d] = (marks >> d & 1) != 0;
    });
    return inRange;
}

} // namespace

std::uint32_t ResumeChecksum(std::span<const std::uint8_t> file) {
    // A span shorter than the header gives 0 without reading it.
    if (file.size() < kResumeHeaderSize) return 0;
    std::uint32_t c = 0xFFFFFFFFu;
    const auto add = [&c](std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t b : bytes) c = crcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    };
    // The magic (bytes 0..7) and the stored checksum (bytes 14..17) are left out. Because the
    // checksum's own field is excluded, it can be computed over a buffer that already holds it.
    add(file.subspan(8, 6));
    add(file.subspan(kResumeHeaderSize));
    return c ^ 0xFFFFFFFFu;
}

std::string EncodeResumeFile(const ResumeState& state) {
    // Every byte not written below stays zero.
    std::string bytes(kResumeFileSize, '\0');
    std::copy(kMagic.begin(), kMagic.end(), bytes.begin());
    WriteLittle(bytes, 8, kResumeVersion, 2);
    WriteLittle(bytes, 10, kResumeBodySize, 4);

    const std::size_t body = kResumeHeaderSize;
    const ResumeOptions& options = state.options;
    const SavedGame& game = state.game;
    // The difficulty is clamped to 0..3 so that reading it back never fails the range check.
    bytes[body + kDifficultyAt] = static_cast<char>(std::clamp(options.difficulty, 0, 3));
    bytes[body + kOptionsAt] = static_cast<char>(
        (options.showDigits ? kOptionDigits : 0) | (options.keepSymmetry ? kOptionSymmetry : 0) |
        (options.sameDigitHighlight ? kOptionHighlight : 0));
    bytes[body + kStageAt] = static_cast<char>(state.stage);
    bytes[body + kGameBitsAt] = static_cast<char>((game.showCandidates ? kGameCandidates : 0) |
                                                  (game.timedGame ? kGameTimed : 0) |
                                                  (game.ownBoardMode ? kGameOwnBoard : 0));
    WriteLittle(bytes, body + kElapsedAt, ElapsedMilliseconds(game.elapsedSeconds), 8);
    ForEachStoredCell([&](std::size_t i, int g, int c, int r) {
        bytes[body + kValuesAt + i] = static_cast<char>(Digit(game.board.cellValue[g][c][r]));
        bytes[body + kCluesAt + i] = static_cast<char>(Digit(game.board.clueValue[g][c][r]));
        std::uint16_t marks = 0;
        for (int d = 1; d <= 9; ++d)
            if (game.board.candidateFlag[g][c][r][d]) marks |= static_cast<std::uint16_t>(1u << d);
        WriteLittle(bytes, body + kMarksAt + 2 * i, marks, 2);
    });

    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // The checksum is written last, after every covered byte is final.
    WriteLittle(bytes, 14, ResumeChecksum(std::span(data, bytes.size())), 4);
    return bytes;
}

ResumeLoad DecodeResumeFile(std::span<const std::uint8_t> bytes, ResumeState& state) {
    // state is reset first, so every Damaged return leaves the defaults of a first start.
    state = ResumeState{};
    // The size test comes first, and the || short-circuits, so the fixed offsets read below always
    // lie inside bytes.
    if (bytes.size() != kResumeFileSize ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()) ||
        ReadLittle(bytes, 8, 2) != kResumeVersion || ReadLittle(bytes, 10, 4) != kResumeBodySize ||
        ReadLittle(bytes, 14, 4) != ResumeChecksum(bytes))
        return ResumeLoad::Damaged;
    // The body is read into a separate state, so a rejected body never reaches the caller's state.
    ResumeState read;
    if (!ReadBody(bytes.subspan(kResumeHeaderSize), read)) return ResumeLoad::Damaged;
    // Only a game in progress carries its board over; for other stages state.game keeps its
    // default.
    if (read.stage != GameStage::InProgress) {
        state.options = read.options;
        state.stage = read.stage;
        return ResumeLoad::OptionsOnly;
    }
    // A clue cell shows its clue and both copies of a shared cell agree (the
    // upper copy wins), as after reading a board file.
    EnforceBoardInvariants(read.game.board);
    state = read;
    return ResumeLoad::Restored;
}

ResumeLoad LoadResumeFile(const std::filesystem::path& file, ResumeState& state, FileResult* read) {
    state = ResumeState{};
    FileContent content;
    const FileResult result = ReadFileBounded(file, kResumeFileSize + 1, content);
    // read receives the outcome on every path, before any return.
    if (read) *read = result;
    // Missing is tested before ok, so an absent file is told apart from one that exists but cannot
    // be read.
    if (result.Missing()) return ResumeLoad::Missing;
    if (!result.ok) return ResumeLoad::Unreadable;
    return DecodeResumeFile(std::span(reinterpret_cast<const std::uint8_t*>(content.bytes.data()),
                                      content.bytes.size()),
                            state);
}

FileResult SaveResumeFile(const ResumeState& state, const std::filesystem::path& file,
                          Durability durability) {
    // The bytes are encoded before the update starts, so the callback only copies them.
    const std::string bytes = EncodeResumeFile(state);
    // The old content does not matter: nothing of it is kept.
    return UpdateFile(
        file, 0,
        [&bytes](const FileContent*, std::string& out) -> std::error_code {
            // The empty error_code returned below reports success to UpdateFile.
            out = bytes;
            return {};
        },
        kLockWaitLimit, durability);
}

} // namespace rg
