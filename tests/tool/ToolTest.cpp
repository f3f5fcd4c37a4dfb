// The puzzle tool run as a process: output of show, shuffle into a slot, exit codes and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "RuleCheck.h"
#include "ToolFixture.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

using ToolTest = ToolFixture;

// A board with clues, player values and an empty cell in known places.
Board SampleBoard() {
    const Board solved = fixtures::PatternSolvedBoard();
    Board board = fixtures::PuzzleFrom(solved, 40, 5);
    // Clearing the cell and then its clue leaves cell [1][2][8] without a clue, so the value set
    // on the next line shows as a player's value, not a clue.
    fixtures::SetBoth(board, 1, 2, 8, 0);
    board.clueValue[1][2][8] = 0;
    fixtures::SetBoth(board, 1, 2, 8, solved.cellValue[1][2][8]); // a player value in a shared cell
    // A clue in grid 1, column 1, row 1: the top-left position of grid 1 in the diamond.
    board.clueValue[1][1][1] = board.cellValue[1][1][1] = solved.cellValue[1][1][1];
    // Clue and value both zero, so DiamondText draws this cell as '.'.
    board.clueValue[9][9][9] = board.cellValue[9][9][9] = 0;
    SyncSharedBoxes(board);
    return board;
}

void Save(const Board& board, const std::string& file, int slot) {
    RandomSource random(1);
    ASSERT_TRUE(SaveBoardSlot(board, file, slot, random).ok);
}

TEST_F(ToolTest, ShowDrawsTheDiamondAndTheSummary) {
    const Board board = SampleBoard();
    Save(board, Path("b.rgt"), 2);
    const ToolRun run = Tool("show '" + Path("b.rgt") + "' 2");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // DiamondText gives 33 lines and SummaryText adds three more.
    ASSERT_EQ(lines.size(), 33u + 3u);
    // Grid 1 starts 12 cells from the left edge of the diamond, grid 9 24 cells down.
    const auto at = [&lines](int x, int y) {
        const std::string& line = lines[y];
        // Positions are separated by one blank, so position x is character 2x. Trailing blanks are
        // trimmed, so a position past the end of a line reads as a blank.
        return static_cast<std::size_t>(2 * x) < line.size() ? line[2 * x] : ' ';
    };
    // Grid 1 starts at x 12, y 0, so its column 1, row 1 is at (12, 0), drawn as the clue digit.
    EXPECT_EQ(at(12, 0), static_cast<char>('0' + board.clueValue[1][1][1]));
    // Column 2, row 8 of grid 1 is at x 12 + 2 - 1 = 13 and y 0 + 8 - 1 = 7; a player value v is
    // drawn as the letter 'a' + v - 1.
    EXPECT_EQ(at(13, 7), static_cast<char>('a' + board.cellValue[1][2][8] - 1));
    // Grid 9 starts 24 lines down, so row 9 is at y 24 + 9 - 1 = 32, and column 9 at x 20. The
    // emptied cell shows '.'.
    EXPECT_EQ(at(20, 32), '.');
    // The top-left corner of the diamond lies in no grid.
    EXPECT_EQ(at(0, 0), ' ');
    EXPECT_EQ(lines[33], "rule: ok");
    EXPECT_EQ(lines[34], "clues: " + std::to_string(ClueCount(board)));
    std::string tally = "tally:";
    for (int d = 1; d <= 9; ++d) tally += " " + std::to_string(DigitTally(board)[d]);
    EXPECT_EQ(lines[35], tally);
}

TEST_F(ToolTest, ShowReportsAConflict) {
    Board board;
    // Two 6s in one column of grid 7 break the rule. They are player values, not clues, so the
    // clue count stays 0 and the tally of 6 is 2.
    board.cellValue[7][4][2] = board.cellValue[7][4][8] = 6; // no shared cell
    Save(board, Path("c.rgt"), 0);
    const ToolRun run = Tool("show '" + Path("c.rgt") + "' 0");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("rule: conflict\nclues: 0\ntally: 0 0 0 0 0 2 0 0 0\n"),
              std::string::npos);
}

TEST_F(ToolTest, ShowReadsDamagedFilesWithoutHarm) {
    struct Case {
        std::size_t size;
        char byte;
        int slot;
    };
    // Sizes cover an empty file, files shorter and longer than a whole file, and exactly 48,729
    // bytes (the size of a whole file, as the shuffle test checks), each filled with one repeated
    // byte.
    for (const Case& k : {Case{0, 0, 0}, Case{3000, '\xff', 3}, Case{8000, '\x07', 1},
                          Case{48729, '\x0a', 2}, Case{60000, '\x03', 0}}) {
        const std::string file = Path("damaged.rgt");
        std::ofstream(file, std::ios::binary) << std::string(k.size, k.byte);
        const ToolRun run = Tool("show '" + file + "' " + std::to_string(k.slot));
        ASSERT_EQ(run.status, 0) << k.size << ": " << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 36u) << k.size;
        // Each diamond character must be one that DiamondText draws for a valid cell, so damaged
        // values never surface as stray characters.
        for (int y = 0; y < 33; ++y)
            for (char symbol : lines[y])
                ASSERT_TRUE(symbol == ' ' || symbol == '.' || (symbol >= '1' && symbol <= '9') ||
                            (symbol >= 'a' && symbol <= 'i'))
                    << "size " << k.size << " line " << y;
    }
}

TEST_F(ToolTest, UsageAndFileErrorsGiveTheirStatusAndOneLine) {
    Save(Board{}, Path("ok.rgt"), 0);
    fs::create_directories(dir_ / "folder.rgt");
    struct Case {
        std::string arguments;
        int status;
    };
    // Status 1 is a usage error and 2 a file that cannot be read or written. In "--seed -o",
    // --seed takes "-o" as its number and ParseNumber rejects it. folder.rgt is a directory, so
    // both reading and writing it fail.
    const Case cases[] = {
        {"", 1},
        {"frobnicate", 1},
        {"show", 1},
        {"show '" + Path("ok.rgt") + "' 4", 1},
        {"show '" + Path("ok.rgt") + "' x", 1},
        {"show '" + Path("ok.rgt") + "' 0 extra", 1},
        {"shuffle '" + Path("ok.rgt") + "' 0", 1},
        {"shuffle '" + Path("ok.rgt") + "' 0 --seed -o '" + Path("o.rgt") + "' 0", 1},
        {"show '" + Path("missing.rgt") + "' 0", 2},
        {"show '" + Path("folder.rgt") + "' 0", 2},
        {"shuffle '" + Path("missing.rgt") + "' 0 -o '" + Path("o.rgt") + "' 0", 2},
        {"shuffle '" + Path("ok.rgt") + "' 0 -o '" + Path("no/such/dir/o.rgt") + "' 0", 2},
        {"shuffle '" + Path("ok.rgt") + "' 0 -o '" + Path("folder.rgt") + "' 0", 2},
    };
    for (const Case& k : cases) {
        const ToolRun run = Tool(k.arguments);
        EXPECT_EQ(run.status, k.status) << k.arguments;
        EXPECT_EQ(Lines(run.err).size(), 1u) << k.arguments << ": " << run.err;
        // A failing run prints nothing to standard output.
        EXPECT_EQ(run.out, "") << k.arguments;
    }
    // The failed write into folder.rgt must leave the directory in place.
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.rgt"));
}

TEST_F(ToolTest, ShuffleWritesTheSlotAndKeepsTheOthers) {
    const Board puzzle = fixtures::PuzzleFrom(fixtures::RelabelledSolvedBoard(3), 35, 8);
    Save(puzzle, Path("in.rgt"), 1);
    const Board other = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 20, 9);
    Save(other, Path("out.rgt"), 0);

    const std::string command =
        "shuffle '" + Path("in.rgt") + "' 1 --seed 42 -o '" + Path("out.rgt") + "' 3";
    ASSERT_EQ(Tool(command).status, 0);
    const std::string first = ReadAll(Path("out.rgt"));
    // 48,729 bytes is the size of a whole four-slot file.
    ASSERT_EQ(first.size(), 48729u);

    Board shuffled, kept;
    LoadBoardSlot(shuffled, Path("out.rgt"), 3);
    LoadBoardSlot(kept, Path("out.rgt"), 0);
    // Writing slot 3 must leave slot 0 exactly as it was saved.
    EXPECT_EQ(fixtures::Digest(kept), fixtures::Digest(other));
    EXPECT_NE(fixtures::Digest(shuffled), fixtures::Digest(puzzle));
    // A shuffle changes the board but keeps it valid under the rule check and keeps its number of
    // clues.
    EXPECT_TRUE(CheckBoard(shuffled));
    EXPECT_EQ(ClueCount(shuffled), ClueCount(puzzle));

    // The same seed gives the same file; another variant or seed another board.
    Save(other, Path("out.rgt"), 0);
    ASSERT_EQ(Tool(command).status, 0);
    // Seed 42 drives both the shuffle and the save, so a second run yields the same bytes.
    EXPECT_EQ(ReadAll(Path("out.rgt")), first);
    ASSERT_EQ(Tool("shuffle '" + Path("in.rgt") + "' 1 --seed 42 --no-symmetry -o '" +
                   Path("out2.rgt") + "' 3")
                  .status,
              0);
    Board asymmetric;
    LoadBoardSlot(asymmetric, Path("out2.rgt"), 3);
    EXPECT_NE(fixtures::Digest(asymmetric), fixtures::Digest(shuffled));
}

} // namespace
} // namespace rg
