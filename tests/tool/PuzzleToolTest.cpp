// The puzzle tool's check, generate, export and import commands run as a process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "RuleCheck.h"
#include "ToolFixture.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

using PuzzleToolTest = ToolFixture;

// Saves through a random source fixed at seed 1, so the bytes written depend on the board alone. A
// failing ASSERT ends only this helper, not the calling test.
void Save(const Board& board, const std::string& file, int slot) {
    RandomSource random(1);
    ASSERT_TRUE(SaveBoardSlot(board, file, slot, random).ok);
}

// Returns the board as LoadBoardSlot leaves it, whatever that call reports. Callers judge the load
// by the board's content.
Board Load(const std::string& file, int slot) {
    Board board;
    GameState state;
    LoadBoardSlot(board, state, file, slot);
    return board;
}

// A clue in every place the order of the line turns on: the first cell, a
// shared cell given through its lower copy, the first cell of grid 2 and the
// last cell; plus a player's value, which is no clue.
Board OrderBoard() {
    Board board;
    // Gives the value to both copies of the cell. It marks the clue in this cell, and also in the
    // other copy when OtherCopy names a non-zero grid, so a shared cell is a clue through both of
    // its copies.
    const auto clue = [&board](int g, int c, int r, int v) {
        fixtures::SetBoth(board, g, c, r, v);
        const CellRef other = OtherCopy(g, c, r);
        board.clueValue[g][c][r] = static_cast<std::uint8_t>(v);
        if (other.grid != 0)
            board.clueValue[other.grid][other.column][other.row] = static_cast<std::uint8_t>(v);
    };
    clue(1, 1, 1, 4);
    clue(2, 8, 2, 7); // the same cell as grid 1, column 2, row 8
    clue(2, 1, 1, 5);
    clue(9, 9, 9, 9);
    // Only the value is set and no clueValue, so this cell is a player's value; export must leave
    // it out.
    fixtures::SetBoth(board, 5, 5, 5, 3);
    return board;
}

// Slot 0 is a complete board with every cell a clue, slot 1 is empty, and slot 2 has two clashing
// clues. Each slot's report is compared line for line.
TEST_F(PuzzleToolTest, CheckReportsRuleCluesSolutionsAndRating) {
    const Board solved = fixtures::RelabelledSolvedBoard(4);
    // Copies all 729 cell positions, shared copies included. The clue count expected for slot 0 is
    // 621, so check counts each shared cell once.
    Board full;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                full.cellValue[g][c][r] = full.clueValue[g][c][r] = solved.cellValue[g][c][r];
    Save(full, Path("b.rgt"), 0);
    Save(Board{}, Path("b.rgt"), 1);
    Board clash;
    // Two 8s in row 5 of grid 6 repeat a digit in one row. The expected report is a conflict with
    // 2 clues and no solution.
    clash.cellValue[6][2][5] = clash.clueValue[6][2][5] = 8;
    clash.cellValue[6][9][5] = clash.clueValue[6][9][5] = 8;
    Save(clash, Path("b.rgt"), 2);
    struct Case {
        int slot;
        std::string out;
    };
    for (const Case& k :
         {Case{0, "rule: ok\nclues: 621\nsolutions: 1\nrating: none 0\nsteps:\n"},
          Case{1, "rule: ok\nclues: 0\nsolutions: many\nrating: guessing 300\nsteps: guessing=1\n"},
          Case{2, "rule: conflict\nclues: 2\nsolutions: 0\nrating: none 0\nsteps:\n"}}) {
        // Paths are single-quoted because the arguments form a shell command line.
        const ToolRun run = Tool("check '" + Path("b.rgt") + "' " + std::to_string(k.slot));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, k.out) << k.slot;
        EXPECT_EQ(run.err, "");
    }
}

// One generate run fills the four slots of a file. Standard output then holds a seed line and one
// line per slot, five lines in all.
TEST_F(PuzzleToolTest, GenerateWritesFourPuzzlesReproduciblyFromTheSeed) {
    const ToolRun run = Tool("generate --difficulty leicht --seed 7 -o '" + Path("l.rgt") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "seed: 7");
    const std::string file = ReadAll(Path("l.rgt"));
    // The exact size pins down the written format, so any change to the layout shows up here.
    EXPECT_EQ(file.size(), 48729u);

    for (int slot = 0; slot < 4; ++slot) {
        const Board puzzle = Load(Path("l.rgt"), slot);
        EXPECT_TRUE(CheckBoard(puzzle));
        // Each leicht puzzle keeps at least 290 of the 621 distinct cells as clues.
        EXPECT_GE(ClueCount(puzzle), 290);
        // The slot line and check agree on clues and rating.
        const std::string line = lines[slot + 1];
        // An rfind of the prefix at position 0 that returns 0 is a prefix test: the slot line must
        // begin with its slot number and exact clue count.
        EXPECT_EQ(line.rfind("slot " + std::to_string(slot) + ": clues " +
                                 std::to_string(ClueCount(puzzle)) + ", solver passes ",
                             0),
                  0u)
            << line;
        EXPECT_NE(line.find(" (solved), rating box-single "), std::string::npos) << line;
        const ToolRun check = Tool("check '" + Path("l.rgt") + "' " + std::to_string(slot));
        const std::vector<std::string> report = Lines(check.out);
        ASSERT_EQ(report.size(), 5u);
        EXPECT_EQ(report[4].rfind("steps: box-single=", 0), 0u) << report[4];
        EXPECT_EQ(report[2], "solutions: 1");
        // The text after "rating " (7 characters) in the slot line must equal report[3] with
        // "rating: " (8 characters) cut off. Both commands must therefore name the same step and
        // score.
        EXPECT_EQ(line.substr(line.find("rating ") + 7), report[3].substr(8));
    }

    // The same seed again, into a file that held something else: the same bytes.
    Save(fixtures::PatternSolvedBoard(), Path("again.rgt"), 2);
    ASSERT_EQ(Tool("generate --seed 7 -o '" + Path("again.rgt") + "' --difficulty leicht").status,
              0);
    EXPECT_TRUE(ReadAll(Path("again.rgt")) == file);
    ASSERT_EQ(Tool("generate --difficulty leicht --seed 8 -o '" + Path("other.rgt") + "'").status,
              0);
    // Seed 8 must give other bytes, so the seed really steers the puzzles.
    EXPECT_FALSE(ReadAll(Path("other.rgt")) == file);

    // Without a seed one is drawn and shown, and it repeats the run.
    const ToolRun drawn = Tool("generate --difficulty leicht -o '" + Path("d.rgt") + "'");
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // substr(6) cuts "seed: " from the first output line, which leaves the drawn seed.
    const std::string seed = Lines(drawn.out)[0].substr(6);
    ASSERT_EQ(
        Tool("generate --difficulty leicht --seed " + seed + " -o '" + Path("e.rgt") + "'").status,
        0);
    EXPECT_TRUE(ReadAll(Path("e.rgt")) == ReadAll(Path("d.rgt")));
}

// --count, --jobs and --lines: the puzzles depend on the seed and their
// place in the run alone, whatever the number of threads; files take four
// each, the second named with "-2" before the extension.
TEST_F(PuzzleToolTest, GenerateMakesAnyCountWithAnyJobsTheSameWay) {
    // With --lines the puzzles go to standard output and the seed line goes to standard error.
    const ToolRun one = Tool("generate --difficulty leicht --seed 11 --count 8 --lines --jobs 1");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.err, "seed: 11\n");
    const std::vector<std::string> lines = Lines(one.out);
    ASSERT_EQ(lines.size(), 8u);
    for (const std::string& line : lines) {
        // One character per distinct cell: '.' for an empty cell, otherwise a digit.
        EXPECT_EQ(line.size(), 621u);
        EXPECT_EQ(line.find_first_not_of(".123456789"), std::string::npos);
    }
    // Other jobs and another order of the options give the same output.
    const ToolRun three = Tool("generate --lines --jobs 3 --difficulty leicht --seed 11 --count 8");
    EXPECT_EQ(three.out, one.out);
    const ToolRun five = Tool("generate --difficulty leicht --seed 11 --count 5 --lines");
    // A shorter run gives the first five of the eight lines, so each puzzle depends on its place
    // in the run and not on the count.
    EXPECT_EQ(Lines(five.out), std::vector<std::string>(lines.begin(), lines.begin() + 5));

    const ToolRun files = Tool("generate --difficulty leicht --seed 11 --count 8 --jobs 2 -o '" +
                               Path("p.rgt") + "'");
    ASSERT_EQ(files.status, 0) << files.err;
    const std::vector<std::string> report = Lines(files.out);
    // Nine lines: the seed line and eight slot lines. The second file's lines carry its path in
    // front, so report[5] opens p-2.rgt.
    ASSERT_EQ(report.size(), 9u);
    EXPECT_EQ(report[0], "seed: 11");
    EXPECT_EQ(report[1].rfind("slot 0: clues ", 0), 0u) << report[1];
    EXPECT_EQ(report[5].rfind(Path("p-2.rgt") + " slot 0: clues ", 0), 0u) << report[5];
    // Puzzle i lies in slot i % 4 of p.rgt for i below 4, and of p-2.rgt otherwise. For example, i
    // = 6 is slot 2 of p-2.rgt.
    for (int i = 0; i < 8; ++i) {
        const std::string file = Path(i < 4 ? "p.rgt" : "p-2.rgt");
        const ToolRun exported = Tool("export '" + file + "' " + std::to_string(i % 4));
        EXPECT_EQ(exported.out, lines[i] + "\n") << i;
    }
    // The first file is what a run of four from the same seed writes.
    ASSERT_EQ(Tool("generate --difficulty leicht --seed 11 -o '" + Path("q.rgt") + "'").status, 0);
    EXPECT_TRUE(ReadAll(Path("q.rgt")) == ReadAll(Path("p.rgt")));
}

// A terminal on standard error sees the puzzles counted; a file or a pipe
// sees nothing (the other tests read an empty standard error).
TEST_F(PuzzleToolTest, GenerateCountsThePuzzlesOnATerminal) {
    // Opens a pseudo-terminal master, makes its slave side usable, and takes the slave's path so
    // the tool's standard error can be pointed at it.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    // Held open, so the terminal's output stays readable after the tool ends.
    const int held = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(held, 0);
    // Standard output is thrown away and standard error goes to the terminal, so only the progress
    // text reaches the master.
    const std::string command = std::string("'") + RG_TOOL_PATH +
                                "' generate --difficulty leicht --seed 3 --jobs 2 -o '" +
                                Path("t.rgt") + "' >/dev/null 2>'" + terminal + "' </dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    std::string shown;
    char buffer[512];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
    ::close(held);
    ::close(master);
    EXPECT_NE(shown.find("leicht: 1 of 4 puzzles"), std::string::npos) << shown;
    // The "\r" shows that later counts rewrite the same line rather than starting new ones.
    EXPECT_NE(shown.find("\rleicht: 4 of 4 puzzles"), std::string::npos) << shown;
}

// A classic 9x9 rated by the same rater: an XY-wing is its hardest step.
TEST_F(PuzzleToolTest, RateClassicRatesANineByNine) {
    // An 81-character classic grid, '.' marking an empty cell.
    const std::string puzzle =
        "9..12.....1..6...4...7...8.6.52....3.7.....4.......82.....1........47.9.2.46...3.";
    const ToolRun run = Tool("rate-classic " + puzzle);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("rating: xy-wing ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("steps: box-single=", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(" xy-wing=1"), std::string::npos) << lines[1];
    // The same grid with '0' for empty cells must be rated identically.
    std::string zeros = puzzle;
    std::replace(zeros.begin(), zeros.end(), '.', '0');
    EXPECT_EQ(Tool("rate-classic " + zeros).out, run.out);
    // An empty grid has many solutions: nothing to guess towards.
    EXPECT_EQ(Tool("rate-classic " + std::string(81, '.')).out,
              "rating: guessing 300\nsteps: guessing=1\n");
}

TEST_F(PuzzleToolTest, ExportWritesTheCluesInTheDocumentedOrder) {
    Save(OrderBoard(), Path("o.rgt"), 3);
    const ToolRun run = Tool("export '" + Path("o.rgt") + "' 3");
    ASSERT_EQ(run.status, 0) << run.err;
    // Within a grid the line runs row by row; grids follow in order, and each shared cell is
    // written once, through its grid 1 copy. Grid 2's clue at column 8, row 2 therefore lands at
    // grid 1's row 8, column 2: 7 * 9 + 1 = 64.
    std::string expected(621, '.');
    expected[0] = '4';         // grid 1, row 1, column 1
    expected[7 * 9 + 1] = '7'; // grid 1, row 8, column 2 (grid 2's copy is skipped)
    expected[81] = '5';        // grid 2, row 1, column 1
    // 620 is the last of the 621 characters.
    expected[620] = '9';       // grid 9, row 9, column 9
    EXPECT_EQ(run.out, expected + "\n");
}

TEST_F(PuzzleToolTest, ImportReadsTheLineBackAsCluesIntoItsSlot) {
    // The puzzle goes through save and export, then import, and must come back with the same
    // digest.
    const Board puzzle = fixtures::PuzzleFrom(fixtures::RelabelledSolvedBoard(6), 45, 2);
    Save(puzzle, Path("p.rgt"), 0);
    const std::string line = Lines(Tool("export '" + Path("p.rgt") + "' 0").out).at(0);
    ASSERT_EQ(line.size(), 621u);

    const Board kept = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 30, 4);
    Save(kept, Path("q.rgt"), 1);
    // Importing into slot 2 of a file that already holds slot 1 must leave slot 1 untouched, which
    // the check on slot 1 below confirms.
    const ToolRun run = Tool("import " + line + " -o '" + Path("q.rgt") + "' 2");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const Board imported = Load(Path("q.rgt"), 2);
    EXPECT_EQ(fixtures::Digest(imported), fixtures::Digest(puzzle));
    EXPECT_EQ(fixtures::Digest(Load(Path("q.rgt"), 1)), fixtures::Digest(kept));
    EXPECT_EQ(Lines(Tool("export '" + Path("q.rgt") + "' 2").out).at(0), line);

    // A player's value does not travel: only clues are exported.
    Save(OrderBoard(), Path("o.rgt"), 0);
    const std::string order = Lines(Tool("export '" + Path("o.rgt") + "' 0").out).at(0);
    ASSERT_EQ(Tool("import " + order + " -o '" + Path("r.rgt") + "' 0").status, 0);
    const Board back = Load(Path("r.rgt"), 0);
    // The player's 3 at grid 5, column 5, row 5 is gone after the export and import. The shared
    // clue returns in both copies, and the four clues count once each.
    EXPECT_EQ(back.cellValue[5][5][5], 0);
    EXPECT_EQ(back.clueValue[2][8][2], 7);
    EXPECT_EQ(back.clueValue[1][2][8], 7);
    EXPECT_EQ(ClueCount(back), 4);
}

// The shipped puzzle files are exactly what the recorded commands make
// (the README lists them): generate is reproducible from its seed alone.
TEST_F(PuzzleToolTest, ShippedFilesAreWhatTheRecordedCommandsMake) {
    struct Case {
        const char* difficulty;
        int seed;
    };
    for (const Case& k :
         {Case{"leicht", 5}, Case{"mittel", 2}, Case{"schwer", 3}, Case{"extrem", 4}}) {
        const std::string name = std::string(k.difficulty) + ".rgt";
        const ToolRun run = Tool(std::string("generate --difficulty ") + k.difficulty + " --seed " +
                                 std::to_string(k.seed) + " -o '" + Path(name) + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        // RG_DATA_DIR locates the shipped files. The failure message prints the command that would
        // remake the file.
        EXPECT_TRUE(ReadAll(Path(name)) == ReadAll(fs::path(RG_DATA_DIR) / name))
            << "data/" << name << " differs from: generate --difficulty " << k.difficulty
            << " --seed " << k.seed;
    }
}

// Status 1 marks a usage error and status 2 a file error. Either way standard error holds exactly
// one line and standard output stays empty.
TEST_F(PuzzleToolTest, UsageAndFileErrorsGiveTheirStatusAndOneLine) {
    Save(Board{}, Path("ok.rgt"), 0);
    // A folder named like a board file, so writing to it fails as a file error with status 2.
    fs::create_directories(dir_ / "folder.rgt");
    const std::string dots(621, '.');
    std::string letter = dots;
    letter[100] = 'x';
    std::string zero = dots;
    // '0' is refused by import, although rate-classic takes it as an empty cell.
    zero[5] = '0';
    struct Case {
        std::string arguments;
        int status;
    };
    const Case cases[] = {
        {"check", 1},
        {"check '" + Path("ok.rgt") + "' 4", 1},
        {"check '" + Path("ok.rgt") + "' 0 -o '" + Path("x.rgt") + "' 0", 1},
        {"check '" + Path("missing.rgt") + "' 0", 2},
        {"generate", 1},
        {"generate -o '" + Path("g.rgt") + "'", 1},
        {"generate --difficulty leicht", 1},
        {"generate --difficulty Leicht -o '" + Path("g.rgt") + "'", 1},
        {"generate --difficulty leicht -o", 1},
        {"generate --difficulty leicht --seed x -o '" + Path("g.rgt") + "'", 1},
        {"generate --difficulty leicht -o '" + Path("g.rgt") + "' 0", 1},
        {"generate --difficulty leicht --no-symmetry -o '" + Path("g.rgt") + "'", 1},
        {"generate --difficulty leicht --lines -o '" + Path("g.rgt") + "'", 1},
        {"generate --difficulty leicht --count 3 -o '" + Path("g.rgt") + "'", 1},
        {"generate --difficulty leicht --count 0 --lines", 1},
        {"generate --difficulty leicht --count x --lines", 1},
        {"generate --difficulty leicht --jobs 0 --lines", 1},
        {"generate --difficulty leicht --jobs --lines", 1},
        {"rate-classic", 1},
        {"rate-classic " + std::string(80, '.'), 1},
        {"rate-classic " + std::string(80, '.') + "x", 1},
        {"rate-classic " + std::string(81, '.') + " " + std::string(81, '.'), 1},
        {"generate --difficulty leicht --seed 1 -o '" + Path("no/such/dir/g.rgt") + "'", 2},
        {"generate --difficulty leicht --seed 1 -o '" + Path("folder.rgt") + "'", 2},
        {"export '" + Path("ok.rgt") + "'", 1},
        {"export '" + Path("missing.rgt") + "' 1", 2},
        {"import " + dots, 1},
        {"import " + dots + "." + " -o '" + Path("i.rgt") + "' 0", 1},
        {"import " + dots.substr(1) + " -o '" + Path("i.rgt") + "' 0", 1},
        {"import " + letter + " -o '" + Path("i.rgt") + "' 0", 1},
        {"import " + zero + " -o '" + Path("i.rgt") + "' 0", 1},
        {"import " + dots + " -o '" + Path("i.rgt") + "' 4", 1},
        {"import " + dots + " -o '" + Path("folder.rgt") + "' 0", 2},
    };
    for (const Case& k : cases) {
        const ToolRun run = Tool(k.arguments);
        EXPECT_EQ(run.status, k.status) << k.arguments;
        EXPECT_EQ(Lines(run.err).size(), 1u) << k.arguments << ": " << run.err;
        EXPECT_EQ(run.out, "") << k.arguments;
    }
    // No refused command may leave g.rgt or i.rgt behind.
    EXPECT_FALSE(fs::exists(Path("g.rgt")));
    EXPECT_FALSE(fs::exists(Path("i.rgt")));
}

} // namespace
} // namespace rg
