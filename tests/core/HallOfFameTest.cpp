// Tests of the hall of fame: empty places, the time form, name cleaning, Windows-1252, the file and
// its damaged forms, atomic saves and the champion check.
#include "HallOfFame.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Windows1252.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

// The file lines of an empty hall of fame, CR LF after each.
std::vector<std::string> EmptyLines() {
    std::vector<std::string> lines;
    for (int place = 0; place < kFameDifficulties * kFamePlaces; ++place) {
        lines.push_back("");
        lines.push_back("");
        lines.push_back("9");
    }
    return lines;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Line index (0-based) of the name of place (d, place).
std::size_t NameLine(int d, int place) {
    return static_cast<std::size_t>((d * kFamePlaces + place - 1) * 3);
}

void ExpectEmpty(const HallOfFame& fame, int d, int place) {
    EXPECT_EQ(fame.fameName[d][place], "") << d << "/" << place;
    EXPECT_EQ(fame.fameDate[d][place], "") << d << "/" << place;
    EXPECT_EQ(fame.fameTime[d][place], "9") << d << "/" << place;
}

void ExpectAllEmpty(const HallOfFame& fame) {
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place) ExpectEmpty(fame, d, place);
}

bool SameTables(const HallOfFame& a, const HallOfFame& b) {
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place)
            if (a.fameName[d][place] != b.fameName[d][place] ||
                a.fameDate[d][place] != b.fameDate[d][place] ||
                a.fameTime[d][place] != b.fameTime[d][place])
                return false;
    return true;
}

// Place i of difficulty d holds "Spieler i", "0i.05.2024" and the time
// 00:0i:00.0 (place 10: 00:10:00.0), strictly increasing.
std::string PlaceTime(int place) {
    return "00:" + std::string(place < 10 ? "0" : "") + std::to_string(place) + ":00.0";
}
void FillList(HallOfFame& fame, int d) {
    for (int place = 1; place <= kFamePlaces; ++place) {
        fame.fameName[d][place] = "Spieler " + std::to_string(place);
        fame.fameDate[d][place] = std::to_string(place) + ".05.2024";
        fame.fameTime[d][place] = PlaceTime(place);
    }
}

TEST(HallOfFame, StartsEmptyAndResetsAndClears) {
    HallOfFame fame;
    ExpectAllEmpty(fame);
    for (int d = 0; d < kFameDifficulties; ++d) FillList(fame, d);
    ClearFameList(fame, 2);
    for (int place = 1; place <= kFamePlaces; ++place) {
        ExpectEmpty(fame, 2, place);
        EXPECT_EQ(fame.fameTime[1][place], PlaceTime(place)); // other lists untouched
        EXPECT_EQ(fame.fameName[3][place], "Spieler " + std::to_string(place));
    }
    ResetHallOfFame(fame);
    ExpectAllEmpty(fame);
    EXPECT_THROW(ClearFameList(fame, 4), std::out_of_range);
    EXPECT_THROW(ClearFameList(fame, -1), std::out_of_range);
}

TEST(HallOfFame, TimeForm) {
    const std::pair<const char*, bool> cases[] = {
        {"00:03:07.4", true},  {"89:59:59.9", true},  {"99:59:59.9", true},
        {"9", false},          {"", false},           {"X", false},
        {"0:03:07.4", false},  {"00:03:07", false},   {"00:03:07.45", false},
        {"00-03-07.4", false}, {"00:03:07,4", false}, {"00:60:00.0", false},
        {"00:00:60.0", false}, {"00:0a:07.4", false}, {" 00:03:07.4", false},
    };
    for (const auto& [time, valid] : cases) EXPECT_EQ(IsFameTime(time), valid) << time;
}

TEST(HallOfFame, CleaningRemovesBreaksAndControlsAndKeepsWhatTheFileCanHold) {
    const std::pair<std::string, std::string> cases[] = {
        {"Anna", "Anna"},
        {"Max;Moritz", "Max;Moritz"},
        {"Jürgen Müller €", "Jürgen Müller €"},
        {"Zeile\r\nzwei", "Zeilezwei"},
        {"a\nb\rc\td\x7f"
         "e",
         "abcde"},
        {std::string("x\0y", 3), "xy"},
        {"\xc2\x85"
         "NEL\xc2\x9f",
         "NEL"}, // C1 controls
        {"a\xe2\x80\xa8"
         "b\xe2\x80\xa9",
         "ab"},                      // line and paragraph separators
        {"\xc5\x81ukasz", "?ukasz"}, // Ł has no Windows-1252 byte
        {"\xf0\x9f\x98\x80!", "?!"}, // neither has an emoji
        {"\xff\xfe"
         "ok",
         "??ok"},                // bytes that are no UTF-8
        {"\xc0\xaf", "??"},      // overlong form
        {"\xed\xa0\x80", "???"}, // surrogate
        {"\xe2\x82", "??"},      // cut-off sequence
        {"  ", "  "},            // blanks stay: no trimming
    };
    for (const auto& [raw, clean] : cases) EXPECT_EQ(CleanFameText(raw), clean) << raw;
    const std::string longName(kMaxFameText + 5, 'x');
    EXPECT_EQ(CleanFameText(longName).size(), kMaxFameText);
    const std::string longUmlauts = [] {
        std::string text;
        for (std::size_t i = 0; i < kMaxFameText + 5; ++i) text += "ä";
        return text;
    }();
    EXPECT_EQ(Utf8ToWindows1252(CleanFameText(longUmlauts)).size(), kMaxFameText);
}

TEST(Windows1252, TableAndRoundTrip) {
    const std::pair<unsigned char, char32_t> known[] = {
        {0x41, U'A'},   {0x80, 0x20AC}, {0x84, 0x201E}, {0x8A, 0x0160}, {0x92, 0x2019},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xC4, U'Ä'},   {0xE4, U'ä'},   {0xDF, U'ß'},
        {0xFF, U'ÿ'},   {0x81, 0x0081}, {0x8D, 0x008D}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const auto& [byte, character] : known) {
        EXPECT_EQ(Windows1252Character(byte), character) << int(byte);
        EXPECT_EQ(Windows1252Byte(character), byte) << int(byte);
    }
    EXPECT_EQ(Windows1252Byte(0x0141), -1); // Ł
    EXPECT_EQ(Windows1252Byte(0x0100), -1);
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    EXPECT_EQ(Windows1252ToUtf8("M\xfc"
                                "ller \x80"),
              "Müller €");
    EXPECT_EQ(Utf8ToWindows1252("Müller €"), "M\xfc"
                                             "ller \x80");
}

class HallOfFameFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rg-halloffame-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "Champions.Rhm";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<fs::path> FolderEntries() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(HallOfFameFileTest, SavedFileIsOneHundredTwentyCrLfLinesInWindows1252) {
    HallOfFame fame;
    fame.fameName[0][1] = "Jürgen";
    fame.fameDate[0][1] = "03.05.2024";
    fame.fameTime[0][1] = "00:03:07.4";
    fame.fameName[3][10] = "Zoë €";
    fame.fameDate[3][10] = "04.05.2024";
    fame.fameTime[3][10] = "01:00:00.0";
    ASSERT_TRUE(SaveHallOfFame(fame, file).ok);

    std::vector<std::string> lines = EmptyLines();
    lines[0] = "J\xfcrgen";
    lines[1] = "03.05.2024";
    lines[2] = "00:03:07.4";
    lines[117] = "Zo\xeb \x80";
    lines[118] = "04.05.2024";
    lines[119] = "01:00:00.0";
    EXPECT_EQ(ReadBytes(file), JoinCrLf(lines));

    HallOfFame loaded;
    FillList(loaded, 2); // overwritten by the load
    EXPECT_EQ(LoadHallOfFame(loaded, file), FameLoadOutcome::Loaded);
    EXPECT_TRUE(SameTables(loaded, fame));
}

TEST_F(HallOfFameFileTest, WriterKeepsTheLayoutWhateverTheTablesHold) {
    HallOfFame fame;
    fame.fameName[1][4] = "zwei\r\nZeilen";
    fame.fameDate[1][4] = "heute\n";
    fame.fameTime[1][4] = "00:00:05.0";
    fame.fameName[2][2] = "kaputt";
    fame.fameTime[2][2] = "5 Minuten"; // not of the clock's form: written as empty
    ASSERT_TRUE(SaveHallOfFame(fame, file).ok);
    std::vector<std::string> lines = EmptyLines();
    lines[NameLine(1, 4)] = "zweiZeilen";
    lines[NameLine(1, 4) + 1] = "heute";
    lines[NameLine(1, 4) + 2] = "00:00:05.0";
    EXPECT_EQ(ReadBytes(file), JoinCrLf(lines));
}

TEST_F(HallOfFameFileTest, MissingFileGivesEmptyListsAndCreatesNothing) {
    HallOfFame fame;
    FillList(fame, 0);
    EXPECT_EQ(LoadHallOfFame(fame, file), FameLoadOutcome::Missing);
    ExpectAllEmpty(fame);
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(HallOfFameFileTest, PathThatIsNoFileReadsAsEmpty) {
    fs::create_directory(file);
    HallOfFame fame;
    FillList(fame, 1);
    EXPECT_EQ(LoadHallOfFame(fame, file), FameLoadOutcome::Unreadable);
    ExpectAllEmpty(fame);
    fs::remove(file);
    // A named pipe with no writer must not block the reader.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    FillList(fame, 1);
    EXPECT_EQ(LoadHallOfFame(fame, file), FameLoadOutcome::Unreadable);
    ExpectAllEmpty(fame);
}

TEST_F(HallOfFameFileTest, HugeFileIsReadOnlyAsFarAsItsHundredTwentyLines) {
    HallOfFame fame;
    FillList(fame, 3);
    std::string bytes = HallOfFameFileBytes(fame);
    bytes += std::string(20'000'000, '\xe4'); // junk without a line end
    WriteBytes(file, bytes);
    HallOfFame loaded;
    EXPECT_EQ(LoadHallOfFame(loaded, file), FameLoadOutcome::Loaded);
    EXPECT_TRUE(SameTables(loaded, fame));
    // One endless first line: every place empty.
    WriteBytes(file, std::string(20'000'000, 'x'));
    EXPECT_EQ(LoadHallOfFame(loaded, file), FameLoadOutcome::Loaded);
    ExpectAllEmpty(loaded);
}

// Damaged files: which places read as filled.
TEST(HallOfFameReader, DamagedContentReadsAsEmptyPlaces) {
    const std::vector<std::string> good = [] {
        std::vector<std::string> lines = EmptyLines();
        for (int d = 0; d < kFameDifficulties; ++d)
            for (int place = 1; place <= kFamePlaces; ++place) {
                lines[NameLine(d, place)] = "N" + std::to_string(d) + std::to_string(place);
                lines[NameLine(d, place) + 1] = "01.01.2024";
                lines[NameLine(d, place) + 2] = PlaceTime(place);
            }
        return lines;
    }();
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::pair<int, int>> emptyPlaces; // (difficulty, place); all others filled
        bool allEmpty = false;
    };
    std::vector<Case> cases;
    cases.push_back({"complete", JoinCrLf(good), {}});
    {
        std::vector<std::string> lines(good.begin(), good.begin() + 31); // Leicht and one line
        cases.push_back({"short file", JoinCrLf(lines), {}, false});
        for (int d = 1; d < kFameDifficulties; ++d)
            for (int place = 1; place <= kFamePlaces; ++place)
                cases.back().emptyPlaces.push_back({d, place});
    }
    {
        std::string bytes = JoinCrLf(good);
        bytes.pop_back();
        cases.push_back({"last line ending in CR only", bytes, {{3, 10}}});
        bytes.pop_back();
        cases.push_back({"last line without a line end", bytes, {{3, 10}}});
    }
    {
        std::string bytes;
        for (std::size_t i = 0; i < good.size(); ++i)
            bytes += good[i] + (i == NameLine(1, 3) + 1 ? "\n" : "\r\n");
        cases.push_back({"a date line with LF only", bytes, {{1, 3}}});
    }
    {
        std::string bytes;
        for (const std::string& line : good) bytes += line + "\n";
        cases.push_back({"LF line ends throughout", bytes, {}, true});
    }
    {
        std::string bytes;
        for (const std::string& line : good) bytes += line + "\r";
        cases.push_back({"CR line ends throughout", bytes, {}, true});
    }
    {
        std::vector<std::string> lines = good;
        lines[NameLine(0, 2) + 2] = "0:02:00.0";
        lines[NameLine(2, 5) + 2] = "00:05:00";
        lines[NameLine(3, 1) + 2] = "";
        lines[NameLine(3, 7) + 2] = "00:61:00.0";
        cases.push_back({"malformed times", JoinCrLf(lines), {{0, 2}, {2, 5}, {3, 1}, {3, 7}}});
    }
    {
        std::vector<std::string> lines = good;
        lines[NameLine(1, 1)] = std::string(kMaxFameText + 1, 'x');
        cases.push_back({"an over-long name", JoinCrLf(lines), {{1, 1}}});
    }
    {
        std::vector<std::string> lines = good;
        lines.insert(lines.end(), good.begin(), good.end()); // 240 lines
        lines.push_back(std::string(1000, '\0'));
        cases.push_back({"lines beyond the 120th", JoinCrLf(lines), {}});
    }
    cases.push_back({"no line end at all", std::string(5'000'000, 'x'), {}, true});
    cases.push_back({"nothing", "", {}, true});
    cases.push_back({"only NUL bytes", std::string(100'000, '\0'), {}, true});

    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HallOfFame fame;
        FillList(fame, 0);
        fame.fameName[0][1] = "stale"; // every place is set by the parse
        ParseHallOfFame(fame, k.bytes);
        for (int d = 0; d < kFameDifficulties; ++d)
            for (int place = 1; place <= kFamePlaces; ++place) {
                const bool empty =
                    k.allEmpty || std::find(k.emptyPlaces.begin(), k.emptyPlaces.end(),
                                            std::make_pair(d, place)) != k.emptyPlaces.end();
                if (empty) {
                    ExpectEmpty(fame, d, place);
                } else {
                    EXPECT_TRUE(fame.fameName[d][place] == good[NameLine(d, place)])
                        << d << "/" << place;
                    EXPECT_EQ(fame.fameTime[d][place], PlaceTime(place)) << d << "/" << place;
                }
            }
    }
}

TEST(HallOfFameReader, NamesAreDecodedAndCleaned) {
    std::vector<std::string> lines = EmptyLines();
    lines[0] = std::string("M\xfcller\0;\x81\x7f"
                           "B\x92",
                           12);
    lines[1] = "01.\x01"
               "02.2024";
    lines[2] = "00:01:00.0";
    lines[3] = "\xff\xfe\x80";
    lines[4] = "x";
    lines[5] = "00:02:00.0";
    HallOfFame fame;
    ParseHallOfFame(fame, JoinCrLf(lines));
    EXPECT_EQ(fame.fameName[0][1], "Müller;B’");
    EXPECT_EQ(fame.fameDate[0][1], "01.02.2024");
    EXPECT_EQ(fame.fameName[0][2], "ÿþ€");
    // A name of the longest length is still taken.
    lines[3] = std::string(kMaxFameText, 'y');
    ParseHallOfFame(fame, JoinCrLf(lines));
    EXPECT_TRUE(fame.fameName[0][2] == lines[3]);
}

TEST_F(HallOfFameFileTest, SaveFailuresReturnTheReasonAndKeepThePreviousFile) {
    HallOfFame fame;
    FillList(fame, 0);
    // Long names make the file larger than the size limit below.
    for (int place = 1; place <= kFamePlaces; ++place)
        fame.fameName[1][place] = std::string(600, 'n');
    for (int place = 1; place <= kFamePlaces; ++place) fame.fameTime[1][place] = PlaceTime(place);
    ASSERT_TRUE(SaveHallOfFame(fame, file).ok);
    const std::string before = ReadBytes(file);
    ASSERT_GT(before.size(), 4096u);

    FameSaveResult result = SaveHallOfFame(fame, dir / "no-folder" / "Champions.Rhm");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.step, "write");
    EXPECT_EQ(result.error, std::errc::no_such_file_or_directory);

    // A folder in place of the file: the rename fails, the folder stays.
    const fs::path folder = dir / "folder.Rhm";
    fs::create_directory(folder);
    result = SaveHallOfFame(fame, folder);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.step, "replace");
    EXPECT_TRUE(fs::is_directory(folder));

    // A disk that fills up half-way through the write (the file-size limit
    // makes it fail even for root): the old file is untouched.
    ClearFameList(fame, 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    result = SaveHallOfFame(fame, file);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.step, "write");
    EXPECT_EQ(result.error, std::errc::file_too_large);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(), (std::vector<fs::path>{"Champions.Rhm", "folder.Rhm"}));

    const std::string text = FameSaveErrorText("Champions.Rhm", result.error);
    EXPECT_NE(text.find("\"Champions.Rhm\""), std::string::npos);
    EXPECT_NE(text.find("unverändert"), std::string::npos);
    EXPECT_NE(FameSaveErrorText("x", std::make_error_code(std::errc::no_space_on_device))
                  .find("Der Datenträger ist voll."),
              std::string::npos);
}

TEST_F(HallOfFameFileTest, SaveKeepsModeAndFollowsLinks) {
    HallOfFame fame;
    ASSERT_TRUE(SaveHallOfFame(fame, file).ok);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const fs::path link = dir / "link.Rhm";
    fs::create_symlink(file, link);
    FillList(fame, 2);
    ASSERT_TRUE(SaveHallOfFame(fame, link).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    HallOfFame loaded;
    LoadHallOfFame(loaded, file);
    EXPECT_TRUE(SameTables(loaded, fame));
}

// The window side of the champion check, scripted.
struct FakeWindow {
    std::deque<std::optional<std::string>> names; // answers of the champion dialog
    std::vector<std::string> asked;               // the pre-filled name of each champion dialog
    int shown = 0;                                // hall-of-fame dialogs opened
    std::vector<HallOfFame> seenWhenShown;        // the tables each dialog showed
    std::vector<FameSaveResult> failures;
    const HallOfFame* fame = nullptr;

    ChampionHooks Hooks() {
        ChampionHooks hooks;
        hooks.askChampionName = [this](const std::string& lastName) {
            asked.push_back(lastName);
            std::optional<std::string> answer;
            if (!names.empty()) {
                answer = names.front();
                names.pop_front();
            }
            return answer;
        };
        hooks.showHallOfFame = [this] {
            ++shown;
            if (fame) seenWhenShown.push_back(*fame);
        };
        hooks.todayText = [] { return std::string("24.12.2024"); };
        hooks.saveFailed = [this](const FameSaveResult& saved) { failures.push_back(saved); };
        return hooks;
    }
};

GameState Finished(int difficulty, const std::string& finishTime) {
    GameState state;
    state.difficulty = difficulty;
    state.finishTime = finishTime;
    return state;
}

// Seconds of a time text hh:mm:ss.s below 100 hours.
double Seconds(const std::string& time) {
    return std::stod(time.substr(0, 2)) * 3600 + std::stod(time.substr(3, 2)) * 60 +
           std::stod(time.substr(6));
}

class ChampionTest : public HallOfFameFileTest {
  protected:
    ChampionOutcome Finish(int difficulty, const std::string& time) {
        window.fame = &fame;
        return CheckForChampion(fame, Finished(difficulty, time), Seconds(time), window.Hooks(),
                                file);
    }
    HallOfFame fame;
    FakeWindow window;
};

TEST_F(ChampionTest, FirstGameWithoutFileTakesPlaceOneAndWritesTheFile) {
    window.names = {std::string("Anna")};
    const ChampionOutcome outcome = Finish(0, "00:03:07.4");
    EXPECT_EQ(outcome.place, 1);
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_TRUE(outcome.saved.ok);
    EXPECT_EQ(window.asked, std::vector<std::string>{""});
    EXPECT_EQ(window.shown, 1);
    EXPECT_TRUE(fame.championNameEntered);
    EXPECT_EQ(fame.lastChampionName, "Anna");
    std::vector<std::string> lines = EmptyLines();
    lines[0] = "Anna";
    lines[1] = "24.12.2024";
    lines[2] = "00:03:07.4";
    EXPECT_EQ(ReadBytes(file), JoinCrLf(lines));
    // The dialog showed the new entry.
    ASSERT_EQ(window.seenWhenShown.size(), 1u);
    EXPECT_EQ(window.seenWhenShown[0].fameName[0][1], "Anna");
}

TEST_F(ChampionTest, TimeGoesBeforeTheFirstGreaterTimeAndBelowEqualOnes) {
    struct Case {
        std::string time;
        int place; // 0: enters nowhere
    };
    const Case cases[] = {
        {PlaceTime(3), 4},  {"00:00:59.9", 1},  {PlaceTime(1), 2}, {"00:05:30.0", 6},
        {"00:09:59.9", 10}, {PlaceTime(10), 0}, {"00:10:00.1", 0}, {"88:00:00.0", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.time);
        FillList(fame, 1);
        ASSERT_TRUE(SaveHallOfFame(fame, file).ok);
        const HallOfFame before = fame;
        window = FakeWindow{};
        window.names = {std::string("Neu")};
        const ChampionOutcome outcome = Finish(1, k.time);
        EXPECT_EQ(outcome.place, k.place);
        EXPECT_EQ(window.shown, 1); // the dialog opens in every case
        if (k.place == 0) {
            EXPECT_TRUE(window.asked.empty());
            EXPECT_TRUE(SameTables(fame, before));
            continue;
        }
        EXPECT_EQ(window.asked.size(), 1u);
        for (int place = 1; place < k.place; ++place)
            EXPECT_EQ(fame.fameTime[1][place], PlaceTime(place));
        EXPECT_EQ(fame.fameName[1][k.place], "Neu");
        EXPECT_EQ(fame.fameTime[1][k.place], k.time);
        for (int place = k.place + 1; place <= kFamePlaces; ++place) {
            EXPECT_EQ(fame.fameTime[1][place], PlaceTime(place - 1));
            EXPECT_EQ(fame.fameName[1][place], before.fameName[1][place - 1]);
            EXPECT_EQ(fame.fameDate[1][place], before.fameDate[1][place - 1]);
        }
        HallOfFame reloaded;
        LoadHallOfFame(reloaded, file);
        EXPECT_TRUE(SameTables(reloaded, fame));
        // Other difficulties are not touched.
        for (int place = 1; place <= kFamePlaces; ++place) ExpectEmpty(fame, 0, place);
    }
}

TEST_F(ChampionTest, CancelledNameLeavesTablesAndFileAsBefore) {
    FillList(fame, 2);
    fame.fameTime[2][9] = "9"; // two empty places at the end
    fame.fameName[2][9] = "";
    fame.fameDate[2][9] = "";
    fame.fameTime[2][10] = "9";
    fame.fameName[2][10] = "";
    fame.fameDate[2][10] = "";
    ASSERT_TRUE(SaveHallOfFame(fame, file).ok);
    const HallOfFame before = fame;
    const std::string bytes = ReadBytes(file);
    fame.lastChampionName = "Bert";

    window.names = {std::nullopt};
    const ChampionOutcome outcome = Finish(2, "00:00:30.0");
    EXPECT_EQ(outcome.place, 0);
    EXPECT_FALSE(outcome.confirmed);
    EXPECT_EQ(window.asked, std::vector<std::string>{"Bert"}); // the dialog was opened
    EXPECT_FALSE(fame.championNameEntered);
    EXPECT_EQ(fame.lastChampionName, "Bert");
    EXPECT_TRUE(SameTables(fame, before));
    EXPECT_EQ(ReadBytes(file), bytes);
    // The hall-of-fame dialog showed the lists without the new time.
    ASSERT_EQ(window.seenWhenShown.size(), 1u);
    EXPECT_TRUE(SameTables(window.seenWhenShown[0], before));
}

TEST_F(ChampionTest, CancelWithoutFileEmptiesTheLists) {
    window.names = {std::nullopt};
    Finish(0, "00:01:00.0");
    ExpectAllEmpty(fame);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(window.shown, 1);
}

TEST_F(ChampionTest, SecondChampionDialogShowsTheNameConfirmedFirst) {
    window.names = {std::string("Clara"), std::string("Clara Z.")};
    Finish(0, "00:05:00.0");
    Finish(3, "00:45:00.0");
    EXPECT_EQ(window.asked, (std::vector<std::string>{"", "Clara"}));
    EXPECT_EQ(fame.fameName[0][1], "Clara");
    EXPECT_EQ(fame.fameName[3][1], "Clara Z.");
    // An empty name is confirmed like any other.
    window.names = {std::string("")};
    EXPECT_EQ(Finish(3, "00:44:00.0").place, 1);
    EXPECT_EQ(fame.fameName[3][1], "");
    EXPECT_EQ(fame.fameName[3][2], "Clara Z.");
    EXPECT_TRUE(fame.championNameEntered);
}

TEST_F(ChampionTest, NameWithLineBreaksCannotShiftTheFile) {
    window.names = {std::string("Eve\r\n\r\n00:00:00.1\r\nMallory")};
    Finish(1, "00:02:00.0");
    EXPECT_EQ(fame.fameName[1][1], "Eve00:00:00.1Mallory");
    const std::string bytes = ReadBytes(file);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kFameFileLines);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), kFameFileLines);
    HallOfFame reloaded;
    LoadHallOfFame(reloaded, file);
    EXPECT_TRUE(SameTables(reloaded, fame));
    // As typed it still pre-fills the next dialog.
    EXPECT_EQ(fame.lastChampionName, "Eve\r\n\r\n00:00:00.1\r\nMallory");
}

TEST_F(ChampionTest, WrappedOrBogusTimesNeverEnter) {
    struct Case {
        const char* what;
        std::string finishTime;
        double elapsed;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"exactly 100 hours", "00:00:00.0", 100.0 * 3600},
        {"123 hours", "23:01:01.5", 123.0 * 3600 + 61.5},
        {"rounds up to 100 hours", "00:00:00.0", 100.0 * 3600 - 0.04},
        {"not a number", "00:00:01.0", nan},
        {"negative", "00:00:01.0", -1.0},
        {"no finish time yet", "X", 1.0},
        {"an empty finish time", "", 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        window = FakeWindow{};
        window.names = {std::string("Wrap")};
        const ChampionOutcome outcome =
            CheckForChampion(fame, Finished(0, k.finishTime), k.elapsed, window.Hooks(), file);
        EXPECT_EQ(outcome.place, 0);
        EXPECT_TRUE(window.asked.empty());
        EXPECT_EQ(window.shown, 1);
        ExpectAllEmpty(fame);
        EXPECT_FALSE(fs::exists(file));
    }
    // Just below the mark the time is taken as the clock wrote it; it is
    // above 90 hours, so it beats no place, not even an empty one.
    window = FakeWindow{};
    window.names = {std::string("Lang")};
    EXPECT_EQ(
        CheckForChampion(fame, Finished(0, "99:59:59.9"), 100.0 * 3600 - 0.06, window.Hooks(), file)
            .place,
        0);
    EXPECT_TRUE(window.asked.empty());
    // A long game below 90 hours enters.
    EXPECT_EQ(
        CheckForChampion(fame, Finished(0, "89:00:00.0"), 89.0 * 3600, window.Hooks(), file).place,
        1);
}

TEST_F(ChampionTest, FailedSaveIsReportedBeforeTheDialogAndKeepsTheOldFile) {
    FillList(fame, 0);
    ASSERT_TRUE(SaveHallOfFame(fame, file).ok);
    const std::string before = ReadBytes(file);
    // Make the rename fail: a folder stands where the file should go.
    const fs::path blocked = dir / "blocked";
    fs::create_directory(blocked);
    window.names = {std::string("Dora")};
    window.fame = &fame;
    const ChampionOutcome outcome =
        CheckForChampion(fame, Finished(0, "00:00:10.0"), 10.0, window.Hooks(), blocked);
    EXPECT_EQ(outcome.place, 1);
    EXPECT_TRUE(outcome.confirmed);
    EXPECT_FALSE(outcome.saved.ok);
    ASSERT_EQ(window.failures.size(), 1u);
    EXPECT_EQ(window.failures[0].step, "replace");
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(fame.fameName[0][1], "Dora"); // kept in memory for this run
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(ChampionTest, DifficultyOutsideTheListsThrows) {
    EXPECT_THROW(CheckForChampion(fame, Finished(4, "00:01:00.0"), 60.0, window.Hooks(), file),
                 std::out_of_range);
    EXPECT_EQ(window.shown, 0);
}

} // namespace
} // namespace rg
