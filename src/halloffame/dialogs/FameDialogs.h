// The hall-of-fame dialogs as the window calls them: the list from menu 50 and the finish of a
// timed game, and the champion's name.
#pragma once

#include <QPoint>
#include <QSize>
#include <filesystem>
#include <optional>
#include <string>

#include "Dialogs.h"
#include "GameState.h"
#include "HallOfFame.h"

class QWidget;

namespace rg {

// Offsets of the dialogs' top-left corners from the main window's.
inline constexpr QPoint kHallOfFameOffset{242, 200};
inline constexpr QPoint kChampionOffset{451, 367};

// Where a dialog of the given size goes: offset from the owner's top-left
// corner (its frame), moved back onto the owner's screen where it would
// stick out.
QPoint DialogPlace(const QWidget* owner, QSize size, QPoint offset);

// Runs the hall-of-fame dialog on the tab of state.difficulty until it is
// closed, showing the lists as the file holds them when it opens
// (RefreshHallOfFame). A confirmed "&Löschen" empties that tab's list in the
// file (ChangeHallOfFame; a failure is shown through dialogs) and opens a
// fresh dialog on the tab of state.difficulty. Afterwards state.escapeConsumed is set, so the
// Escape that may have closed the dialog does not act again in the window.
void ShowHallOfFameDialog(QWidget* owner, HallOfFame& fame, GameState& state, Dialogs& dialogs,
                          const std::filesystem::path& file = hallOfFameFileName);

// Runs the champion dialog pre-filled with lastName: the name confirmed
// (exactly as typed), or nothing when cancelled.
std::optional<std::string> AskChampionName(QWidget* owner, const std::string& lastName);

// Today's date as the lists show it, "dd.MM.yyyy".
std::string TodayText();

// The hooks that CheckForChampion needs, over these dialogs: the champion
// dialog, the hall-of-fame dialog (which also sets escapeConsumed), today's
// date and a message when the new entry could not be saved. The window wires
// the game flow's services with them:
//   services.checkForChampion = [&](double elapsedSeconds) {
//       CheckForChampion(fame, state, elapsedSeconds,
//                        ChampionHooksFor(&window, fame, state, dialogs));
//   };
//   services.showHallOfFame = [&] { ShowHallOfFameDialog(&window, fame, state, dialogs); };
// after LoadHallOfFame(fame) at start-up, in the data directory.
ChampionHooks ChampionHooksFor(QWidget* owner, HallOfFame& fame, GameState& state, Dialogs& dialogs,
                               const std::filesystem::path& file = hallOfFameFileName);

} // namespace rg
