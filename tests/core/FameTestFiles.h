// Helpers of the hall-of-fame tests: file bytes, line layout, filled lists and a scripted window.
#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HallOfFame.h"

namespace rg::fametest {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
}

// The file lines of an empty hall of fame, CR LF after each.
inline std::vector<std::string> EmptyLines() {
    std::vector<std::string> lines;
    for (int place = 0; place < kFameDifficulties * kFamePlaces; ++place) {
        lines.push_back("");
        lines.push_back("");
        lines.push_back("9");
    }
    return lines;
}

inline std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// Line index (0-based) of the name of place (d, place).
inline std::size_t NameLine(int d, int place) {
    return static_cast<std::size_t>((d * kFamePlaces + place - 1) * 3);
}

inline void ExpectEmpty(const HallOfFame& fame, int d, int place) {
    EXPECT_EQ(fame.fameName[d][place], "") << d << "/" << place;
    EXPECT_EQ(fame.fameDate[d][place], "") << d << "/" << place;
    EXPECT_EQ(fame.fameTime[d][place], "9") << d << "/" << place;
}

inline void ExpectAllEmpty(const HallOfFame& fame) {
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place) ExpectEmpty(fame, d, place);
}

inline bool SameTables(const HallOfFame& a, const HallOfFame& b) {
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
inline std::string PlaceTime(int place) {
    return "00:" + std::string(place < 10 ? "0" : "") + std::to_string(place) + ":00.0";
}
inline void FillList(HallOfFame& fame, int d) {
    for (int place = 1; place <= kFamePlaces; ++place) {
        fame.fameName[d][place] = "Spieler " + std::to_string(place);
        fame.fameDate[d][place] = std::to_string(place) + ".05.2024";
        fame.fameTime[d][place] = PlaceTime(place);
    }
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

inline GameState Finished(int difficulty, const std::string& finishTime) {
    GameState state;
    state.difficulty = difficulty;
    state.finishTime = finishTime;
    return state;
}

// Seconds of a time text hh:mm:ss.s below 100 hours.
inline double Seconds(const std::string& time) {
    return std::stod(time.substr(0, 2)) * 3600 + std::stod(time.substr(3, 2)) * 60 +
           std::stod(time.substr(6));
}

} // namespace rg::fametest
