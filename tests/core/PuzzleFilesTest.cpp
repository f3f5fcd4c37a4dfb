// Whole puzzle files written at once, and the data directory's own puzzle files against the
// shipped ones.
#include "PuzzleFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "BoardFixtures.h"
#include "DiamondCells.h"
#include "GameState.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test in a data directory of its own (the current folder).
class PuzzleFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        start_ = fs::current_path();
        dir_ = fs::temp_directory_path() /
               ("rg-puzzles-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(start_);
        fs::remove_all(dir_);
    }

    static std::array<Board, 4> FourBoards() {
        std::array<Board, 4> boards;
        for (int slot = 0; slot < 4; ++slot)
            boards[slot] =
                fixtures::PuzzleFrom(fixtures::RelabelledSolvedBoard(slot), 40 + slot, 3);
        boards[2].candidateFlag[4][5][6][7] = true;
        return boards;
    }

    fs::path start_, dir_;
};

TEST_F(PuzzleFilesTest, SaveBoardFileWritesAllFourSlotsAndAFreshFiller) {
    // Whatever the file held, longer than a board file included, goes.
    std::ofstream(dir_ / "p.rgt", std::ios::binary) << std::string(60000, '\x07');
    const std::array<Board, 4> boards = FourBoards();
    RandomSource random(42);
    ASSERT_TRUE(SaveBoardFile(boards, "p.rgt", random).ok);
    const std::string bytes = Bytes("p.rgt");
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kBoardFileSize));
    for (int slot = 0; slot < 4; ++slot) {
        Board board;
        GameState state;
        ASSERT_EQ(LoadBoardSlot(board, state, "p.rgt", slot), LoadOutcome::LoadedWithCandidates);
        EXPECT_EQ(fixtures::Digest(board), fixtures::Digest(boards[slot])) << slot;
    }
    // The filler is the first 729 draws of the source.
    RandomSource same(42);
    for (int i = 0; i < kFillerSize; ++i)
        ASSERT_EQ(static_cast<unsigned char>(bytes[kFillerOffset + i]), same.Random(9) + 1) << i;

    // A folder in the file's place: nothing written, the folder stays.
    fs::create_directory("folder.rgt");
    const SaveResult failed = SaveBoardFile(boards, "folder.rgt", random);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.step, "read");
    EXPECT_TRUE(fs::is_directory("folder.rgt"));
}

TEST_F(PuzzleFilesTest, OwnFilesGoAndTheShippedOnesArePlayedAgain) {
    const std::vector<fs::path> shipped = {dir_ / "elsewhere"};
    fs::create_directory(shipped[0]);
    EXPECT_FALSE(DataDirectoryIsShipped(shipped));
    EXPECT_TRUE(OwnPuzzleFiles(shipped).empty());
    RandomSource random(1);
    ASSERT_TRUE(WriteOwnPuzzleFile("extrem.rgt", FourBoards(), random, shipped).ok);
    ASSERT_TRUE(WriteOwnPuzzleFile("leicht.rgt", FourBoards(), random, shipped).ok);
    EXPECT_FALSE(fs::exists(kKeptShippedFolder));
    EXPECT_EQ(OwnPuzzleFiles(shipped), (std::vector<std::string>{"leicht.rgt", "extrem.rgt"}));
    EXPECT_TRUE(UseShippedPuzzleFiles(shipped).ok);
    EXPECT_FALSE(fs::exists("leicht.rgt"));
    EXPECT_FALSE(fs::exists("extrem.rgt"));
    EXPECT_TRUE(OwnPuzzleFiles(shipped).empty());
}

// The data directory is the folder the shipped files were installed into:
// a shipped file is no own one, an own file keeps the shipped one aside, and
// going back puts it in place again.
TEST_F(PuzzleFilesTest, InTheShippedFolderTheShippedFileComesBack) {
    const std::vector<fs::path> shipped = {fs::path("..") / dir_.filename()};
    ASSERT_TRUE(DataDirectoryIsShipped(shipped));
    RandomSource random(2);
    const std::array<Board, 4> first = FourBoards();
    ASSERT_TRUE(SaveBoardFile(first, "mittel.rgt", random).ok);
    const std::string original = Bytes("mittel.rgt");
    EXPECT_TRUE(OwnPuzzleFiles(shipped).empty());

    std::array<Board, 4> second = first;
    std::swap(second[0], second[3]);
    ASSERT_TRUE(WriteOwnPuzzleFile("mittel.rgt", second, random, shipped).ok);
    EXPECT_EQ(Bytes(fs::path(kKeptShippedFolder) / "mittel.rgt"), original);
    const std::string own = Bytes("mittel.rgt");
    EXPECT_NE(own, original);
    // A second own file does not replace the kept shipped one.
    ASSERT_TRUE(WriteOwnPuzzleFile("mittel.rgt", first, random, shipped).ok);
    EXPECT_EQ(Bytes(fs::path(kKeptShippedFolder) / "mittel.rgt"), original);
    EXPECT_EQ(OwnPuzzleFiles(shipped), std::vector<std::string>{"mittel.rgt"});

    EXPECT_TRUE(UseShippedPuzzleFiles(shipped).ok);
    EXPECT_EQ(Bytes("mittel.rgt"), original);
    EXPECT_FALSE(fs::exists(kKeptShippedFolder));
    EXPECT_TRUE(OwnPuzzleFiles(shipped).empty());
}

} // namespace
} // namespace rg
