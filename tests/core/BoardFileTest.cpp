// Tests of the board file: byte layout, slot round trips, damaged and short files, atomic saves.
#include "BoardFile.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "BoardFixtures.h"
#include "FileResultText.h"
#include "Unprivileged.h"

namespace rg {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kValueBlock = 0;   // offset of the value block within a slot
constexpr int kClueBlock = 1000; // offset of the clue block within a slot

// Puts the grid index in the units, the column in the tens and the row in the hundreds, so indices
// 0..9 map one to one onto 0..999; grid 4, column 2, row 5 gives 4 + 20 + 500 = 524.
int CellOffset(int g, int c, int r) {
    return g + 10 * c + 100 * r;
}
// Slots follow each other every 2000 bytes, value block first; slot 3, grid 4, column 2, row 5
// lands at 6000 + 524 = 6524.
int ValueOffset(int slot, int g, int c, int r) {
    return 2000 * slot + kValueBlock + CellOffset(g, c, r);
}
// The same position as ValueOffset, shifted 1000 bytes into the clue block; slot 3, grid 6, column
// 5, row 2 gives 6000 + 1000 + 256 = 7256.
int ClueOffset(int slot, int g, int c, int r) {
    return 2000 * slot + kClueBlock + CellOffset(g, c, r);
}
// Candidate bytes sit in their own region from kCandidateOffset, 10000 bytes per slot, with the
// digit in the thousands so each digit has a 1000-byte plane indexed like the cell blocks; slot 3,
// grid 9, column 4, row 6, digit 2 gives kCandidateOffset + 30000 + 2000 + 649.
int CandidateOffset(int slot, int g, int c, int r, int d) {
    return kCandidateOffset + 10000 * slot + CellOffset(g, c, r) + 1000 * d;
}

// Reads the whole file in binary mode so every byte value comes back unchanged.
Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncates first, so a shorter byte vector really shortens the file, which the short-file and
// odd-length tests rely on.
void WriteBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // An ASSERT in a void helper only leaves the helper, and the calling test then goes on with
    // whatever the file holds.
    ASSERT_TRUE(out.good()) << file;
}

// A board with clues, player entries over the open cells, random candidate
// marks and some bytes at index-0 positions, which a slot stores as they are.
Board SampleBoard(std::uint64_t seed) {
    const Board solved = fixtures::RelabelledSolvedBoard(seed);
    Board board = fixtures::PuzzleFrom(solved, 30, seed);
    const Board entries = fixtures::PlayerFilledFrom(solved, 50, seed + 1000);
    // Only cells without a clue take the player's entry; clue cells stay as PuzzleFrom built them.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (board.clueValue[g][c][r] == 0)
                    board.cellValue[g][c][r] = entries.cellValue[g][c][r];
    // A seeded source gives the same marks for the same seed, so tests rebuild the expected board
    // by calling SampleBoard again.
    RandomSource random(seed);
    // Only indices 1..9 get marks; index-0 flags stay as the Board began.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (int d = 1; d <= 9; ++d) board.candidateFlag[g][c][r][d] = random.CoinToss();
    // Each of these three writes hits a position with one index 0; a slot must store such bytes
    // verbatim, which ExpectSlotHolds checks.
    board.cellValue[0][3][4] = static_cast<std::uint8_t>(seed % 9 + 1);
    board.clueValue[5][0][2] = 9;
    board.cellValue[2][3][0] = 4;
    return board;
}

// A board full of other content, to see that a load overwrites what it must.
Board DirtyBoard() {
    Board board = fixtures::PatternSolvedBoard();
    // Sets 10000 flags from the first one on, index 0 included, so any flag a load fails to
    // overwrite or clear still reads true and shows in a comparison.
    std::fill_n(&board.candidateFlag[0][0][0][0], 10000, true);
    return board;
}

void ExpectSameCells(const Board& actual, const Board& expected) {
    // 1000 bytes cover every index triple 0..9 of these one-byte arrays, so index-0 positions are
    // compared too.
    EXPECT_EQ(0, std::memcmp(actual.cellValue, expected.cellValue, 1000));
    EXPECT_EQ(0, std::memcmp(actual.clueValue, expected.clueValue, 1000));
}

void ExpectSameCandidates(const Board& actual, const Board& expected) {
    // The whole flag array is compared, index-0 flags included.
    EXPECT_EQ(
        0, std::memcmp(actual.candidateFlag, expected.candidateFlag, sizeof actual.candidateFlag));
}

// Candidate flags of indices 1..9 as the board holds them, index 0 cleared.
Board CandidatesOnBoard(const Board& board) {
    Board result;
    // Index-0 flags stay as a default Board has them; the round-trip test compares a load into
    // DirtyBoard with this, so a load must reset the index-0 flags DirtyBoard set.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (int d = 1; d <= 9; ++d)
                    result.candidateFlag[g][c][r][d] = board.candidateFlag[g][c][r][d];
    return result;
}

// Rules any load must leave, whatever the file held: SharedCopiesEqual holds, every value and clue
// at every index is at most 9, and a clue on a real cell forces an equal value.
void ExpectInvariants(const Board& board) {
    EXPECT_TRUE(fixtures::SharedCopiesEqual(board));
    for (int g = 0; g <= 9; ++g)
        for (int c = 0; c <= 9; ++c)
            for (int r = 0; r <= 9; ++r) {
                EXPECT_LE(board.cellValue[g][c][r], 9);
                EXPECT_LE(board.clueValue[g][c][r], 9);
                const bool onBoard = g != 0 && c != 0 && r != 0; // index 0 is not a cell
                if (onBoard && board.clueValue[g][c][r] != 0) {
                    EXPECT_EQ(board.cellValue[g][c][r], board.clueValue[g][c][r]);
                }
            }
}

// The size check comes first so the indexing stays in range; each filler byte must then be a digit
// 1..9.
void ExpectFillerDigits(const Bytes& bytes) {
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kBoardFileSize));
    for (int i = kFillerOffset; i < kFillerOffset + kFillerSize; ++i) {
        EXPECT_GE(bytes[i], 1) << i;
        EXPECT_LE(bytes[i], 9) << i;
    }
}

// The filler is redrawn by every save, so comparisons of whole files skip these offsets.
bool IsFiller(int offset) {
    return offset >= kFillerOffset && offset < kFillerOffset + kFillerSize;
}

// True for an offset in the slot's 2000-byte value and clue range or its 10000-byte candidate
// range; a save into the slot may change only these bytes and the filler.
bool InSlotBlocks(int offset, int slot) {
    return (offset >= 2000 * slot && offset < 2000 * slot + 2000) ||
           (offset >= kCandidateOffset + 10000 * slot &&
            offset < kCandidateOffset + 10000 * (slot + 1));
}

// The bytes of one slot expected on disk for a board.
void ExpectSlotHolds(const Bytes& bytes, int slot, const Board& board) {
    // Index-0 values and clues must appear verbatim, while a candidate byte is 0xFF only for a set
    // flag on a real cell with a real digit, so a set index-0 flag still writes 0x00.
    for (int g = 0; g <= 9; ++g)
        for (int c = 0; c <= 9; ++c)
            for (int r = 0; r <= 9; ++r) {
                // ASSERT ends the helper at the first mismatching byte instead of reporting
                // thousands of them.
                ASSERT_EQ(bytes[ValueOffset(slot, g, c, r)], board.cellValue[g][c][r]);
                ASSERT_EQ(bytes[ClueOffset(slot, g, c, r)], board.clueValue[g][c][r]);
                for (int d = 0; d <= 9; ++d) {
                    const bool used = g != 0 && c != 0 && r != 0 && d != 0;
                    const std::uint8_t expected =
                        used && board.candidateFlag[g][c][r][d] ? 0xFF : 0x00;
                    ASSERT_EQ(bytes[CandidateOffset(slot, g, c, r, d)], expected)
                        << g << c << r << d;
                }
            }
}

void ExpectSlotEmpty(const Bytes& bytes, int slot) {
    // An empty slot holds exactly what a default Board would be written as.
    ExpectSlotHolds(bytes, slot, Board{});
}

class BoardFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so each test works
        // in its own empty folder that TearDown removes.
        std::string pattern = (fs::temp_directory_path() / "rg-boardfile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "brett.rgt";
    }
    void TearDown() override { fs::remove_all(dir); }

    SaveResult Save(const Board& board, int slot, std::uint64_t seed) {
        // A new source per call makes the filler depend only on the seed argument.
        RandomSource random(seed);
        return SaveBoardSlot(board, file, slot, random);
    }

    // A complete file with SampleBoard(10 + s) in slot s.
    void SaveFourSlots() {
        // The first call creates the file; the board seeds 10 + s are the ones the checks use to
        // rebuild each slot's board.
        for (int s = 0; s < 4; ++s) ASSERT_TRUE(Save(SampleBoard(10 + s), s, 100 + s).ok);
    }

    fs::path dir;
    fs::path file;
};

TEST_F(BoardFileTest, EverySlotRoundTripsAllBytesAndCandidates) {
    SaveFourSlots();
    ASSERT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(kBoardFileSize));
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        const Board saved = SampleBoard(10 + s);
        // Loading into DirtyBoard shows any cell or flag the load leaves alone.
        Board loaded = DirtyBoard();
        EXPECT_EQ(LoadBoardSlot(loaded, file, s), LoadOutcome::LoadedWithCandidates);
        ExpectSameCells(loaded, saved);
        // The saved index-0 flags are not expected back, so the comparison uses CandidatesOnBoard.
        ExpectSameCandidates(loaded, CandidatesOnBoard(saved));
    }
}

TEST_F(BoardFileTest, SaveIntoMissingFileCreatesFullFileWithOtherSlotsEmpty) {
    const Board saved = SampleBoard(3);
    // Saving slot 2 into a missing file must lay out all four slots and the filler itself.
    const SaveResult result = Save(saved, 2, 5);
    ASSERT_TRUE(result.ok) << result.step << ": " << result.error.message();
    const Bytes bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kBoardFileSize));
    ExpectFillerDigits(bytes);
    ExpectSlotHolds(bytes, 2, saved);
    for (int s : {0, 1, 3}) {
        SCOPED_TRACE(s);
        ExpectSlotEmpty(bytes, s);
        Board loaded = DirtyBoard();
        // An empty slot in a full-length file still loads with candidates, giving all-zero cells
        // and cleared flags.
        EXPECT_EQ(LoadBoardSlot(loaded, file, s), LoadOutcome::LoadedWithCandidates);
        ExpectSameCells(loaded, Board{});
        ExpectSameCandidates(loaded, Board{});
    }
}

TEST_F(BoardFileTest, SecondSaveOfSameBoardChangesOnlyTheFiller) {
    const Board board = SampleBoard(4);
    // Both saves share one source, so the second save takes fresh draws and its filler differs.
    RandomSource random(77);
    ASSERT_TRUE(SaveBoardSlot(board, file, 1, random).ok);
    const Bytes first = ReadBytes(file);
    ASSERT_TRUE(SaveBoardSlot(board, file, 1, random).ok);
    const Bytes second = ReadBytes(file);
    ExpectFillerDigits(first);
    ExpectFillerDigits(second);
    int fillerChanges = 0;
    // Same board, same slot: every byte outside the filler must stay equal.
    for (int i = 0; i < kBoardFileSize; ++i) {
        if (IsFiller(i)) {
            fillerChanges += first[i] != second[i];
        } else {
            ASSERT_EQ(first[i], second[i]) << i;
        }
    }
    // With 729 digits each drawn from 1..9, about 648 change on average; 500 leaves room for
    // chance.
    EXPECT_GT(fillerChanges, 500); // fresh draws: about 8 in 9 bytes change
}

TEST_F(BoardFileTest, SaveIntoFullFileKeepsEveryByteOutsideTheSlot) {
    Bytes old(kBoardFileSize);
    RandomSource noise(9);
    // Random(256) gives arbitrary old content, filler included, so only the save can make the
    // filler bytes valid digits.
    for (auto& byte : old) byte = static_cast<std::uint8_t>(noise.Random(256));
    WriteBytes(file, old);
    // Mode 0640 is set so the check after the save can see it survive.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(file, mode);
    const Board board = SampleBoard(6);
    ASSERT_TRUE(Save(board, 2, 1).ok);
    EXPECT_EQ(fs::status(file).permissions(), mode); // the replacement keeps the file's mode
    const Bytes bytes = ReadBytes(file);
    ExpectFillerDigits(bytes);
    ExpectSlotHolds(bytes, 2, board);
    for (int i = 0; i < kBoardFileSize; ++i) {
        // Everything outside slot 2 and the filler, the other slots' candidates included, must
        // come through the save untouched.
        if (!InSlotBlocks(i, 2) && !IsFiller(i)) {
            ASSERT_EQ(bytes[i], old[i]) << i;
        }
    }
}

// Files of any length other than 48,729 bytes: values and clues are read,
// candidates are not, and a save lays the file out afresh (cutting a longer one).
TEST_F(BoardFileTest, OtherLengthsLoadWithoutCandidatesAndSaveAfresh) {
    // 48728 and 48730 are one byte short of and past the full size; every length here is at least
    // 8000.
    for (int length : {8000, 8729, 48728, 48730, 60000}) {
        SCOPED_TRACE(length);
        SaveFourSlots();
        Bytes bytes = ReadBytes(file);
        // resize pads a longer file with 0xAB and cuts a shorter one.
        bytes.resize(static_cast<std::size_t>(length), 0xAB);
        WriteBytes(file, bytes);

        for (int s = 0; s < 4; ++s) {
            Board loaded = DirtyBoard();
            // At a wrong length the outcome is Loaded, not LoadedWithCandidates: cell bytes are
            // used, candidate bytes are not.
            EXPECT_EQ(LoadBoardSlot(loaded, file, s), LoadOutcome::Loaded);
            ExpectSameCells(loaded, SampleBoard(10 + s));
            // Candidate flags stay as DirtyBoard set them.
            ExpectSameCandidates(loaded, DirtyBoard());
        }

        const Board board = SampleBoard(8);
        const std::uint64_t seed = 31;
        ASSERT_TRUE(Save(board, 1, seed).ok);
        const Bytes saved = ReadBytes(file);
        ASSERT_EQ(saved.size(), static_cast<std::size_t>(kBoardFileSize));
        ExpectSlotHolds(saved, 1, board);
        // The other slots are not carried over from a wrong-length file; they come back empty.
        for (int s : {0, 2, 3}) ExpectSlotEmpty(saved, s);
        // The fresh layout draws its own 729 filler bytes first; the save's
        // filler is the next 729 draws.
        RandomSource reference(seed);
        for (int i = 0; i < kFillerSize; ++i) reference.Random(9);
        // Random(9) + 1 is the digit 1..9 the save writes for each draw.
        for (int i = 0; i < kFillerSize; ++i)
            ASSERT_EQ(saved[kFillerOffset + i], reference.Random(9) + 1) << i;
        // Removing the file makes each length start from a newly created file.
        fs::remove(file);
    }
}

TEST_F(BoardFileTest, DiskOrderHasGridFastestThenColumnThenRow) {
    // A full-length zero file, so the load reports candidates and every byte but the few set here
    // is known to be zero.
    Bytes bytes(kBoardFileSize, 0);
    bytes[ValueOffset(3, 4, 2, 5)] = 7;           // grid 4, column 2, row 5
    bytes[ClueOffset(3, 6, 5, 2)] = 9;            // grid 6, column 5, row 2
    bytes[CandidateOffset(3, 9, 4, 6, 2)] = 0xFF; // grid 9, column 4, row 6, digit 2
    bytes[CandidateOffset(3, 0, 1, 1, 1)] = 0xFF; // index 0: ignored
    bytes[CandidateOffset(3, 1, 1, 1, 0)] = 0xFF; // index 0: ignored
    WriteBytes(file, bytes);

    // Loading into DirtyBoard makes every position the file leaves zero show up as reset.
    Board loaded = DirtyBoard();
    ASSERT_EQ(LoadBoardSlot(loaded, file, 3), LoadOutcome::LoadedWithCandidates);
    Board expected;
    expected.cellValue[4][2][5] = 7;
    expected.cellValue[6][5][2] = 9; // a clue cell holds its clue
    expected.clueValue[6][5][2] = 9;
    expected.candidateFlag[9][4][6][2] = true;
    ExpectSameCells(loaded, expected);
    ExpectSameCandidates(loaded, expected);

    // And back: index-0 candidate flags in the arrays are written as 0x00.
    expected.candidateFlag[0][1][1][1] = true;
    expected.candidateFlag[1][1][1][0] = true;
    // The file is full length, so slots 0 to 2 stay zero and only slot 3 and the filler are
    // rewritten.
    ASSERT_TRUE(Save(expected, 3, 2).ok);
    const Bytes saved = ReadBytes(file);
    bytes[CandidateOffset(3, 0, 1, 1, 1)] = 0x00;
    bytes[CandidateOffset(3, 1, 1, 1, 0)] = 0x00;
    // The clue cell's value byte now holds 9, since the loaded board carries the value its clue
    // forced.
    bytes[ValueOffset(3, 6, 5, 2)] = 9;
    for (int i = 0; i < kBoardFileSize; ++i) {
        if (!IsFiller(i)) {
            ASSERT_EQ(saved[i], bytes[i]) << i;
        }
    }
}

// One cell to check after a load: its grid, column and row and the value and clue it must end
// with.
struct CellExpectation {
    int grid, column, row, value, clue;
};

// One damaged file: a label for the trace, bytes set in an otherwise zero file, and the cells to
// check afterwards.
struct DamageCase {
    const char* what;
    std::vector<std::pair<int, std::uint8_t>> bytes; // offset, byte in a zeroed file (slot 0)
    std::vector<CellExpectation> cells;
};

TEST_F(BoardFileTest, DamagedBytesLoadIntoAConsistentBoard) {
    // By these cases an out-of-range value or clue becomes 0 while a valid value beside a bad clue
    // stays, a value that differs from or lacks its clue takes the clue, and in each pair (1,1,7)
    // and (5,9,9) win over (2,7,1) and (8,3,3), so a clue held only by the losing copy is dropped
    // with its value.
    const std::vector<DamageCase> cases = {
        {"value above 9", {{ValueOffset(0, 4, 2, 5), 200}}, {{4, 2, 5, 0, 0}}},
        {"clue above 9",
         {{ValueOffset(0, 4, 2, 5), 3}, {ClueOffset(0, 4, 2, 5), 10}},
         {{4, 2, 5, 3, 0}}},
        {"index-0 byte above 9",
         {{ValueOffset(0, 0, 0, 0), 255}, {ClueOffset(0, 0, 9, 9), 77}},
         {{0, 0, 0, 0, 0}, {0, 9, 9, 0, 0}}},
        {"value differs from clue",
         {{ValueOffset(0, 4, 2, 5), 5}, {ClueOffset(0, 4, 2, 5), 3}},
         {{4, 2, 5, 3, 3}}},
        {"clue without value", {{ClueOffset(0, 4, 2, 5), 4}}, {{4, 2, 5, 4, 4}}},
        {"lower copy differs from upper",
         {{ValueOffset(0, 1, 1, 7), 2}, {ValueOffset(0, 2, 7, 1), 8}},
         {{1, 1, 7, 2, 0}, {2, 7, 1, 2, 0}}},
        {"clue only in the lower copy",
         {{ValueOffset(0, 8, 3, 3), 6}, {ClueOffset(0, 8, 3, 3), 6}},
         {{5, 9, 9, 0, 0}, {8, 3, 3, 0, 0}}},
        {"clue only in the upper copy",
         {{ClueOffset(0, 5, 9, 9), 6}},
         {{5, 9, 9, 6, 6}, {8, 3, 3, 6, 6}}},
    };
    // Each case starts from a fresh zero file, so only the listed bytes are damaged.
    for (const DamageCase& damage : cases) {
        SCOPED_TRACE(damage.what);
        Bytes bytes(kBoardFileSize, 0);
        for (const auto& [offset, byte] : damage.bytes) bytes[offset] = byte;
        WriteBytes(file, bytes);
        Board loaded = DirtyBoard();
        ASSERT_EQ(LoadBoardSlot(loaded, file, 0), LoadOutcome::LoadedWithCandidates);
        // The rules must hold after every repair, not only for the cells listed.
        ExpectInvariants(loaded);
        for (const CellExpectation& cell : damage.cells) {
            EXPECT_EQ(loaded.cellValue[cell.grid][cell.column][cell.row], cell.value)
                << cell.grid << cell.column << cell.row;
            EXPECT_EQ(loaded.clueValue[cell.grid][cell.column][cell.row], cell.clue)
                << cell.grid << cell.column << cell.row;
        }
    }
}

// Bytes beyond the end of a short file read as 0; the lower copies follow
// whatever the upper copies got.
TEST_F(BoardFileTest, ShortFilesReadMissingBytesAsZero) {
    // Pairs of file length and slot: a file cut inside slot 0, before slot 1 starts at 2000,
    // before slot 3, inside slot 3's value block (6850) and clue block (7250), one byte short of
    // full, and an empty file.
    const std::vector<std::pair<int, int>> cases = {{0, 0},    {1, 0},    {1000, 0}, {1500, 1},
                                                    {3000, 3}, {6850, 3}, {7250, 3}, {48728, 2}};
    SaveFourSlots();
    const Bytes full = ReadBytes(file);
    for (const auto& [length, slot] : cases) {
        SCOPED_TRACE(testing::Message() << length << " bytes, slot " << slot);
        // Each case cuts the same four-slot content to its length.
        const Bytes bytes(full.begin(), full.begin() + length);
        WriteBytes(file, bytes);
        // Bytes past the end of the cut file count as 0, as the loader must read them.
        const auto byteOrZero = [&bytes](int offset) {
            return offset < static_cast<int>(bytes.size()) ? bytes[offset] : std::uint8_t{0};
        };
        Board loaded = DirtyBoard();
        // A short file loads as Loaded, even at length 0, never Missing and never with candidates.
        ASSERT_EQ(LoadBoardSlot(loaded, file, slot), LoadOutcome::Loaded);
        for (int g = 0; g <= 9; ++g)
            for (int c = 0; c <= 9; ++c)
                for (int r = 0; r <= 9; ++r) {
                    // Upper copies and index-0 positions take their own bytes; a lower copy on the
                    // board takes the bytes stored for its other copy.
                    CellRef from{g, c, r};
                    if (g != 0 && c != 0 && r != 0 && IsLowerCopy(g, c, r))
                        from = OtherCopy(g, c, r);
                    ASSERT_EQ(loaded.cellValue[g][c][r],
                              byteOrZero(ValueOffset(slot, from.grid, from.column, from.row)))
                        << g << c << r;
                    ASSERT_EQ(loaded.clueValue[g][c][r],
                              byteOrZero(ClueOffset(slot, from.grid, from.column, from.row)))
                        << g << c << r;
                }
        ExpectInvariants(loaded);
        // A short file leaves the candidate flags as DirtyBoard set them.
        ExpectSameCandidates(loaded, DirtyBoard());
    }
}

TEST_F(BoardFileTest, MissingOrUnreadableFileLeavesBoardUnchanged) {
    const fs::path folder = dir / "folder.rgt";
    fs::create_directory(folder);
    // A missing file or missing parent folder reports Missing; a path that exists but is a folder
    // reports Unreadable.
    const std::vector<std::pair<fs::path, LoadOutcome>> cases = {
        {dir / "none.rgt", LoadOutcome::Missing},
        {dir / "no-folder" / "brett.rgt", LoadOutcome::Missing},
        {folder, LoadOutcome::Unreadable},
    };
    for (const auto& [path, outcome] : cases) {
        SCOPED_TRACE(path);
        // A fresh sample board each case, which the load must leave exactly as it was.
        Board board = SampleBoard(2);
        EXPECT_EQ(LoadBoardSlot(board, path, 1), outcome);
        ExpectSameCells(board, SampleBoard(2));
        ExpectSameCandidates(board, SampleBoard(2));
    }
}

TEST_F(BoardFileTest, FailedSaveReportsTheStepAndKeepsOldFile) {
    const Board board = SampleBoard(5);

    const fs::path folder = dir / "folder.rgt";
    fs::create_directory(folder);
    RandomSource random(1);
    // The save reads the existing path first, so a folder fails at the read step and is left in
    // place.
    SaveResult result = SaveBoardSlot(board, folder, 0, random);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.step, "read");
    EXPECT_TRUE(result.error);
    EXPECT_FALSE(result.error.message().empty());
    EXPECT_TRUE(fs::is_directory(folder));

    // A missing parent folder fails at the write step with no_such_file_or_directory, and the save
    // creates no folder.
    result = SaveBoardSlot(board, dir / "no-folder" / "brett.rgt", 0, random);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.step, "write");
    EXPECT_EQ(result.error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(dir / "no-folder"));

    // A disk that fills up while the new file is written: the file-size limit
    // makes the write fail half-way, even for root.
    SaveFourSlots();
    const Bytes before = ReadBytes(file);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 4096 bytes is well below the full file size, so writing the new file fails part way.
    small.rlim_cur = 4096;
    // Ignoring SIGXFSZ turns a write past the limit into a failing call instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    result = SaveBoardSlot(board, file, 2, random);
    // Limit and handler are restored right after the save, before any check can end the test.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.step, "write");
    EXPECT_EQ(result.error, std::errc::file_too_large);
    // The old file must match byte for byte.
    EXPECT_EQ(ReadBytes(file), before);
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
    // directory_iterator order is unspecified, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{"brett.rgt", "folder.rgt"})); // no temporary file left
}

TEST_F(BoardFileTest, SameSeedGivesSameBytes) {
    const Board board = SampleBoard(7);
    const fs::path other = dir / "other.rgt";
    for (std::uint64_t seed : {11u, 12u}) { // first into missing files, then over full ones
        // Two sources with one seed draw the same sequence, so the files may differ only if a save
        // used something besides board, slot and draws.
        RandomSource a(seed), b(seed);
        ASSERT_TRUE(SaveBoardSlot(board, file, 0, a).ok);
        ASSERT_TRUE(SaveBoardSlot(board, other, 0, b).ok);
        EXPECT_EQ(ReadBytes(file), ReadBytes(other));
    }
    RandomSource differentSeed(13);
    // Seed 13 changes only the filler draws, yet that alone must make the files differ.
    ASSERT_TRUE(SaveBoardSlot(board, other, 0, differentSeed).ok);
    EXPECT_NE(ReadBytes(file), ReadBytes(other));
}

TEST_F(BoardFileTest, SaveThroughLinkReplacesTheLinkedFile) {
    const fs::path link = dir / "link.rgt";
    SaveFourSlots();
    fs::create_symlink(file, link);
    RandomSource random(3);
    ASSERT_TRUE(SaveBoardSlot(SampleBoard(20), link, 1, random).ok);
    // The link stays a link, so the save replaced the file it points to rather than the link.
    EXPECT_TRUE(fs::is_symlink(link));
    Board loaded;
    // Loading from the target path shows the new board landed there.
    EXPECT_EQ(LoadBoardSlot(loaded, file, 1), LoadOutcome::LoadedWithCandidates);
    ExpectSameCells(loaded, SampleBoard(20));
}

// Four programs saving into four slots of one file at the same time: each
// save reads the file under the lock, so no slot another saved is lost.
TEST_F(BoardFileTest, SlotsSavedAtOnceAreAllKept) {
    constexpr int kRounds = 12;
    std::vector<std::thread> savers;
    // Each thread writes only its own elements of the pre-sized vector, so no element is shared
    // and the vector never grows while threads run.
    std::vector<SaveResult> results(4 * kRounds);
    for (int slot = 0; slot < 4; ++slot)
        savers.emplace_back([&, slot] {
            // Each thread draws from its own source.
            RandomSource random(static_cast<std::uint64_t>(slot));
            for (int round = 0; round < kRounds; ++round)
                results[static_cast<std::size_t>(slot * kRounds + round)] =
                    SaveBoardSlot(SampleBoard(static_cast<std::uint64_t>(100 * slot + round)), file,
                                  slot, random);
        });
    for (std::thread& saver : savers) saver.join();
    // Describe gives "ok" for a success and otherwise the failure, which then shows in the
    // message.
    for (const SaveResult& result : results) EXPECT_EQ(fixtures::Describe(result), "ok");
    for (int slot = 0; slot < 4; ++slot) {
        Board loaded;
        ASSERT_EQ(LoadBoardSlot(loaded, file, slot), LoadOutcome::LoadedWithCandidates);
        // Each slot must hold its thread's last board, from round kRounds - 1, so no save lost a
        // slot another thread had saved.
        ExpectSameCells(loaded, SampleBoard(static_cast<std::uint64_t>(100 * slot + kRounds - 1)));
    }
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
    // One expected entry, so the unsorted listing can be compared directly.
    EXPECT_EQ(left, std::vector<fs::path>{"brett.rgt"}); // no lock or temporary file left
}

// As an ordinary user: a write-protected file is never replaced, and the
// reason names the missing permission; a file in a folder the user may not
// write into is saved into the file itself.
TEST_F(BoardFileTest, PermissionsAreKept) {
    std::string why;
    // Skips where no unprivileged account is found; why holds the reason.
    const auto user = fixtures::FindUnprivilegedUser(why);
    if (!user) GTEST_SKIP() << why;
    SaveFourSlots();
    const Bytes before = ReadBytes(file);
    struct Case {
        unsigned folderMode, fileMode;
        std::string expected;
    };
    // A read-only file is refused whether or not its folder is writable; a writable file in a
    // read-only folder is saved into the file itself.
    for (const Case& k :
         {Case{0755, 0444, fixtures::FailedAt("write", std::errc::permission_denied)},
          Case{0555, 0444, fixtures::FailedAt("write", std::errc::permission_denied)},
          Case{0555, 0640, "ok"}}) {
        SCOPED_TRACE(k.expected + " " + std::to_string(k.folderMode));
        // Each case restores the old content before ownership and modes are set.
        WriteBytes(file, before);
        fixtures::GiveTo(file, *user, k.fileMode);
        fixtures::GiveTo(dir, *user, k.folderMode);
        const fs::path path = file;
        // The save runs as the user and returns its Describe text and, on failure, the failure
        // text, joined by "|".
        const auto outcome = fixtures::RunUnprivileged(*user, [&path] {
            RandomSource random(4);
            const SaveResult saved = SaveBoardSlot(SampleBoard(30), path, 2, random);
            return fixtures::Describe(saved) + "|" +
                   (saved.ok ? "" : SaveFailureText("Das Brett", "brett.rgt", saved));
        });
        ::chmod(dir.c_str(), 0755);
        ASSERT_TRUE(outcome);
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // Mode and owner must be unchanged in every case, failed or not.
        EXPECT_EQ(info.st_mode & 07777, k.fileMode);
        EXPECT_EQ(info.st_uid, user->uid);
        if (k.expected == "ok") {
            EXPECT_EQ(*outcome, "ok|");
            Board loaded;
            EXPECT_EQ(LoadBoardSlot(loaded, file, 2), LoadOutcome::LoadedWithCandidates);
            ExpectSameCells(loaded, SampleBoard(30));
        } else {
            EXPECT_EQ(*outcome,
                      k.expected +
                          "|Das Brett konnte nicht in \"brett.rgt\" gesichert werden.\n"
                          "Keine Schreibberechtigung.\nDie bisherige Datei ist unverändert.");
            // A refused save leaves the old bytes.
            EXPECT_EQ(ReadBytes(file), before);
        }
    }
}

// A whole file is the four boards and a filler from the source, written in
// one step: a failure leaves every byte of the old file.
TEST_F(BoardFileTest, WholeFileIsWrittenInOneStep) {
    const std::array<Board, 4> boards = {SampleBoard(40), SampleBoard(41), SampleBoard(42),
                                         SampleBoard(43)};
    RandomSource random(8);
    // A whole-file save needs no existing file and writes all four slots at once.
    ASSERT_TRUE(SaveBoardFile(boards, file, random).ok);
    const Bytes bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kBoardFileSize));
    for (int slot = 0; slot < 4; ++slot) ExpectSlotHolds(bytes, slot, boards[slot]);
    RandomSource reference(8);
    // The filler is the source's first draws, as a reference source with the same seed shows.
    for (int i = 0; i < kFillerSize; ++i)
        ASSERT_EQ(bytes[kFillerOffset + i], reference.Random(9) + 1) << i;

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 40000; // room for most of a file, not all of it
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::array<Board, 4> others = {SampleBoard(50), SampleBoard(51), SampleBoard(52),
                                         SampleBoard(53)};
    // The source goes on from the first save, so this filler would differ too.
    const SaveResult failed = SaveBoardFile(others, file, random);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(fixtures::Describe(failed), fixtures::FailedAt("write", std::errc::file_too_large));
    // The failed save must leave every byte of the old file.
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST_F(BoardFileTest, SlotOutsideZeroToThreeIsRejected) {
    Board board;
    RandomSource random(1);
    // -1 and 4 lie just outside the four slots.
    for (int slot : {-1, 4}) {
        EXPECT_THROW(LoadBoardSlot(board, file, slot), std::out_of_range);
        EXPECT_THROW(SaveBoardSlot(board, file, slot, random), std::out_of_range);
    }
    // Neither call created the file, so the range check comes before any file access.
    EXPECT_FALSE(fs::exists(file));
}

} // namespace
} // namespace rg
