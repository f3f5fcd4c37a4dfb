// The puzzle tool tells every failure: lost standard output, concurrent saves into one file, a
// generate that cannot be written, arguments with line breaks, write-protected files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "ToolFixture.h"
#include "Unprivileged.h"

namespace rg {
namespace {

void Save(const Board& board, const std::string& file, int slot) {
    RandomSource random(1);
    ASSERT_TRUE(SaveBoardSlot(board, file, slot, random).ok);
}

class ToolFailuresTest : public ToolFixture {
  protected:
    // The clues line of a puzzle, by the tool's own export.
    std::string LineOf(const Board& puzzle) {
        const std::string file = Path("source.rgt");
        Save(puzzle, file, 0);
        return Lines(Tool("export '" + file + "' 0").out).at(0);
    }
};

// Whatever a command printed must arrive: when standard output cannot take
// it (a full disk), the tool says so in one line and exits with 2.
TEST_F(ToolFailuresTest, LostStandardOutputExitsWithTwo) {
    Save(fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 40, 1), Path("b.rgt"), 0);
    const std::string board = "'" + Path("b.rgt") + "'";
    for (const std::string& arguments :
         {"show " + board + " 0", "check " + board + " 0", "export " + board + " 0",
          "solve " + board + " 0", std::string("--help"),
          "generate --difficulty leicht --seed 1 -o '" + Path("g.rgt") + "'"}) {
        const ToolRun run = ToolIn("", arguments, "/dev/full");
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.err, "rautengitter-tool: cannot write to standard output: No space left on "
                           "device\n")
            << arguments;
    }
    // Without output to lose, a full standard output does no harm.
    const ToolRun quiet = ToolIn(
        "", "import " + std::string(621, '.') + " -o '" + Path("i.rgt") + "' 0", "/dev/full");
    EXPECT_EQ(quiet.status, 0) << quiet.err;
}

// Four tool runs saving into four slots of one file at once keep all four
// slots, round after round.
TEST_F(ToolFailuresTest, ConcurrentSavesIntoOneFileKeepEverySlot) {
    std::string lines[4];
    for (int slot = 0; slot < 4; ++slot)
        lines[slot] = LineOf(fixtures::PuzzleFrom(
            fixtures::RelabelledSolvedBoard(static_cast<std::uint64_t>(slot + 1)), 40,
            static_cast<std::uint64_t>(slot)));
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const std::string file = Path("shared" + std::to_string(round) + ".rgt");
        std::string command;
        for (int slot = 0; slot < 4; ++slot)
            command += "'" + std::string(RG_TOOL_PATH) + "' import " + lines[slot] + " -o '" +
                       file + "' " + std::to_string(slot) + " & ";
        ASSERT_EQ(std::system((command + "wait").c_str()), 0);
        for (int slot = 0; slot < 4; ++slot) {
            const ToolRun run = Tool("export '" + file + "' " + std::to_string(slot));
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, lines[slot] + "\n") << slot;
        }
    }
}

// generate writes its four puzzles in one step: when the file cannot be
// written whole, the old one stays as it was and nothing is left beside it.
TEST_F(ToolFailuresTest, GenerateWritesAllFourPuzzlesOrNone) {
    const Board old = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 30, 2);
    for (int slot = 0; slot < 4; ++slot) Save(old, Path("g.rgt"), slot);
    const std::string before = ReadAll(Path("g.rgt"));
    // The file-size limit stops the write half-way, as a full disk would
    // (the shell counts it in blocks of 512 bytes: 40 make 20,480 bytes).
    const ToolRun run =
        ToolIn("trap '' XFSZ; ulimit -f 40;",
               "generate --difficulty leicht --seed 1 -o '" + Path("g.rgt") + "'", "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
    EXPECT_TRUE(ReadAll(Path("g.rgt")) == before);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().rfind("std", 0) != 0)
            left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"g.rgt"});
}

// A line break or other control character in an argument is written as an
// escape, so every message stays one line. (Inside single quotes the shell
// passes line breaks and control characters as they are.)
TEST_F(ToolFailuresTest, MessagesNamingArgumentsStayOneLine) {
    Save(Board{}, Path("a.rgt"), 0);
    struct Case {
        std::string arguments;
        int status;
        std::string part; // what the one line must hold
    };
    const Case cases[] = {
        {"show '" + Path("zwei\nzeilen.rgt") + "' 0", 2, "zwei\\nzeilen.rgt"},
        {"show '" + Path("a.rgt") + "' '1\n'", 1, "invalid slot: '1\\n'"},
        {"'sh\now'", 1, "unknown command 'sh\\now'"},
        {"check '" + Path("x\r\t\x1b.rgt") + "' 0", 2, "x\\r\\t\\x1b.rgt"},
        {"generate --difficulty 'leicht\n' -o g", 1, "invalid difficulty: 'leicht\\n'"},
        {"import '" + std::string(620, '.') + "\n' -o '" + Path("i.rgt") + "' 0", 1,
         "character 621 of the line is byte 10"},
    };
    for (const Case& k : cases) {
        const ToolRun run = Tool(k.arguments);
        EXPECT_EQ(run.status, k.status) << k.arguments;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find(k.part), std::string::npos) << run.err;
        EXPECT_EQ(run.err.rfind("rautengitter-tool: ", 0), 0u) << run.err;
    }
}

// import counts the characters of its line as typed, not the bytes.
TEST_F(ToolFailuresTest, ImportCountsCharacters) {
    const std::string dots(620, '.');
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {dots + "\xc3\xa4", "character 621 of the line is '\xc3\xa4', not a digit 1..9 or '.'"},
        {dots + ".\xc3\xa4", "the line has 622 characters, not 621"},
        {std::string(300, '.') + "\xe2\x82\xac" + std::string(320, '.'),
         "character 301 of the line is '\xe2\x82\xac', not a digit 1..9 or '.'"},
        {dots + "\xc3", "character 621 of the line is byte 195, not a digit 1..9 or '.'"},
        {dots.substr(1) + "\xc2\x85.", "character 620 of the line is bytes 194 133, not a "
                                       "digit 1..9 or '.'"},
    };
    for (const Case& k : cases) {
        const ToolRun run = Tool("import '" + k.line + "' -o '" + Path("i.rgt") + "' 0");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("rautengitter-tool: " + k.message + "; usage: ", 0), 0u) << run.err;
    }
    EXPECT_FALSE(fs::exists(Path("i.rgt")));
}

// As an ordinary user: a write-protected board file is never replaced, and
// one in a folder the user may not write into is saved into the file itself.
TEST_F(ToolFailuresTest, WriteProtectedOutputIsNeverReplaced) {
    std::string why;
    const auto user = fixtures::FindUnprivilegedUser(why);
    if (!user) GTEST_SKIP() << why;
    if (user->inChild && ::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "setpriv is needed to run the tool as an ordinary user";
    const std::string prelude = user->inChild ? "setpriv --reuid=" + std::to_string(user->uid) +
                                                    " --regid=" + std::to_string(user->gid) +
                                                    " --clear-groups"
                                              : "";
    const std::string line = LineOf(fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 35, 3));
    fs::create_directory(dir_ / "sub");
    Save(Board{}, Path("sub/p.rgt"), 1);
    const std::string before = ReadAll(Path("sub/p.rgt"));
    const auto import = [&] {
        return ToolIn(prelude, "import " + line + " -o '" + Path("sub/p.rgt") + "' 2",
                      Path("sub.out"));
    };
    fixtures::GiveTo(dir_, *user, 0755);
    fixtures::GiveTo(dir_ / "sub", *user, 0755);
    fixtures::GiveTo(Path("sub/p.rgt"), *user, 0444);
    ToolRun run = import();
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "rautengitter-tool: cannot write '" + Path("sub/p.rgt") +
                           "' (write): Permission denied\n");
    EXPECT_TRUE(ReadAll(Path("sub/p.rgt")) == before);

    fixtures::GiveTo(Path("sub/p.rgt"), *user, 0644);
    fixtures::GiveTo(dir_ / "sub", *user, 0555);
    run = import();
    ::chmod((dir_ / "sub").c_str(), 0755);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(Tool("export '" + Path("sub/p.rgt") + "' 2").out).at(0), line);
    struct stat info {};
    ASSERT_EQ(::stat(Path("sub/p.rgt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

} // namespace
} // namespace rg
