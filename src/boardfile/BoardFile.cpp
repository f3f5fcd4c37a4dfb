// Reading a slot of a board file into the board and writing one back by atomic replacement.
#include "BoardFile.h"

#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rg {
namespace {

namespace fs = std::filesystem;

using FileBytes = std::vector<std::uint8_t>;

constexpr int kSlotBlockSize = 1000; // one value or clue block
constexpr int kSlotStride = 2000;    // value block + clue block
constexpr int kCandidateBlockSize = 10000;

void CheckSlot(int slot) {
    if (slot < 0 || slot >= kBoardSlots)
        throw std::out_of_range("board file slot must be 0..3, got " + std::to_string(slot));
}

std::error_code LastError() {
    return {errno, std::system_category()};
}

// The byte offset inside a block of the cell (g, c, r): the first index
// varies fastest on disk, whereas the C++ array has the last index fastest.
constexpr int CellOffset(int grid, int column, int row) {
    return grid + 10 * column + 100 * row;
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }

  private:
    int fd_;
};

enum class ReadStatus { Ok, Missing, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::error_code error;
    // The first bytes of the file, at most one more than a board file holds,
    // so that a longer file is told apart from one of exactly the right length.
    FileBytes bytes;
    mode_t mode = 0; // permission bits of the file that was read
};

// Reads the beginning of a regular file. A path that does not exist (or
// runs through something that is not a folder) is Missing; a folder, a
// device or a pipe in place of the file is Failed, as is any read error.
FileRead ReadBoardFile(const fs::path& file) {
    FileRead result;
    // O_NONBLOCK keeps the open of a named pipe from waiting for a writer;
    // it has no effect on a regular file.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        result.error = LastError();
        result.status =
            (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        result.error = LastError();
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = std::make_error_code(S_ISDIR(info.st_mode) ? std::errc::is_a_directory
                                                                  : std::errc::invalid_argument);
        return result;
    }
    result.mode = info.st_mode & 07777;
    result.bytes.resize(kBoardFileSize + 1);
    std::size_t filled = 0;
    while (filled < result.bytes.size()) {
        const ssize_t got =
            ::read(fd.Get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = LastError();
            result.bytes.clear();
            return result;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    result.bytes.resize(filled);
    result.status = ReadStatus::Ok;
    return result;
}

// The byte at offset, or 0 when the file ends before it.
std::uint8_t ByteOrZero(const FileBytes& bytes, int offset) {
    return static_cast<std::size_t>(offset) < bytes.size() ? bytes[static_cast<std::size_t>(offset)]
                                                           : std::uint8_t{0};
}

// Reads a value or clue block; every index position 0..9 is taken as it
// stands, except that a byte above 9 is no digit and reads as 0.
void ReadCellBlock(const FileBytes& bytes, int offset, std::uint8_t (&cells)[10][10][10]) {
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
            for (int r = 0; r <= 9; ++r) bytes[offset + CellOffset(g, c, r)] = cells[g][c][r];
}

void WriteFiller(FileBytes& bytes, RandomSource& random) {
    for (int i = 0; i < kFillerSize; ++i)
        bytes[kFillerOffset + i] = static_cast<std::uint8_t>(random.Random(9) + 1);
}

// A board file with every slot empty and a filler of its own.
FileBytes FreshLayout(RandomSource& random) {
    FileBytes bytes(kBoardFileSize, 0);
    WriteFiller(bytes, random);
    return bytes;
}

// A slot's value, clue and candidate blocks.
void WriteSlot(FileBytes& bytes, const Board& board, int slot) {
    WriteCellBlock(bytes, kSlotStride * slot, board.cellValue);
    WriteCellBlock(bytes, kSlotStride * slot + kSlotBlockSize, board.clueValue);
    // Positions with an index 0 are not part of the board and stay 0x00.
    const int base = kCandidateOffset + kCandidateBlockSize * slot;
    std::fill_n(bytes.begin() + base, kCandidateBlockSize, std::uint8_t{0x00});
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (int d = 1; d <= 9; ++d)
                    if (board.candidateFlag[g][c][r][d])
                        bytes[base + CellOffset(g, c, r) + 1000 * d] = 0xFF;
}

// The new content of the file: the old bytes (or a fresh layout) with the
// slot's value and clue blocks, the filler and the slot's candidate block
// replaced, exactly as an in-place rewrite of those blocks would leave it.
FileBytes ComposeBoardFile(FileBytes old, const Board& board, int slot, RandomSource& random) {
    FileBytes bytes = old.size() == static_cast<std::size_t>(kBoardFileSize) ? std::move(old)
                                                                             : FreshLayout(random);
    WriteFiller(bytes, random);
    WriteSlot(bytes, board, slot);
    return bytes;
}

// Replaces the file with the bytes, keeping the mode of a file that was read.
SaveResult Replace(const fs::path& target, const FileBytes& bytes, const FileRead& read) {
    const ReplaceResult replaced = ReplaceFileAtomically(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        read.status == ReadStatus::Ok ? std::optional<unsigned>(read.mode) : std::nullopt);
    return SaveResult{replaced.ok, replaced.error, replaced.step};
}

} // namespace

LoadOutcome LoadBoardSlot(Board& board, GameState& state, const fs::path& file, int slot) {
    CheckSlot(slot);
    state.timedGame = false;

    const FileRead read = ReadBoardFile(file);
    if (read.status == ReadStatus::Missing) return LoadOutcome::Missing;
    if (read.status == ReadStatus::Failed) return LoadOutcome::Unreadable;
    return LoadBoardSlotFromBytes(board, state, read.bytes, slot);
}

LoadOutcome LoadBoardSlotFromBytes(Board& board, GameState& state,
                                   std::span<const std::uint8_t> bytes, int slot) {
    CheckSlot(slot);
    state.timedGame = false;
    // Only the first 48,730 bytes matter: enough to tell a file of exactly
    // the board file's length from a longer one.
    const FileBytes read(bytes.begin(),
                         bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                             bytes.size(), kBoardFileSize + 1)));

    ReadCellBlock(read, kSlotStride * slot, board.cellValue);
    ReadCellBlock(read, kSlotStride * slot + kSlotBlockSize, board.clueValue);

    // Only a file of exactly the documented length is known to hold candidate
    // blocks; with any other length the marks are left as they are.
    const bool withCandidates = read.size() == static_cast<std::size_t>(kBoardFileSize);
    if (withCandidates) {
        state.showCandidates = false;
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
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (board.clueValue[g][c][r] != 0)
                    board.cellValue[g][c][r] = board.clueValue[g][c][r];
    SyncSharedBoxes(board);

    return withCandidates ? LoadOutcome::LoadedWithCandidates : LoadOutcome::Loaded;
}

SaveResult SaveBoardSlot(const Board& board, const fs::path& file, int slot, RandomSource& random) {
    CheckSlot(slot);
    const fs::path target = ResolveLinkTarget(file);

    FileRead read = ReadBoardFile(target);
    if (read.status == ReadStatus::Failed) return SaveResult{false, read.error, "read"};
    FileBytes old = std::move(read.bytes);
    return Replace(target, ComposeBoardFile(std::move(old), board, slot, random), read);
}

SaveResult SaveBoardFile(const std::array<Board, kBoardSlots>& boards, const fs::path& file,
                         RandomSource& random) {
    const fs::path target = ResolveLinkTarget(file);
    const FileRead read = ReadBoardFile(target);
    if (read.status == ReadStatus::Failed) return SaveResult{false, read.error, "read"};
    FileBytes bytes(kBoardFileSize, 0);
    WriteFiller(bytes, random);
    for (int slot = 0; slot < kBoardSlots; ++slot) WriteSlot(bytes, boards[slot], slot);
    return Replace(target, bytes, read);
}

} // namespace rg
