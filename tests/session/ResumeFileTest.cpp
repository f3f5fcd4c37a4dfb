// The resume file: round trips, stages that are not restored, damaged and foreign files, the
// board invariants after any read, and the atomic save.
#include "ResumeFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "BoardFixtures.h"
#include "RandomSource.h"

namespace rg {
namespace {

namespace fs = std::filesystem;
using fixtures::KeepsInvariants;

// A view of the string's bytes without a copy; it stays valid only while the string is alive and
// unchanged.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// CRC-32 bit by bit, the textbook form the file's table form must equal.
std::uint32_t LiteralCrc32(std::span<const std::uint8_t> bytes) {
    // Starts from all ones and inverts at the end. 0u - (crc & 1u) is all ones when the low bit is
    // set and 0 otherwise, so the polynomial is XORed in only for a set bit, with one bit shifted
    // out per step.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Reads four bytes little-endian: i runs down from 3, so the byte at at + 3 ends up highest. The
// bytes 01 00 00 00 give 1.
std::uint32_t ReadWord(const std::string& file, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(file[at + static_cast<std::size_t>(i)]);
    return value;
}

// Puts a fresh checksum into a file changed by a test, so that the change
// reaches the checks behind the checksum.
void Reseal(std::string& file) {
    // The checksum covers the six bytes 8 to 13 (version and body length) and the whole body. It
    // skips the magic at 0 to 7 and the checksum itself at 14 to 17, which the loop writes
    // little-endian.
    std::string covered = file.substr(8, 6) + file.substr(kResumeHeaderSize);
    const std::uint32_t crc = LiteralCrc32(Bytes(covered));
    for (int i = 0; i < 4; ++i)
        file[14 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i) & 0xFF);
}

// The stored part of two boards: values, clues and marks of cells 1..9, digits 1..9.
::testing::AssertionResult SameBoard(const Board& a, const Board& b) {
    // Only indices 1 to 9 are compared, so slot 0 of a cell's arrays (mark digit 0) never counts.
    // The failure names the first differing cell in grid, column, row order.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                bool same = a.cellValue[g][c][r] == b.cellValue[g][c][r] &&
                            a.clueValue[g][c][r] == b.clueValue[g][c][r];
                for (int d = 1; d <= 9; ++d)
                    same = same && a.candidateFlag[g][c][r][d] == b.candidateFlag[g][c][r][d];
                if (!same)
                    return ::testing::AssertionFailure()
                           << "cell (" << g << "," << c << "," << r << ") differs";
            }
    return ::testing::AssertionSuccess();
}

bool IsDefault(const ResumeState& state) {
    const ResumeState fresh;
    // Options, stage and stored board are compared with a fresh state, while the game flags are
    // checked against false and the time against exactly 0.0.
    return state.options == fresh.options && state.stage == fresh.stage &&
           SameBoard(state.game.board, fresh.game.board) && !state.game.showCandidates &&
           !state.game.timedGame && !state.game.ownBoardMode && state.game.elapsedSeconds == 0.0;
}

// A game in progress: clues, player values and marks, in step.
ResumeState GameInProgress() {
    ResumeState state;
    state.stage = GameStage::InProgress;
    const Board solved = fixtures::RelabelledSolvedBoard(7);
    Board& board = state.game.board;
    board = fixtures::PuzzleFrom(solved, 40, 3);
    RandomSource random(11);
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                // Clue cells keep their clue. Lower copies are skipped because SetBoth on the
                // upper copy already fills them, so marks on a lower copy stay as the puzzle left
                // them.
                if (board.clueValue[g][c][r] != 0 || IsLowerCopy(g, c, r)) continue;
                // When Random(3) gives 0 the cell gets its solved digit in both copies; otherwise
                // it gets a random set of marks. This puts values, clues and marks all into the
                // file.
                if (random.Random(3) == 0)
                    fixtures::SetBoth(board, g, c, r, solved.cellValue[g][c][r]);
                else
                    for (int d = 1; d <= 9; ++d)
                        board.candidateFlag[g][c][r][d] = random.CoinToss();
            }
    state.game.timedGame = true;
    // 3723.4 seconds is 1 h 2 min 3.4 s, a whole number of milliseconds (3723400), so the time
    // survives the round trip unchanged.
    state.game.elapsedSeconds = 3723.4;
    return state;
}

TEST(ResumeFile, RoundTripKeepsEveryField) {
    struct Case {
        const char* name;
        ResumeOptions options;
        bool showCandidates, timedGame, ownBoardMode;
        double elapsed;
    };
    const Case cases[] = {
        {"defaults, timed", {}, false, true, false, 3723.4},
        {"letters, no symmetry, no highlight, Extrem",
         {3, false, false, false},
         true,
         false,
         false,
         0.0},
        {"Mittel, own board", {1, true, false, true}, false, false, true, 12.001},
        {"Schwer, timing ended late", {2, false, true, false}, true, false, false, 360000.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from the same game and overrides only options, flags and time, so a
        // field lost in encoding shows up as a mismatch in some case.
        ResumeState state = GameInProgress();
        state.options = k.options;
        state.game.showCandidates = k.showCandidates;
        state.game.timedGame = k.timedGame;
        state.game.ownBoardMode = k.ownBoardMode;
        state.game.elapsedSeconds = k.elapsed;
        const std::string file = EncodeResumeFile(state);
        // The file has a fixed size whatever the board holds.
        ASSERT_EQ(file.size(), kResumeFileSize);

        ResumeState read;
        // A decode that left the options alone would keep difficulty 2 and fail every case whose
        // difficulty differs.
        read.options.difficulty = 2; // overwritten by the read
        ASSERT_EQ(DecodeResumeFile(Bytes(file), read), ResumeLoad::Restored);
        EXPECT_EQ(read.options, k.options);
        EXPECT_EQ(read.stage, GameStage::InProgress);
        EXPECT_TRUE(SameBoard(read.game.board, state.game.board));
        EXPECT_EQ(read.game.showCandidates, k.showCandidates);
        EXPECT_EQ(read.game.timedGame, k.timedGame);
        EXPECT_EQ(read.game.ownBoardMode, k.ownBoardMode);
        // 12.001 and 360000.5 are whole milliseconds, so they compare equal after being stored in
        // milliseconds.
        EXPECT_DOUBLE_EQ(read.game.elapsedSeconds, k.elapsed);
        EXPECT_TRUE(KeepsInvariants(read.game.board));
        // Writing what was read gives the same bytes.
        EXPECT_EQ(EncodeResumeFile(read), file);
    }
}

TEST(ResumeFile, HeaderLayoutAndChecksum) {
    const std::string file = EncodeResumeFile(GameInProgress());
    EXPECT_EQ(file.substr(0, 8), std::string("RGSPIEL\x1A", 8));
    // Version 1 is stored as two little-endian bytes at 8 and 9, followed by the body length as a
    // four-byte word at 10.
    EXPECT_EQ(static_cast<std::uint8_t>(file[8]), 1); // version, little-endian
    EXPECT_EQ(file[9], 0);
    EXPECT_EQ(ReadWord(file, 10), kResumeBodySize);
    // 2928 = 12 bytes of settings and time, then 729 values, 729 clues and 729 two-byte mark sets
    // (12 + 729 + 729 + 1458), matching the offsets used in the range test.
    EXPECT_EQ(kResumeBodySize, 2928u);
    const std::string covered = file.substr(8, 6) + file.substr(kResumeHeaderSize);
    // The stored word must equal the bitwise CRC over the same bytes that Reseal covers.
    EXPECT_EQ(ReadWord(file, 14), LiteralCrc32(Bytes(covered)));
    // ResumeChecksum is given the whole file, so it must itself skip the magic and the stored
    // checksum to match.
    EXPECT_EQ(ResumeChecksum(Bytes(file)), LiteralCrc32(Bytes(covered)));
    // The textbook check value of CRC-32.
    EXPECT_EQ(LiteralCrc32(Bytes("123456789")), 0xCBF43926u);
}

TEST(ResumeFile, GamesNotInProgressGiveOptionsOnly) {
    const ResumeOptions options{2, false, true, false};
    for (const GameStage stage : {GameStage::None, GameStage::Finished, GameStage::Aborted}) {
        SCOPED_TRACE(static_cast<int>(stage));
        ResumeState state = GameInProgress();
        state.options = options;
        state.stage = stage;
        // The read target starts as a game in progress, so the empty board and cleared flags below
        // show that the decoder clears the game part rather than leaving it.
        ResumeState read = GameInProgress();
        ASSERT_EQ(DecodeResumeFile(Bytes(EncodeResumeFile(state)), read), ResumeLoad::OptionsOnly);
        EXPECT_EQ(read.options, options);
        EXPECT_EQ(read.stage, stage);
        // No game: the board is empty, the flags cleared.
        EXPECT_TRUE(SameBoard(read.game.board, Board{}));
        EXPECT_FALSE(read.game.timedGame);
        EXPECT_EQ(read.game.elapsedSeconds, 0.0);
    }
}

TEST(ResumeFile, EveryChangedByteIsRecognised) {
    // A checksum over everything behind the magic: any one byte changed, at
    // any place, in any bit, makes the file damaged, and the state defaults.
    const std::string file = EncodeResumeFile(GameInProgress());
    // Three masks per byte (low bit, high bit, all bits), each giving a byte that differs from the
    // original, including bytes in the magic and in the checksum itself.
    for (std::size_t at = 0; at < file.size(); ++at)
        for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::string damaged = file;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            // Reading into a filled state shows that a damaged file also resets what was there
            // before.
            ResumeState read = GameInProgress();
            ASSERT_EQ(DecodeResumeFile(Bytes(damaged), read), ResumeLoad::Damaged)
                << "byte " << at << " ^ " << int{flip};
            ASSERT_TRUE(IsDefault(read));
        }
}

TEST(ResumeFile, ShortLongAndForeignFilesAreIgnored) {
    const std::string file = EncodeResumeFile(GameInProgress());
    // Every size other than the exact file size must be refused, even the doubled file whose
    // header is intact.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"one byte more", file + '\0'},
        {"doubled", file + file},
        {"a board file", std::string(48729, '\0')},
        {"text", "Rautengitter\nSpielstand\n"},
        {"magic only", file.substr(0, 8)},
        {"header only", file.substr(0, kResumeHeaderSize)},
    };
    // Cuts at 1, 98, 195 and so on up to just below the full size, so every header field and body
    // region gets cut somewhere.
    for (std::size_t length = 1; length < file.size(); length += 97)
        cases.emplace_back("cut to " + std::to_string(length), file.substr(0, length));
    cases.emplace_back("last byte missing", file.substr(0, file.size() - 1));
    for (const auto& [name, bytes] : cases) {
        ResumeState read = GameInProgress();
        EXPECT_EQ(DecodeResumeFile(Bytes(bytes), read), ResumeLoad::Damaged) << name;
        EXPECT_TRUE(IsDefault(read)) << name;
    }
}

TEST(ResumeFile, NumbersOutOfRangeAreDamageEvenWithAGoodChecksum) {
    // Offsets in the body: 0 difficulty, 1 options, 2 stage, 3 game bits,
    // 4..11 elapsed, 12.. values, 741.. clues, 1470.. marks (two bytes).
    const std::size_t body = kResumeHeaderSize;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t byte;
    };
    // Marks take two little-endian bytes per cell, with bit d for digit d: 0x01 in the low byte is
    // digit 0 and 0x04 in the high byte is bit 10, so only bits 1 to 9 are accepted. Value 10 hits
    // cell 100 and clue 255 hits cell 5.
    const Case cases[] = {
        {"difficulty 4", body + 0, 4},
        {"unknown option bit", body + 1, 0x08},
        {"stage 4", body + 2, 4},
        {"unknown game bit", body + 3, 0x08},
        {"elapsed beyond the limit", body + 9, 0x01}, // 2^40 + ...
        {"value 10", body + 12 + 100, 10},
        {"clue 255", body + 741 + 5, 255},
        {"mark of digit 0", body + 1470 + 2 * 40, 0x01},
        {"mark of digit 10", body + 1470 + 2 * 40 + 1, 0x04},
        {"version 2", 8, 2},
        {"version 256", 9, 1},
        {"another length", 10, 0x11},
    };
    for (const Case& k : cases) {
        std::string file = EncodeResumeFile(GameInProgress());
        file[k.at] = static_cast<char>(k.byte);
        // After resealing the checksum passes, so only the range checks can reject these files.
        Reseal(file);
        ResumeState read = GameInProgress();
        EXPECT_EQ(DecodeResumeFile(Bytes(file), read), ResumeLoad::Damaged) << k.name;
        EXPECT_TRUE(IsDefault(read)) << k.name;
    }
    // The same places with the largest number in range are read.
    std::string file = EncodeResumeFile(GameInProgress());
    // Difficulty 3 and all three low bits in each bit byte are the largest accepted values; with
    // the three game bits set, own board, timing and marks are all turned on.
    file[body + 0] = 3;
    file[body + 1] = 7;
    file[body + 3] = 7;
    Reseal(file);
    ResumeState read;
    EXPECT_EQ(DecodeResumeFile(Bytes(file), read), ResumeLoad::Restored);
    EXPECT_EQ(read.options.difficulty, 3);
    EXPECT_TRUE(read.game.ownBoardMode && read.game.timedGame && read.game.showCandidates);
}

TEST(ResumeFile, BoardOutOfStepIsReadWithTheInvariants) {
    // What the writer was given is written as it is; the reader shows every
    // clue and lets the upper copy win, as after reading a board file.
    ResumeState state = GameInProgress();
    Board& board = state.game.board;
    board.cellValue[1][2][8] = 5; // upper copy of (2, 8, 2)
    board.clueValue[1][2][8] = 0;
    board.cellValue[2][8][2] = 7;
    board.clueValue[5][5][5] = 3; // a clue whose cell shows another digit
    board.cellValue[5][5][5] = 1;
    board.clueValue[9][4][4] = 6; // a clue on an empty cell
    board.cellValue[9][4][4] = 0;
    board.cellValue[8][3][3] = 2; // lower copy of (5, 9, 9), upper empty
    board.clueValue[8][3][3] = 0;
    board.cellValue[5][9][9] = 0;
    board.clueValue[5][9][9] = 0;
    ResumeState read;
    ASSERT_EQ(DecodeResumeFile(Bytes(EncodeResumeFile(state)), read), ResumeLoad::Restored);
    const Board& got = read.game.board;
    EXPECT_TRUE(KeepsInvariants(got));
    // The lower copy takes the upper's 5, each clue replaces the shown digit (1 becomes 3), and a
    // clue on an empty cell fills it with 6.
    EXPECT_EQ(got.cellValue[2][8][2], 5);
    EXPECT_EQ(got.cellValue[5][5][5], 3);
    EXPECT_EQ(got.cellValue[9][4][4], 6);
    // The upper copy wins even when it is empty, so the lower copy's 2 is dropped.
    EXPECT_EQ(got.cellValue[8][3][3], 0);
}

TEST(ResumeFile, AnySealedBytesGiveNoGameOrASoundBoard) {
    // Random bodies behind a valid header and checksum: every read is either
    // ignored or gives a board with the invariants.
    RandomSource random(2024);
    const std::string model = EncodeResumeFile(GameInProgress());
    int restored = 0;
    const std::size_t body = kResumeHeaderSize, values = body + 12;
    // The body offsets follow the layout: values at 12, then one clue per stored cell, then two
    // bytes of marks per cell.
    const std::size_t clues = values + kCellsStored, marks = clues + kCellsStored;
    for (int round = 0; round < 400; ++round) {
        std::string file = model;
        const int changes = 1 + random.Random(20);
        for (int i = 0; i < changes; ++i) {
            const auto cell = static_cast<std::size_t>(random.Random(kCellsStored));
            // Out of 20 draws, 1 writes any byte anywhere, 6 write a value 0 to 9, 6 a clue 0 to 9
            // and 7 a mark set. Values and clues stay in range but may disagree with each other or
            // between copies.
            switch (random.Random(20)) {
            case 0: // any byte anywhere in the body
                file[body +
                     static_cast<std::size_t>(random.Random(static_cast<int>(kResumeBodySize)))] =
                    static_cast<char>(random.Random(256));
                break;
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6:
                file[values + cell] = static_cast<char>(random.Random(10));
                break;
            case 7:
            case 8:
            case 9:
            case 10:
            case 11:
            case 12:
                file[clues + cell] = static_cast<char>(random.Random(10));
                break;
            default: {
                // Shifting 0 to 511 left by one sets only bits 1 to 9, so the mark set stays
                // within the accepted bits.
                const int mask = random.Random(512) << 1;
                file[marks + 2 * cell] = static_cast<char>(mask & 0xFF);
                file[marks + 2 * cell + 1] = static_cast<char>(mask >> 8);
            }
            }
        }
        Reseal(file);
        ResumeState read;
        const ResumeLoad load = DecodeResumeFile(Bytes(file), read);
        if (load == ResumeLoad::Restored) ++restored;
        // Whether the read gives Restored, OptionsOnly or Damaged, the board after it keeps the
        // invariants.
        ASSERT_TRUE(KeepsInvariants(read.game.board)) << "round " << round;
        if (load == ResumeLoad::Damaged) {
            ASSERT_TRUE(IsDefault(read));
        }
    }
    EXPECT_GT(restored, 20); // the check above is exercised on restored games
}

TEST(ResumeFile, ElapsedTimeIsStoredInMilliseconds) {
    struct Case {
        double written, read;
    };
    // The largest storable time in seconds; larger or infinite times come back as this limit.
    const double limit = static_cast<double>(kMaxElapsedMilliseconds) / 1000.0;
    // Times are rounded to the nearest millisecond: 0.0004 s is 0.4 ms and becomes 0, while 0.0006
    // s becomes 1 ms. Negative and NaN times read back as 0.
    const Case cases[] = {
        {0.0, 0.0},
        {0.0004, 0.0},
        {0.0006, 0.001},
        {59.96, 59.96},
        {-5.0, 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {std::numeric_limits<double>::infinity(), limit},
        {1e300, limit},
    };
    for (const Case& k : cases) {
        ResumeState state = GameInProgress();
        state.game.elapsedSeconds = k.written;
        ResumeState read;
        ASSERT_EQ(DecodeResumeFile(Bytes(EncodeResumeFile(state)), read), ResumeLoad::Restored);
        EXPECT_DOUBLE_EQ(read.game.elapsedSeconds, k.read) << k.written;
    }
}

TEST(ResumeFile, WriterKeepsTheFileReadable) {
    // Numbers the reader would refuse are never written: a value or clue
    // above 9 becomes empty, a difficulty out of range its nearest.
    ResumeState state = GameInProgress();
    // Each of these would make the reader refuse the file if written unchanged, yet the round trip
    // must still give Restored.
    state.options.difficulty = 7;
    state.game.board.cellValue[4][1][1] = 12;
    state.game.board.clueValue[4][1][2] = 200;
    state.game.board.cellValue[4][1][2] = 200;
    state.game.board.candidateFlag[4][1][3][0] = true; // digit 0 is not part of the board
    ResumeState read;
    ASSERT_EQ(DecodeResumeFile(Bytes(EncodeResumeFile(state)), read), ResumeLoad::Restored);
    EXPECT_EQ(read.options.difficulty, 3);
    EXPECT_EQ(read.game.board.cellValue[4][1][1], 0);
    EXPECT_EQ(read.game.board.clueValue[4][1][2], 0);
    // Slot 0 is never stored, so it reads back false.
    EXPECT_FALSE(read.game.board.candidateFlag[4][1][3][0]);
}

class ResumeFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name give each test its own folder, and leftovers from an
        // earlier run are removed first.
        folder_ = fs::temp_directory_path() /
                  ("rg-resume-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
};

TEST_F(ResumeFileOnDisk, SaveAndLoad) {
    const fs::path file = folder_ / resumeFileName;
    ResumeState read;
    FileResult result;
    // Before any save the file counts as missing, which is kept apart from damaged, and the state
    // stays at its defaults.
    EXPECT_EQ(LoadResumeFile(file, read, &result), ResumeLoad::Missing);
    EXPECT_TRUE(result.Missing());
    EXPECT_TRUE(IsDefault(read));

    const ResumeState state = GameInProgress();
    for (const Durability durability : {Durability::Synced, Durability::Deferred}) {
        ResumeState changed = state;
        // The Deferred pass adds a second to the time, so it must overwrite the first pass's file
        // with different bytes.
        changed.game.elapsedSeconds += durability == Durability::Deferred ? 1.0 : 0.0;
        ASSERT_TRUE(SaveResumeFile(changed, file, durability).ok);
        EXPECT_EQ(ReadAll(file), EncodeResumeFile(changed));
        ASSERT_EQ(LoadResumeFile(file, read), ResumeLoad::Restored);
        EXPECT_TRUE(SameBoard(read.game.board, state.game.board));
        EXPECT_DOUBLE_EQ(read.game.elapsedSeconds, changed.game.elapsedSeconds);
    }
    // Nothing beside the file is left behind (no temporary file, no lock file).
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(ResumeFileOnDisk, SaveReplacesTheFileAsAWhole) {
    // A damaged file is replaced by a new one (another inode), never written
    // into; its mode is kept.
    const fs::path file = folder_ / resumeFileName;
    { std::ofstream(file, std::ios::binary) << "kaputt"; }
    // Owner read and write only (mode 0600), which is checked again after the save.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    ASSERT_TRUE(SaveResumeFile(GameInProgress(), file, Durability::Deferred).ok);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A new inode shows that the file was replaced, not rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    ResumeState read;
    EXPECT_EQ(LoadResumeFile(file, read), ResumeLoad::Restored);
}

TEST_F(ResumeFileOnDisk, WhatCannotBeReadIsToldApart) {
    struct Case {
        const char* name;
        std::string content; // written as the file; "<folder>" makes a folder
        ResumeLoad load;
    };
    const Case cases[] = {
        {"folder in its place", "<folder>", ResumeLoad::Unreadable},
        {"empty file", "", ResumeLoad::Damaged},
        {"foreign file", std::string(48729, '\1'), ResumeLoad::Damaged},
        {"longer than a resume file", EncodeResumeFile(GameInProgress()) + "x",
         ResumeLoad::Damaged},
        {"options only", EncodeResumeFile(ResumeState{}), ResumeLoad::OptionsOnly},
    };
    for (const Case& k : cases) {
        const fs::path file = folder_ / resumeFileName;
        // Each case first removes whatever the previous case left behind, whether a file or a
        // folder.
        fs::remove_all(file);
        if (k.content == "<folder>")
            fs::create_directory(file);
        else
            std::ofstream(file, std::ios::binary) << k.content;
        ResumeState read = GameInProgress();
        EXPECT_EQ(LoadResumeFile(file, read), k.load) << k.name;
        // An options-only file gives back options and stage, so only the other outcomes are
        // checked for the default state.
        if (k.load != ResumeLoad::OptionsOnly) {
            EXPECT_TRUE(IsDefault(read)) << k.name;
        }
    }
    // A folder in its place cannot be replaced: the save fails and says why.
    fs::remove_all(folder_ / resumeFileName);
    fs::create_directory(folder_ / resumeFileName);
    const FileResult saved =
        SaveResumeFile(GameInProgress(), folder_ / resumeFileName, Durability::Deferred);
    // The failure reports the step, the system error and that the old entry is untouched.
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.step, "read");
    EXPECT_EQ(saved.error, std::errc::is_a_directory);
    EXPECT_TRUE(saved.oldFileKept);
    EXPECT_TRUE(fs::is_directory(folder_ / resumeFileName));
}

} // namespace
} // namespace rg
