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

#include "FameTestFiles.h"
#include "Windows1252.h"

namespace rg {
namespace {

using namespace fametest;

// A new HallOfFame holds only empty places: name "", date "" and time "9". ClearFameList empties
// one list, and ResetHallOfFame empties all four.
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
    // Indices 4 and -1 lie one past each end of the four lists and throw out_of_range.
    EXPECT_THROW(ClearFameList(fame, 4), std::out_of_range);
    EXPECT_THROW(ClearFameList(fame, -1), std::out_of_range);
}

// Only hh:mm:ss.s passes: two hour digits up to 99, minutes and seconds below 60, and exactly one
// tenths digit. The empty-place "9", missing fields, other separators, an extra digit and a
// leading blank all fail.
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
    // kMaxFameText + 5 ASCII letters are cut to exactly kMaxFameText.
    const std::string longName(kMaxFameText + 5, 'x');
    EXPECT_EQ(CleanFameText(longName).size(), kMaxFameText);
    // Each "ä" is two UTF-8 bytes but one Windows-1252 byte. Encoding the cleaned text giving
    // exactly kMaxFameText bytes shows that the limit counts file bytes.
    const std::string longUmlauts = [] {
        std::string text;
        for (std::size_t i = 0; i < kMaxFameText + 5; ++i) text += "ä";
        return text;
    }();
    EXPECT_EQ(Utf8ToWindows1252(CleanFameText(longUmlauts)).size(), kMaxFameText);
}

// Every listed pair is checked in both directions. 0x81, 0x8D, 0x90 and 0x9D map to the code point
// of the same value, so these bytes can be stored and read back too.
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
    // U+0141 and U+0100 have no byte, which is signalled by -1.
    EXPECT_EQ(Windows1252Byte(0x0141), -1); // Ł
    EXPECT_EQ(Windows1252Byte(0x0100), -1);
    // All 256 bytes survive the trip to UTF-8 and back unchanged. This only holds if every byte,
    // the otherwise unassigned ones included, decodes to some character.
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    EXPECT_EQ(Windows1252ToUtf8("M\xfc"
                                "ller \x80"),
              "Müller €");
    EXPECT_EQ(Utf8ToWindows1252("Müller €"), "M\xfc"
                                             "ller \x80");
}

// Each test gets a fresh mkdtemp folder, which TearDown removes. file names Champions.Rhm there
// but is not created.
class HallOfFameFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rg-halloffame-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "Champions.Rhm";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Sorted, so comparisons do not depend on the order in which the directory lists its entries.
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

// The file has 120 lines: 4 lists × 10 places × 3 lines (name, date, time). Place (3,10) starts at
// (3·10 + 10 − 1)·3 = 117. Text is stored in Windows-1252, so ü, ë and € become 0xFC, 0xEB and
// 0x80.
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
    // The load must replace every place of the prefilled list 2, not merge with it.
    FillList(loaded, 2); // overwritten by the load
    EXPECT_EQ(LoadHallOfFame(loaded, file), FameLoadOutcome::Loaded);
    EXPECT_TRUE(SameTables(loaded, fame));
}

// Line breaks are stripped from name and date, so each place keeps exactly three lines. The
// malformed time "5 Minuten" is written as it stands. The place with an empty time keeps
// EmptyLines' "9" on its time line, which shows it is written as an empty place.
TEST_F(HallOfFameFileTest, WriterKeepsTheLayoutWhateverTheTablesHold) {
    HallOfFame fame;
    fame.fameName[1][4] = "zwei\r\nZeilen";
    fame.fameDate[1][4] = "heute\n";
    fame.fameTime[1][4] = "00:00:05.0";
    fame.fameName[2][2] = "kaputt";
    fame.fameTime[2][2] = "5 Minuten"; // not of the clock's form: kept as it stands
    fame.fameTime[2][3] = "";          // nothing at all in the place: written as empty
    ASSERT_TRUE(SaveHallOfFame(fame, file).ok);
    std::vector<std::string> lines = EmptyLines();
    lines[NameLine(1, 4)] = "zweiZeilen";
    lines[NameLine(1, 4) + 1] = "heute";
    lines[NameLine(1, 4) + 2] = "00:00:05.0";
    lines[NameLine(2, 2)] = "kaputt";
    lines[NameLine(2, 2) + 1] = "";
    lines[NameLine(2, 2) + 2] = "5 Minuten";
    EXPECT_EQ(ReadBytes(file), JoinCrLf(lines));
}

// A missing file loads as Missing. It clears the prefilled list 0 and creates no file.
TEST_F(HallOfFameFileTest, MissingFileGivesEmptyListsAndCreatesNothing) {
    HallOfFame fame;
    FillList(fame, 0);
    EXPECT_EQ(LoadHallOfFame(fame, file), FameLoadOutcome::Missing);
    ExpectAllEmpty(fame);
    EXPECT_FALSE(fs::exists(file));
}

// A folder or a FIFO at the path loads as Unreadable and still clears the tables. The list is
// refilled before the FIFO case so that clearing is seen again.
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

// Reading stops after the 120th line, so 20 MB of junk with no line end after a valid file loads
// as the valid tables.
TEST_F(HallOfFameFileTest, HugeFileIsReadOnlyAsFarAsItsHundredTwentyLines) {
    HallOfFame fame;
    FillList(fame, 3);
    std::string bytes = HallOfFameFileBytes(fame);
    bytes += std::string(20'000'000, '\xe4'); // junk without a line end
    WriteBytes(file, bytes);
    HallOfFame loaded;
    EXPECT_EQ(LoadHallOfFame(loaded, file), FameLoadOutcome::Loaded);
    EXPECT_TRUE(SameTables(loaded, fame));
    // One endless first line: the first place is kept with its name cut to
    // the longest kept, every other place is empty.
    WriteBytes(file, std::string(20'000'000, 'x'));
    // With no line end, only the name line of place (0,1) exists. Its missing date and time lines
    // read as "", while places with no line at all stay empty with time "9".
    EXPECT_EQ(LoadHallOfFame(loaded, file), FameLoadOutcome::Loaded);
    EXPECT_TRUE(loaded.fameName[0][1] == std::string(kMaxFameText, 'x'));
    EXPECT_EQ(loaded.fameDate[0][1], "");
    EXPECT_EQ(loaded.fameTime[0][1], "");
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = d == 0 ? 2 : 1; place <= kFamePlaces; ++place)
            ExpectEmpty(loaded, d, place);
    // Its places run on beyond what is read, so a change never replaces it.
    FameChange entry{FameChange::Kind::Enter, 1, "Neu", "01.01.2025", "00:01:00.0"};
    // The change fails at the read step with TooLarge and leaves the 20,000,000-byte file as it
    // was. The entry still goes into the tables and into unsaved for a later save.
    const FameSaveResult saved = ChangeHallOfFame(loaded, entry, file);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.step, "read");
    EXPECT_EQ(saved.error, FileError::TooLarge);
    EXPECT_EQ(fs::file_size(file), 20'000'000u);
    EXPECT_EQ(loaded.fameName[1][1], "Neu"); // kept for this run, and to be saved later
    EXPECT_EQ(loaded.unsaved.size(), 1u);
}

// Every place of every list filled: name "N<d><place>", date 01.01.2024,
// time PlaceTime(place).
std::vector<std::string> GoodLines() {
    // Name "N<d><place>", for example "N25" for list 2, place 5. Each list's times rise, so none
    // of the places is reordered.
    std::vector<std::string> lines = EmptyLines();
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place) {
            lines[NameLine(d, place)] = "N" + std::to_string(d) + std::to_string(place);
            lines[NameLine(d, place) + 1] = "01.01.2024";
            lines[NameLine(d, place) + 2] = PlaceTime(place);
        }
    return lines;
}

// The tables those lines hold.
HallOfFame GoodFame() {
    HallOfFame fame;
    // Built through the parser itself, so expectations compare against what the reader makes of
    // these lines.
    ParseHallOfFame(fame, JoinCrLf(GoodLines()));
    return fame;
}

// A list as it must read: the places of the good file in the given order
// (0 for an empty place), with the texts of some replaced.
void SetList(HallOfFame& fame, int d, const std::vector<int>& goodPlaces) {
    const HallOfFame good = GoodFame();
    for (int place = 1; place <= kFamePlaces; ++place) {
        const int from = goodPlaces[static_cast<std::size_t>(place - 1)];
        fame.fameName[d][place] = from ? good.fameName[d][from] : "";
        fame.fameDate[d][place] = from ? good.fameDate[d][from] : "";
        fame.fameTime[d][place] = from ? good.fameTime[d][from] : "9";
    }
}

std::string Joined(const std::vector<std::string>& lines, const std::vector<std::string>& ends) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) bytes += lines[i] + ends[i % ends.size()];
    return bytes;
}

// Damaged and foreign files: no place is lost. Every line end reads alike,
// a place with a time not of the clock's form is kept as read (after the
// valid times of its list), and only missing lines read as empty places.
TEST(HallOfFameReader, DamagedContentKeepsEveryPlaceAsRead) {
    // Each case pairs input bytes with the tables they must read as.
    const std::vector<std::string> good = GoodLines();
    struct Case {
        const char* what;
        std::string bytes;
        HallOfFame expected;
    };
    std::vector<Case> cases;
    const HallOfFame all = GoodFame();
    cases.push_back({"complete", JoinCrLf(good), all});
    for (const auto& [what, ends] : std::vector<std::pair<const char*, std::vector<std::string>>>{
             {"LF line ends throughout", {"\n"}},
             {"CR line ends throughout", {"\r"}},
             {"CR LF, LF and CR mixed", {"\r\n", "\n", "\r", "\n"}}})
        cases.push_back({what, Joined(good, ends), all});
    {
        // The first pop_back removes the final LF and leaves CR. The second pop_back also removes
        // that CR.
        std::string bytes = JoinCrLf(good);
        bytes.pop_back();
        cases.push_back({"last line ending in CR only", bytes, all});
        bytes.pop_back();
        cases.push_back({"last line without a line end", bytes, all});
    }
    {
        // Leicht, and the name of Mittel's first place.
        const std::vector<std::string> lines(good.begin(), good.begin() + 31);
        // The 31 lines are Leicht's 30 plus Mittel's first name line. That place gets "" for its
        // missing date and time, and every later place stays empty.
        HallOfFame expected;
        SetList(expected, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        expected.fameName[1][1] = "N11";
        expected.fameTime[1][1] = "";
        cases.push_back({"short file", JoinCrLf(lines), expected});
    }
    {
        // Each malformed time moves its place to the end of its list, after the valid times. List
        // 3 has two such places, 1 and 7, which become places 9 and 10 in file order.
        std::vector<std::string> lines = good;
        lines[NameLine(0, 2) + 2] = "0:02:00.0";
        lines[NameLine(2, 5) + 2] = "00:05:00";
        lines[NameLine(3, 1) + 2] = "";
        lines[NameLine(3, 7) + 2] = "00:61:00.0";
        HallOfFame expected = all;
        SetList(expected, 0, {1, 3, 4, 5, 6, 7, 8, 9, 10, 2});
        expected.fameTime[0][10] = "0:02:00.0";
        SetList(expected, 2, {1, 2, 3, 4, 6, 7, 8, 9, 10, 5});
        expected.fameTime[2][10] = "00:05:00";
        SetList(expected, 3, {2, 3, 4, 5, 6, 8, 9, 10, 1, 7});
        expected.fameTime[3][9] = "";
        expected.fameTime[3][10] = "00:61:00.0";
        cases.push_back({"malformed times", JoinCrLf(lines), expected});
    }
    {
        // One byte over the limit is cut back to kMaxFameText.
        std::vector<std::string> lines = good;
        lines[NameLine(1, 1)] = std::string(kMaxFameText + 1, 'x');
        HallOfFame expected = all;
        expected.fameName[1][1] = std::string(kMaxFameText, 'x');
        cases.push_back({"an over-long name", JoinCrLf(lines), expected});
    }
    {
        // A second copy of the 120 lines and a line of 1000 NULs are all past the 120th line and
        // are ignored.
        std::vector<std::string> lines = good;
        lines.insert(lines.end(), good.begin(), good.end()); // 240 lines
        lines.push_back(std::string(1000, '\0'));
        cases.push_back({"lines beyond the 120th", JoinCrLf(lines), all});
    }
    {
        HallOfFame expected;
        expected.fameName[0][1] = std::string(kMaxFameText, 'x');
        expected.fameTime[0][1] = "";
        cases.push_back({"no line end at all", std::string(5'000'000, 'x'), expected});
    }
    cases.push_back({"nothing", "", HallOfFame{}});
    cases.push_back({"only NUL bytes", std::string(100'000, '\0'), HallOfFame{}});

    // Each case starts from stale tables, so any place the parse left unset would show.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HallOfFame fame;
        FillList(fame, 0);
        fame.fameName[0][1] = "stale"; // every place is set by the parse
        ParseHallOfFame(fame, k.bytes);
        for (int d = 0; d < kFameDifficulties; ++d)
            for (int place = 1; place <= kFamePlaces; ++place) {
                EXPECT_TRUE(fame.fameName[d][place] == k.expected.fameName[d][place])
                    << d << "/" << place;
                EXPECT_EQ(fame.fameDate[d][place], k.expected.fameDate[d][place])
                    << d << "/" << place;
                EXPECT_EQ(fame.fameTime[d][place], k.expected.fameTime[d][place])
                    << d << "/" << place;
            }
        // Written back, it is 120 CR LF lines that read as the same tables.
        const std::string written = HallOfFameFileBytes(fame);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), kFameFileLines);
        HallOfFame again;
        EXPECT_TRUE(ParseHallOfFame(again, written));
        EXPECT_TRUE(SameTables(again, fame));
    }
}

// A kept place is listed as it stands, below the valid times; a new time
// goes before it, and it drops out of a full list like any tenth place.
TEST(HallOfFameReader, KeptPlacesRankAfterValidTimes) {
    // A list with three filled places, the malformed one written first in the file.
    std::vector<std::string> lines = EmptyLines();
    const auto place = [&lines](int p, const std::string& name, const std::string& time) {
        lines[NameLine(0, p)] = name;
        lines[NameLine(0, p) + 1] = "01.01.2024";
        lines[NameLine(0, p) + 2] = time;
    };
    place(1, "Kaputt", "5 Minuten");
    place(2, "Anna", "00:02:00.0");
    place(3, "Bert", "00:04:00.0");
    HallOfFame fame;
    ParseHallOfFame(fame, JoinCrLf(lines));
    // The two valid times are ranked first, and "Kaputt" drops to place 3.
    EXPECT_EQ(fame.fameName[0][1], "Anna");
    EXPECT_EQ(fame.fameName[0][2], "Bert");
    EXPECT_EQ(fame.fameName[0][3], "Kaputt");
    EXPECT_EQ(fame.fameTime[0][3], "5 Minuten");
    // A kept place counts as listed; the empty place 4 after it does not.
    EXPECT_TRUE(IsListedPlace(fame, 0, 3));
    EXPECT_FALSE(IsListedPlace(fame, 0, 4));
    // 00:03:00.0 beats Bert's 00:04:00.0 and takes place 2. 00:05:00.0 beats no valid time but
    // still goes before the kept place, so it takes place 3. A malformed time enters nowhere.
    EXPECT_EQ(FirstPlaceBeaten(fame, 0, "00:03:00.0"), 2);
    EXPECT_EQ(FirstPlaceBeaten(fame, 0, "00:05:00.0"), 3); // before the kept place
    EXPECT_EQ(FirstPlaceBeaten(fame, 0, "95:00:00.0"), 0); // from 90 hours: no entry
    EXPECT_EQ(FirstPlaceBeaten(fame, 0, "5 Minuten"), 0);
    const FameChange entry{FameChange::Kind::Enter, 0, "Neu", "02.01.2024", "00:05:00.0"};
    // ApplyFameChange returns the place taken and moves the kept place down to 4.
    EXPECT_EQ(ApplyFameChange(fame, entry), 3);
    EXPECT_EQ(fame.fameName[0][4], "Kaputt");
}

TEST(HallOfFameReader, NamesAreDecodedAndCleaned) {
    std::vector<std::string> lines = EmptyLines();
    // The explicit length of 12 keeps the embedded NUL, which plain string literal construction
    // would end at.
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
    // Decoding maps 0x92 to ’ and keeps ';'. Cleaning removes the NUL, 0x81 and 0x7F, and it drops
    // the 0x01 from the date.
    EXPECT_EQ(fame.fameName[0][1], "Müller;B’");
    EXPECT_EQ(fame.fameDate[0][1], "01.02.2024");
    // 0xFF 0xFE 0x80 decode as ÿþ€, so these Windows-1252 bytes are kept, not turned into "?".
    EXPECT_EQ(fame.fameName[0][2], "ÿþ€");
    // A name of the longest length is still taken.
    lines[3] = std::string(kMaxFameText, 'y');
    // A name of exactly kMaxFameText bytes is taken whole.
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

    // A missing parent folder fails at the write step with no_such_file_or_directory.
    FameSaveResult result = SaveHallOfFame(fame, dir / "no-folder" / "Champions.Rhm");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.step, "write");
    EXPECT_EQ(result.error, std::errc::no_such_file_or_directory);

    // A folder in place of the file: it cannot be read, so it is not
    // replaced; the folder stays.
    const fs::path folder = dir / "folder.Rhm";
    // A folder at the path fails at the read step and is left standing.
    fs::create_directory(folder);
    result = SaveHallOfFame(fame, folder);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.step, "read");
    EXPECT_TRUE(fs::is_directory(folder));

    // A disk that fills up half-way through the write (the file-size limit
    // makes it fail even for root): the old file is untouched.
    ClearFameList(fame, 0);
    // The old limits are kept and restored right after the save, and only the soft limit rlim_cur
    // is lowered. SIGXFSZ is ignored so that going past the limit makes the write fail with
    // file_too_large instead of ending the process.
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
    // The old file is byte for byte the same. FolderEntries shows that no other entry is left
    // behind.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(FolderEntries(), (std::vector<fs::path>{"Champions.Rhm", "folder.Rhm"}));

    // The text quotes the file name and says the file is unchanged. A full disk has its own
    // sentence.
    const std::string text = FameSaveErrorText("Champions.Rhm", result.error);
    EXPECT_NE(text.find("\"Champions.Rhm\""), std::string::npos);
    EXPECT_NE(text.find("unverändert"), std::string::npos);
    EXPECT_NE(FameSaveErrorText("x", std::make_error_code(std::errc::no_space_on_device))
                  .find("Der Datenträger ist voll."),
              std::string::npos);
}

// Saving through a symlink keeps the link a link. The target gets the new tables and keeps its
// 0640 mode.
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
    // 07777 keeps the permission bits along with the setuid, setgid and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    HallOfFame loaded;
    LoadHallOfFame(loaded, file);
    EXPECT_TRUE(SameTables(loaded, fame));
}

// Each test has its own tables and scripted window. Finish gives the elapsed seconds of the time
// text and points the window at fame, so every hall-of-fame dialog records the tables it showed.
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

// With no file, place 1 is taken. The name dialog is pre-filled with "", and the date comes from
// the todayText hook. The confirmed name is remembered for the next dialog.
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

// A time goes below equal ones: PlaceTime(3) enters at 4 and PlaceTime(1) at 2. Equalling the
// tenth time of a full list enters nowhere.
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
        // List 1 is refilled and saved for each case, so cases do not build on each other.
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
        // Every later place moves down by one, carrying its name and date, and the old tenth place
        // drops out.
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

// The list has two empty places, so the time would enter. Cancelling the name dialog still leaves
// tables, file and last name as before.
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

// Loading the missing file empties the lists. The cancel then writes nothing, so no file appears.
TEST_F(ChampionTest, CancelWithoutFileEmptiesTheLists) {
    window.names = {std::nullopt};
    Finish(0, "00:01:00.0");
    ExpectAllEmpty(fame);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(window.shown, 1);
}

// The second name dialog is pre-filled with the name confirmed first.
TEST_F(ChampionTest, SecondChampionDialogShowsTheNameConfirmedFirst) {
    window.names = {std::string("Clara"), std::string("Clara Z.")};
    Finish(0, "00:05:00.0");
    Finish(3, "00:45:00.0");
    EXPECT_EQ(window.asked, (std::vector<std::string>{"", "Clara"}));
    EXPECT_EQ(fame.fameName[0][1], "Clara");
    EXPECT_EQ(fame.fameName[3][1], "Clara Z.");
    // An empty name is confirmed like any other.
    window.names = {std::string("")};
    // An empty name is confirmed and takes place 1 like any other.
    EXPECT_EQ(Finish(3, "00:44:00.0").place, 1);
    EXPECT_EQ(fame.fameName[3][1], "");
    EXPECT_EQ(fame.fameName[3][2], "Clara Z.");
    EXPECT_TRUE(fame.championNameEntered);
}

TEST_F(ChampionTest, NameWithLineBreaksCannotShiftTheFile) {
    window.names = {std::string("Eve\r\n\r\n00:00:00.1\r\nMallory")};
    Finish(1, "00:02:00.0");
    // The line breaks are cleaned out before the name is stored, so the file keeps 120 lines of
    // each end. Only lastChampionName keeps the raw text.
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
    // Elapsed time decides validity. At or beyond 100 hours, a value that rounds to 100 hours at
    // tenths (100 h − 0.04 s), NaN and negative values are all rejected, as are finish texts not
    // of the clock's form.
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
        // In each case nobody is asked and nothing is entered or written, but the hall-of-fame
        // dialog still opens.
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
    // 100 h − 0.06 s stays below the mark, since its finish text is 99:59:59.9.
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

// The save goes to the folder path, not to file. So the entry stays in memory only, the hook
// reports one failure, and the earlier file is unchanged.
TEST_F(ChampionTest, FailedSaveIsReportedBeforeTheDialogAndKeepsTheOldFile) {
    FillList(fame, 0);
    ASSERT_TRUE(SaveHallOfFame(fame, file).ok);
    const std::string before = ReadBytes(file);
    // Make the save fail: a folder stands where the file should go.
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
    EXPECT_EQ(window.failures[0].step, "read"); // the folder is not read, so not replaced
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(fame.fameName[0][1], "Dora"); // kept in memory for this run
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(ChampionTest, DifficultyOutsideTheListsThrows) {
    // Difficulty 4 is outside the four lists. It throws before any dialog opens, which shows as
    // shown staying 0.
    EXPECT_THROW(CheckForChampion(fame, Finished(4, "00:01:00.0"), 60.0, window.Hooks(), file),
                 std::out_of_range);
    EXPECT_EQ(window.shown, 0);
}

} // namespace
} // namespace rg
