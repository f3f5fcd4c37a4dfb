// The hall-of-fame tables: empty places, the time form, the cleaning of names and the champion
// check.
#include "HallOfFame.h"

#include <cmath>
#include <stdexcept>

#include "Windows1252.h"

namespace rg {
namespace {

void CheckDifficulty(int difficulty) {
    if (difficulty < 0 || difficulty >= kFameDifficulties)
        throw std::out_of_range("hall-of-fame difficulty must be 0..3, got " +
                                std::to_string(difficulty));
}

void EmptyPlace(HallOfFame& fame, int difficulty, int place) {
    fame.fameName[difficulty][place].clear();
    fame.fameDate[difficulty][place].clear();
    fame.fameTime[difficulty][place] = kEmptyFameTime;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// C0 controls, DEL, C1 controls and the Unicode line and paragraph separators.
bool IsControlOrBreak(char32_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x2028 ||
           character == 0x2029;
}

// The time can enter a list: of the clock's form and made from a real
// elapsed time below the mark where the two-digit hours wrap. The clock
// rounds to tenths before it splits, so the rounded time is compared.
bool CanEnter(const std::string& finishTime, double elapsedSeconds) {
    if (!IsRankedFameTime(finishTime)) return false;
    if (!std::isfinite(elapsedSeconds) || elapsedSeconds < 0.0) return false;
    return std::round(elapsedSeconds * 10.0) < kFameTimeLimitSeconds * 10.0;
}

// Where an entry stands in its list now (the last place that holds exactly
// it), or 0 when it was pushed out or never took a place.
int PlaceOfEntry(const HallOfFame& fame, const FameChange& entry) {
    const std::string name = CleanFameText(entry.name), date = CleanFameText(entry.date);
    for (int place = kFamePlaces; place >= 1; --place)
        if (fame.fameTime[entry.difficulty][place] == entry.time &&
            fame.fameName[entry.difficulty][place] == name &&
            fame.fameDate[entry.difficulty][place] == date)
            return place;
    return 0;
}

} // namespace

HallOfFame::HallOfFame() {
    ResetHallOfFame(*this);
}

void ResetHallOfFame(HallOfFame& fame) {
    for (int d = 0; d < kFameDifficulties; ++d)
        for (int place = 1; place <= kFamePlaces; ++place) EmptyPlace(fame, d, place);
}

void ClearFameList(HallOfFame& fame, int difficulty) {
    CheckDifficulty(difficulty);
    for (int place = 1; place <= kFamePlaces; ++place) EmptyPlace(fame, difficulty, place);
}

bool IsFameTime(std::string_view time) {
    // hh:mm:ss.s
    if (time.size() != 10) return false;
    for (const std::size_t at : {0u, 1u, 3u, 4u, 6u, 7u, 9u})
        if (!IsDigit(time[at])) return false;
    if (time[2] != ':' || time[5] != ':' || time[8] != '.') return false;
    // Minutes and seconds above 59 would sort out of their real order.
    return time[3] <= '5' && time[6] <= '5';
}

bool IsRankedFameTime(std::string_view time) {
    return IsFameTime(time) && time.front() != '9';
}

bool IsEmptyPlace(const HallOfFame& fame, int difficulty, int place) {
    const std::string& time = fame.fameTime[difficulty][place];
    if (!time.empty()) return time.front() == '9';
    return fame.fameName[difficulty][place].empty() && fame.fameDate[difficulty][place].empty();
}

bool IsListedPlace(const HallOfFame& fame, int difficulty, int place) {
    return !IsEmptyPlace(fame, difficulty, place);
}

int FirstPlaceBeaten(const HallOfFame& fame, int difficulty, std::string_view time) {
    CheckDifficulty(difficulty);
    if (!IsRankedFameTime(time)) return 0;
    for (int place = 1; place <= kFamePlaces; ++place) {
        const std::string& held = fame.fameTime[difficulty][place];
        // Strictly less: an equal time stays above the new one.
        if (!IsRankedFameTime(held) || time < held) return place;
    }
    return 0;
}

int ApplyFameChange(HallOfFame& fame, const FameChange& change) {
    const int d = change.difficulty;
    CheckDifficulty(d);
    if (change.kind == FameChange::Kind::Clear) {
        ClearFameList(fame, d);
        return 0;
    }
    const int place = FirstPlaceBeaten(fame, d, change.time);
    if (place == 0) return 0;
    // Places place..9 move down by one; place 10 drops out.
    for (int j = kFamePlaces - 1; j >= place; --j) {
        fame.fameName[d][j + 1] = std::move(fame.fameName[d][j]);
        fame.fameDate[d][j + 1] = std::move(fame.fameDate[d][j]);
        fame.fameTime[d][j + 1] = std::move(fame.fameTime[d][j]);
    }
    fame.fameName[d][place] = CleanFameText(change.name);
    fame.fameDate[d][place] = CleanFameText(change.date);
    fame.fameTime[d][place] = change.time;
    return place;
}

std::string CleanFameText(std::string_view text) {
    std::string clean;
    std::size_t characters = 0;
    ForEachUtf8Character(text, [&](char32_t character) {
        if (characters == kMaxFameText || IsControlOrBreak(character)) return;
        AppendUtf8(clean, Windows1252Byte(character) < 0 ? U'?' : character);
        ++characters;
    });
    return clean;
}

ChampionOutcome CheckForChampion(HallOfFame& fame, const GameState& state, double elapsedSeconds,
                                 const ChampionHooks& hooks, const std::filesystem::path& file) {
    const int d = state.difficulty;
    CheckDifficulty(d);
    ChampionOutcome outcome;
    fame.championNameEntered = false;
    // Entries another program made since the tables were read count too.
    RefreshHallOfFame(fame, file);

    const std::string& finishTime = state.finishTime;
    if (CanEnter(finishTime, elapsedSeconds) && FirstPlaceBeaten(fame, d, finishTime) != 0) {
        std::optional<std::string> name;
        if (hooks.askChampionName) name = hooks.askChampionName(fame.lastChampionName);
        if (name) {
            fame.lastChampionName = *name;
            fame.championNameEntered = true;
            const FameChange entry{FameChange::Kind::Enter, d, fame.lastChampionName,
                                   hooks.todayText ? hooks.todayText() : "", finishTime};
            outcome.confirmed = true;
            outcome.saved = ChangeHallOfFame(fame, entry, file);
            if (!outcome.saved.ok && hooks.saveFailed) hooks.saveFailed(outcome.saved);
            outcome.place = PlaceOfEntry(fame, entry);
        }
    }
    if (hooks.showHallOfFame) hooks.showHallOfFame();
    return outcome;
}

} // namespace rg
