// Tests of the hall of fame shared by two games and kept through foreign files: merged changes,
// concurrent entries, files of other line ends, unreadable files and changes saved later.
#include <algorithm>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FameTestFiles.h"
#include "FileResultText.h"
#include "HallOfFame.h"
#include "Unprivileged.h"

namespace rg {
namespace {

using namespace fametest;
using fixtures::Describe;

class FameSharingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rg-famesharing-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
        file = dir / "Champions.Rhm";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A finished timed game of one of the games, its name confirmed.
    ChampionOutcome Finish(HallOfFame& fame, FakeWindow& window, int difficulty,
                           const std::string& time, const std::string& name) {
        window.fame = &fame;
        window.names = {name};
        return CheckForChampion(fame, Finished(difficulty, time), Seconds(time), window.Hooks(),
                                file);
    }

    // The names of a list as the file holds it now, place by place.
    std::vector<std::string> NamesInFile(int d) const {
        HallOfFame now;
        EXPECT_EQ(LoadHallOfFame(now, file), FameLoadOutcome::Loaded);
        std::vector<std::string> names;
        for (int place = 1; place <= kFamePlaces && IsListedPlace(now, d, place); ++place)
            names.push_back(now.fameName[d][place]);
        return names;
    }

    fs::path dir;
    fs::path file;
};

// A file of LF (or CR) line ends with entries in all four lists, one with a
// time not of the clock's form: a new Leicht champion keeps every earlier
// entry, and the file is written back as 120 CR LF lines.
TEST_F(FameSharingTest, NewChampionKeepsEveryEntryOfAFileWithOtherLineEnds) {
    for (const std::string end : {"\n", "\r"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR");
        std::vector<std::string> lines = EmptyLines();
        for (int d = 0; d < kFameDifficulties; ++d)
            for (int place = 1; place <= 5; ++place) {
                lines[NameLine(d, place)] = "Spieler " + std::to_string(d) + std::to_string(place);
                lines[NameLine(d, place) + 1] = "0" + std::to_string(place) + ".05.2024";
                lines[NameLine(d, place) + 2] = PlaceTime(place);
            }
        lines[NameLine(2, 5) + 2] = "lang"; // kept as read
        std::string bytes;
        for (const std::string& line : lines) bytes += line + end;
        WriteBytes(file, bytes);

        HallOfFame fame;
        ASSERT_EQ(LoadHallOfFame(fame, file), FameLoadOutcome::Loaded);
        FakeWindow window;
        const ChampionOutcome outcome = Finish(fame, window, 0, "00:02:30.0", "Neu");
        ASSERT_EQ(outcome.place, 3);
        ASSERT_TRUE(outcome.saved.ok) << Describe(outcome.saved);

        const std::string written = ReadBytes(file);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), kFameFileLines);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), kFameFileLines);
        EXPECT_EQ(NamesInFile(0),
                  (std::vector<std::string>{"Spieler 01", "Spieler 02", "Neu", "Spieler 03",
                                            "Spieler 04", "Spieler 05"}));
        for (int d = 1; d < kFameDifficulties; ++d) EXPECT_EQ(NamesInFile(d).size(), 5u) << d;
        HallOfFame reread;
        LoadHallOfFame(reread, file);
        EXPECT_EQ(reread.fameTime[2][5], "lang");
        EXPECT_EQ(reread.fameName[2][5], "Spieler 25");
        EXPECT_TRUE(SameTables(reread, fame));
    }
}

// Two games read the hall of fame at start-up. Each change the one makes is
// made to the file as it is at that moment, so the other's stale tables
// never write back over what the first saved, and each shows the merge.
TEST_F(FameSharingTest, TwoGamesOnOneFileKeepEveryChange) {
    HallOfFame a, b;
    LoadHallOfFame(a, file);
    LoadHallOfFame(b, file);
    FakeWindow windowA, windowB;

    EXPECT_EQ(Finish(a, windowA, 0, "00:05:00.0", "Anna").place, 1);
    EXPECT_EQ(Finish(b, windowB, 0, "00:04:00.0", "Bert").place, 1); // b never saw Anna
    EXPECT_EQ(NamesInFile(0), (std::vector<std::string>{"Bert", "Anna"}));
    ASSERT_EQ(windowB.seenWhenShown.size(), 1u);
    EXPECT_EQ(windowB.seenWhenShown[0].fameName[0][2], "Anna"); // b's list shows both

    // a enters in Mittel; b, which has not looked since, clears Leicht.
    EXPECT_EQ(Finish(a, windowA, 1, "00:09:00.0", "Anna").place, 1);
    FameChange clear;
    clear.kind = FameChange::Kind::Clear;
    clear.difficulty = 0;
    ASSERT_TRUE(ChangeHallOfFame(b, clear, file).ok);
    EXPECT_EQ(NamesInFile(0), std::vector<std::string>{});
    EXPECT_EQ(NamesInFile(1), std::vector<std::string>{"Anna"});
    EXPECT_EQ(b.fameName[1][1], "Anna"); // b's tables are the merge

    // A time that would have entered a's stale list but not the list as it is
    // now: nobody is asked, nothing is written.
    for (int place = 1; place <= kFamePlaces; ++place)
        Finish(b, windowB, 3, PlaceTime(place), "Bert " + std::to_string(place));
    const std::string full = ReadBytes(file);
    windowA = FakeWindow{};
    EXPECT_EQ(Finish(a, windowA, 3, "00:30:00.0", "Anna").place, 0);
    EXPECT_TRUE(windowA.asked.empty());
    EXPECT_EQ(ReadBytes(file), full);
}

// Games saving at the same moment: every entry is kept.
TEST_F(FameSharingTest, EntriesSavedAtOnceAreAllKept) {
    constexpr int kGames = 8, kEntries = 4;
    std::vector<std::thread> games;
    std::vector<FameSaveResult> results(kGames * kEntries);
    for (int game = 0; game < kGames; ++game)
        games.emplace_back([&, game] {
            HallOfFame fame;
            LoadHallOfFame(fame, file);
            for (int entry = 0; entry < kEntries; ++entry) {
                const std::string time =
                    "00:0" + std::to_string(game) + ":0" + std::to_string(entry) + ".0";
                const FameChange change{FameChange::Kind::Enter, game % kFameDifficulties,
                                        "G" + std::to_string(game) + "E" + std::to_string(entry),
                                        "01.01.2025", time};
                results[static_cast<std::size_t>(game * kEntries + entry)] =
                    ChangeHallOfFame(fame, change, file);
            }
        });
    for (std::thread& game : games) game.join();
    for (const FameSaveResult& result : results) EXPECT_EQ(Describe(result), "ok");
    for (int d = 0; d < kFameDifficulties; ++d) {
        std::vector<std::string> expected;
        for (const int game : {d, d + kFameDifficulties})
            for (int entry = 0; entry < kEntries; ++entry)
                expected.push_back("G" + std::to_string(game) + "E" + std::to_string(entry));
        EXPECT_EQ(NamesInFile(d), expected) << d;
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Champions.Rhm"});
}

// A file that exists but cannot be read is never replaced: the champion's
// save fails with the reason and the file stays; the entry is kept for the
// run, as the list shows.
TEST_F(FameSharingTest, UnreadableFileIsNeverReplaced) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    HallOfFame fame;
    EXPECT_EQ(LoadHallOfFame(fame, file), FameLoadOutcome::Unreadable);
    FakeWindow window;
    const ChampionOutcome outcome = Finish(fame, window, 2, "00:03:00.0", "Pia");
    EXPECT_EQ(outcome.place, 1);
    EXPECT_EQ(Describe(outcome.saved), fixtures::FailedAt("read", FileError::NotAFile));
    ASSERT_EQ(window.failures.size(), 1u);
    EXPECT_EQ(FameSaveErrorText("Champions.Rhm", window.failures[0]),
              "Die Ruhmeshalle konnte nicht in \"Champions.Rhm\" gesichert werden.\n"
              "An seiner Stelle steht keine gewöhnliche Datei.\n"
              "Die bisherige Datei ist unverändert.");
    struct stat info {};
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    ASSERT_EQ(window.seenWhenShown.size(), 1u);
    EXPECT_EQ(window.seenWhenShown[0].fameName[2][1], "Pia");

    // A file the user may not read, as an ordinary user.
    std::string why;
    const auto user = fixtures::FindUnprivilegedUser(why);
    if (!user) GTEST_SKIP() << why;
    fs::remove(file);
    HallOfFame previous;
    FillList(previous, 0);
    ASSERT_TRUE(SaveHallOfFame(previous, file).ok);
    const std::string bytes = ReadBytes(file);
    fixtures::GiveTo(dir, *user, 0755);
    fixtures::GiveTo(file, *user, 0200);
    const fs::path path = file;
    const auto text = fixtures::RunUnprivileged(*user, [&path] {
        HallOfFame mine;
        FakeWindow mineWindow;
        mineWindow.names = {std::string("Ute")};
        const ChampionOutcome entered =
            CheckForChampion(mine, Finished(0, "00:00:30.0"), 30.0, mineWindow.Hooks(), path);
        return std::to_string(entered.place) + "|" +
               FameSaveErrorText(path.filename().string(), entered.saved);
    });
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "1|Die Ruhmeshalle konnte nicht in \"Champions.Rhm\" gesichert werden.\n"
                     "Keine Leseberechtigung.\nDie bisherige Datei ist unverändert.");
    EXPECT_EQ(ReadBytes(file), bytes);
}

// A change that could not be saved stays in the tables and is written with
// the next change that can be, onto the file as it is then.
TEST_F(FameSharingTest, UnsavedChangeIsWrittenWithTheNextSave) {
    fs::create_directory(file); // no file can be read or written there
    HallOfFame fame;
    const FameChange first{FameChange::Kind::Enter, 1, "Erste", "01.01.2025", "00:07:00.0"};
    EXPECT_FALSE(ChangeHallOfFame(fame, first, file).ok);
    EXPECT_EQ(fame.fameName[1][1], "Erste");
    ASSERT_EQ(fame.unsaved.size(), 1u);

    // Mended; meanwhile another game has written an entry of its own.
    fs::remove(file);
    HallOfFame other;
    const FameChange theirs{FameChange::Kind::Enter, 1, "Andere", "01.01.2025", "00:06:00.0"};
    ASSERT_TRUE(ChangeHallOfFame(other, theirs, file).ok);
    EXPECT_EQ(RefreshHallOfFame(fame, file), FameLoadOutcome::Loaded);
    EXPECT_EQ(fame.fameName[1][1], "Andere"); // shown with the unsaved entry below it
    EXPECT_EQ(fame.fameName[1][2], "Erste");

    const FameChange second{FameChange::Kind::Enter, 3, "Zweite", "02.01.2025", "00:20:00.0"};
    ASSERT_TRUE(ChangeHallOfFame(fame, second, file).ok);
    EXPECT_TRUE(fame.unsaved.empty());
    EXPECT_EQ(NamesInFile(1), (std::vector<std::string>{"Andere", "Erste"}));
    EXPECT_EQ(NamesInFile(3), std::vector<std::string>{"Zweite"});
}

} // namespace
} // namespace rg
