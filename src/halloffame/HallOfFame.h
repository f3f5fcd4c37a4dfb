// The hall of fame: the ten best times per difficulty, the file "Champions.Rhm" and the check of a
// finished game.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AtomicFile.h"
#include "GameState.h"

namespace rg {

inline constexpr int kFameDifficulties = 4;
inline constexpr int kFamePlaces = 10;
inline constexpr int kFameFileLines = kFameDifficulties * kFamePlaces * 3;
inline constexpr const char* hallOfFameFileName = "Champions.Rhm";
// The time of an empty place: by text comparison every finishing time below
// 90 hours comes before it.
inline constexpr const char* kEmptyFameTime = "9";
// The longest name, date or time kept, in characters; as each character is
// one byte in the file, a longer line is cut there. It is the champion
// dialog's input limit.
inline constexpr std::size_t kMaxFameText = 32767;

// One change of the lists as the player made it: a new entry, or a list
// cleared. A change is applied to the lists as they are in the file at the
// moment of the save, so changes made by another program meanwhile stay.
struct FameChange {
    enum class Kind { Enter, Clear };
    Kind kind = Kind::Enter;
    int difficulty = 0;
    std::string name, date, time; // of a new entry
};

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

    // The changes of this run that could not be saved yet, oldest first. The
    // tables always show the file as last read with these applied; the next
    // change that is saved writes them too.
    std::vector<FameChange> unsaved;
};

// Every place 1..10 of every difficulty empty: empty name and date, time "9".
void ResetHallOfFame(HallOfFame& fame);

// Places 1..10 of one difficulty empty. A difficulty outside 0..3 is a caller
// error and throws std::out_of_range.
void ClearFameList(HallOfFame& fame, int difficulty);

// True for a time of the form hh:mm:ss.s as the game clock writes it
// (minutes and seconds below 60), the only form that orders by text.
bool IsFameTime(std::string_view time);

// The places of a list are of three kinds:
// - ranked: a time of the form hh:mm:ss.s below 90 hours, ordered by text;
// - kept: any other time that does not begin with "9" (a damaged or
//   hand-edited file), kept exactly as read, shown as it stands, and after
//   every ranked place;
// - empty: a time that begins with "9" (the empty place is "", "", "9"), or
//   nothing at all in the place.
bool IsRankedFameTime(std::string_view time);
bool IsEmptyPlace(const HallOfFame& fame, int difficulty, int place);

// True when the place holds an entry the hall-of-fame dialog lists: every
// place that is not empty.
bool IsListedPlace(const HallOfFame& fame, int difficulty, int place);

// A name, date or time as it can be stored: line breaks and every other
// control character removed (a line break would shift every later line of
// the file), characters Windows-1252 cannot hold and malformed UTF-8
// replaced by "?", cut to kMaxFameText characters.
std::string CleanFameText(std::string_view text);

// The place a finishing time takes in a list: before the first place that is
// not a ranked time less than or equal to it, so below every equal time and
// above every kept or empty place; 0 when it takes none (the list holds ten
// better or equal times, or the time is not ranked).
int FirstPlaceBeaten(const HallOfFame& fame, int difficulty, std::string_view time);

// Applies one change to the tables: a new entry goes to FirstPlaceBeaten,
// places below it move down and the tenth drops out; a cleared list becomes
// ten empty places. Returns the place a new entry took (0 for none, and for
// a cleared list). A difficulty outside 0..3 throws std::out_of_range.
int ApplyFameChange(HallOfFame& fame, const FameChange& change);

// --- The file "Champions.Rhm" ---------------------------------------------
// 120 lines, each ending in CR LF, in Windows-1252: for difficulty 0..3, for
// place 1..10, the name, the date and the time; an empty place is an empty
// line, an empty line and "9".

enum class FameLoadOutcome {
    Loaded,     // the tables hold the file's places
    Missing,    // no such file: every place is empty
    Unreadable, // the path exists but is no readable file
};

// Fills the tables from the file (every place empty when it is missing or
// unreadable) and forgets unsaved changes. Used at start-up.
FameLoadOutcome LoadHallOfFame(HallOfFame& fame,
                               const std::filesystem::path& file = hallOfFameFileName);

// The tables as the file holds them now, with this run's unsaved changes
// applied: used before a list is shown or a time is checked, so another
// program's entries appear. An unreadable file leaves the tables as they are.
FameLoadOutcome RefreshHallOfFame(HallOfFame& fame,
                                  const std::filesystem::path& file = hallOfFameFileName);

// Reads the bytes of a file into the tables. Lines may end in CR LF, LF or
// CR alike; only the first 120 count, missing ones are empty. Every text is
// cleaned as by CleanFameText. A place whose three lines are all empty is an
// empty place; every other place is kept as read. In each list the kept
// places then move after the last ranked one, in their order; ranked and
// empty places keep theirs. Returns false when the bytes end before their
// 120th line end (a short or damaged file).
bool ParseHallOfFame(HallOfFame& fame, std::string_view bytes);

// The bytes SaveHallOfFame writes: always 120 lines, CR LF after each, in
// Windows-1252; every place as it stands (texts cleaned), a place with
// nothing in it as an empty place.
std::string HallOfFameFileBytes(const HallOfFame& fame);

// The outcome of a save ("lock", "read", "write", "replace").
using FameSaveResult = FileResult;

// The read-modify-write of one change (and of the unsaved changes before
// it), under the file's lock: the file is read as it is now, the changes are
// applied to what it holds, the result is written as a whole and becomes the
// tables. A file that exists but cannot be read (or only in part, being too
// large) is never replaced: the change is then applied to the tables as they
// are. A change that cannot be saved stays in unsaved.
FameSaveResult ChangeHallOfFame(HallOfFame& fame, const FameChange& change,
                                const std::filesystem::path& file = hallOfFameFileName);

// Writes the tables as they are, as a whole and under the file's lock; a
// file that exists but cannot be read is never replaced. An existing file
// keeps its permission bits, owner and group; a link to an existing file is
// followed and stays a link.
FameSaveResult SaveHallOfFame(const HallOfFame& fame,
                              const std::filesystem::path& file = hallOfFameFileName);

// The message for a failed save, in German: the file, the reason, and that
// the previous file is unchanged.
std::string FameSaveErrorText(const std::string& fileName, const FameSaveResult& result);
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
    int place = 0;          // the place the time took (1..10) in the list as saved, 0 for none
    bool confirmed = false; // the name was confirmed and the entry kept
    FameSaveResult saved;   // the save of a confirmed entry
};

// The 100-hour mark from which the clock's two-digit hours wrap: a game of
// that length or longer never enters a list.
inline constexpr double kFameTimeLimitSeconds = 100.0 * 3600.0;

// The finish of a timed game with state.finishTime set and elapsedSeconds
// the time it was made from. The tables are first brought up to date with
// the file (RefreshHallOfFame). When the time takes a place in the list of
// state.difficulty (FirstPlaceBeaten: below every equal time), the player
// is asked for the name; a confirmed name enters the time by
// ChangeHallOfFame, into the list as the file holds it at that moment, and
// a failed save is reported through hooks.saveFailed; a cancelled one
// changes nothing. The hall-of-fame dialog opens in every case.
// A finishTime not of the form hh:mm:ss.s, or an elapsed time that is not a
// number, negative or at the 90-hour mark or beyond (from where the time
// text begins with "9", the mark of an empty place, and wraps at 100 hours),
// enters nowhere. A difficulty outside 0..3 is a caller error and throws
// std::out_of_range.
ChampionOutcome CheckForChampion(HallOfFame& fame, const GameState& state, double elapsedSeconds,
                                 const ChampionHooks& hooks,
                                 const std::filesystem::path& file = hallOfFameFileName);

} // namespace rg
