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
    if (!IsFameTime(finishTime)) return false;
    if (!std::isfinite(elapsedSeconds) || elapsedSeconds < 0.0) return false;
    return std::round(elapsedSeconds * 10.0) < kFameTimeLimitSeconds * 10.0;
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

bool IsListedPlace(const HallOfFame& fame, int difficulty, int place) {
    const std::string& time = fame.fameTime[difficulty][place];
    return !time.empty() && time.front() != '9';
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
    const std::string& finishTime = state.finishTime;
    ChampionOutcome outcome;
    fame.championNameEntered = false;

    if (CanEnter(finishTime, elapsedSeconds)) {
        for (int i = 1; i <= kFamePlaces; ++i) {
            // Strictly less: an equal time stays above the new one.
            if (!(finishTime < fame.fameTime[d][i])) continue;
            std::optional<std::string> name;
            if (hooks.askChampionName) name = hooks.askChampionName(fame.lastChampionName);
            if (name) {
                fame.lastChampionName = *name;
                fame.championNameEntered = true;
            }
            // Places i..9 move down by one; place 10 drops out.
            for (int j = kFamePlaces - 1; j >= i; --j) {
                fame.fameName[d][j + 1] = fame.fameName[d][j];
                fame.fameDate[d][j + 1] = fame.fameDate[d][j];
                fame.fameTime[d][j + 1] = fame.fameTime[d][j];
            }
            fame.fameName[d][i] = CleanFameText(fame.lastChampionName);
            fame.fameDate[d][i] = CleanFameText(hooks.todayText ? hooks.todayText() : "");
            fame.fameTime[d][i] = finishTime;
            outcome.place = i;
            break;
        }
    }

    if (fame.championNameEntered) {
        outcome.confirmed = true;
        outcome.saved = SaveHallOfFame(fame, file);
        if (!outcome.saved.ok && hooks.saveFailed) hooks.saveFailed(outcome.saved);
    } else {
        // Throws away an entry whose name was not confirmed, so the tables
        // again match the file.
        LoadHallOfFame(fame, file);
        outcome.place = 0;
    }
    if (hooks.showHallOfFame) hooks.showHallOfFame();
    return outcome;
}

} // namespace rg
