// The hall of fame: the ten best times per difficulty, the file "Champions.Rhm" and the check of a
// finished game.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "GameState.h"

namespace rg {

inline constexpr int kFameDifficulties = 4;
inline constexpr int kFamePlaces = 10;
inline constexpr int kFameFileLines = kFameDifficulties * kFamePlaces * 3;
inline constexpr const char* hallOfFameFileName = "Champions.Rhm";
// The time of an empty place: by text comparison every finishing time below
// 90 hours comes before it.
inline constexpr const char* kEmptyFameTime = "9";
// The longest name or date kept, in characters; as each character is one
// byte in the file, also the longest line the reader takes (without CR LF).
// It is the champion dialog's input limit.
inline constexpr std::size_t kMaxFameText = 32767;

// Texts are UTF-8, each character one that Windows-1252 can hold and none a
// control character, so the tables and the file always agree.
struct HallOfFame {
    HallOfFame(); // every place empty

    // Indexed [difficulty 0..3][place 0..10]; place 0 is never used, place 1
    // holds the shortest time.
    std::string fameName[kFameDifficulties][kFamePlaces + 1];
    std::string fameDate[kFameDifficulties][kFamePlaces + 1];
    std::string fameTime[kFameDifficulties][kFamePlaces + 1];

    std::string lastChampionName;     // last name confirmed; pre-fills the next champion dialog
    bool championNameEntered = false; // the last champion dialog was confirmed
};

// Every place 1..10 of every difficulty empty: empty name and date, time "9".
void ResetHallOfFame(HallOfFame& fame);

// Places 1..10 of one difficulty empty. A difficulty outside 0..3 is a caller
// error and throws std::out_of_range.
void ClearFameList(HallOfFame& fame, int difficulty);

// True for a time of the form hh:mm:ss.s as the game clock writes it
// (minutes and seconds below 60), the only form that orders by text.
bool IsFameTime(std::string_view time);

// True when the place holds an entry the hall-of-fame dialog lists: its
// time does not begin with "9".
bool IsListedPlace(const HallOfFame& fame, int difficulty, int place);

// A name or date as it can be stored: line breaks and every other control
// character removed (a line break would shift every later line of the file),
// characters Windows-1252 cannot hold and malformed UTF-8 replaced by "?",
// cut to kMaxFameText characters.
std::string CleanFameText(std::string_view text);

// --- The file "Champions.Rhm" ---------------------------------------------
// 120 lines, each ending in CR LF, in Windows-1252: for difficulty 0..3, for
// place 1..10, the name, the date and the time; an empty place is an empty
// line, an empty line and "9".

enum class FameLoadOutcome {
    Loaded,     // the tables hold the file's places
    Missing,    // no such file: every place is empty
    Unreadable, // the path exists but is no readable file: every place is empty
};

// Fills the tables from the file. Whatever the file holds, a place that is
// not three complete lines (each ending in CR LF, at most kMaxFameText bytes)
// with a time of the form hh:mm:ss.s reads as empty; names and dates are
// cleaned as by CleanFameText. Only the first 120 lines are read.
FameLoadOutcome LoadHallOfFame(HallOfFame& fame,
                               const std::filesystem::path& file = hallOfFameFileName);

// The same reading rules over the bytes of a file.
void ParseHallOfFame(HallOfFame& fame, std::string_view bytes);

// The bytes SaveHallOfFame writes: always 120 well-formed lines; a place
// whose time is not of the form hh:mm:ss.s is written as empty.
std::string HallOfFameFileBytes(const HallOfFame& fame);

struct FameSaveResult {
    bool ok = true;
    std::error_code error; // why the save failed
    std::string step;      // "write" (the temporary file) or "replace" (renaming it over the old)
};

// Writes the tables to a temporary file in the same folder, syncs it and
// renames it over the file, so a failed save leaves the previous file intact
// and returns the reason. An existing file keeps its permission bits; a
// link to an existing file is followed and stays a link.
FameSaveResult SaveHallOfFame(const HallOfFame& fame,
                              const std::filesystem::path& file = hallOfFameFileName);

// The message for a failed save, in German: the file, the reason, and that
// the previous file is unchanged.
std::string FameSaveErrorText(const std::string& fileName, std::error_code error);

// --- The finish of a timed game -------------------------------------------

// What the champion check needs from the window.
struct ChampionHooks {
    // The champion dialog pre-filled with lastName: the name confirmed, or
    // nothing when the player cancelled. Missing: taken as cancelled.
    std::function<std::optional<std::string>(const std::string& lastName)> askChampionName;
    // The hall-of-fame dialog, on the tab of the current difficulty; returns
    // when it has closed.
    std::function<void()> showHallOfFame;
    // Today's date as the window shows dates.
    std::function<std::string()> todayText;
    // Called before the hall-of-fame dialog when the new entry could not be
    // written, so the player learns of it.
    std::function<void(const FameSaveResult&)> saveFailed;
};

struct ChampionOutcome {
    int place = 0;          // the place the time took (1..10), 0 when it took none
    bool confirmed = false; // the name was confirmed and the entry kept
    FameSaveResult saved;   // the save of a confirmed entry
};

// The 100-hour mark from which the clock's two-digit hours wrap: a game of
// that length or longer never enters a list.
inline constexpr double kFameTimeLimitSeconds = 100.0 * 3600.0;

// The finish of a timed game with state.finishTime set and elapsedSeconds
// the time it was made from. In the list of state.difficulty the time goes
// before the first place whose time is greater by text comparison (so below
// every equal time); the player is asked for the name first, places move
// down and the tenth drops out. A confirmed name keeps the entry and saves
// the file; a cancelled one reloads the file, which undoes the entry. A time
// that took no place also reloads the file. The hall-of-fame dialog opens in
// every case.
// A finishTime not of the form hh:mm:ss.s, or an elapsed time that is not a
// number, negative or at the 100-hour mark or beyond (where the hours
// wrap), enters nowhere. A difficulty outside 0..3 is a caller error and
// throws std::out_of_range.
ChampionOutcome CheckForChampion(HallOfFame& fame, const GameState& state, double elapsedSeconds,
                                 const ChampionHooks& hooks,
                                 const std::filesystem::path& file = hallOfFameFileName);

} // namespace rg
