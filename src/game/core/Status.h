// The deciding half of the statistics, status and clue-count panels (tally, texts, solved flag).
#pragma once

#include <array>
#include <string_view>

#include "Board.h"
#include "GameState.h"

namespace rg {

// The three status messages, UTF-8, trailing blanks included.
inline constexpr std::string_view statusConflictText = "Falsche Zahl! ";
inline constexpr std::string_view statusCleanText = "Keine Fehler! ";
inline constexpr std::string_view statusSolvedText = "Brett gelöst!!! ";

// digitTally[d]: distinct cells (shared boxes counted once) holding digit d;
// index 0 counts the empty cells.
using DigitTallyArray = std::array<int, 10>;

// What the status line has to show after a decision.
struct StatusDecision {
    DigitTallyArray digitTally{}; // the tally the decision was based on
    bool beepDue = false;         // the board breaks the rule: sound the default beep once
};

// Recounts the tally by the count-each-cell-once pattern (ClearSharedCopies,
// tally over all grids, SyncSharedBoxes); the shared copies end up in step,
// the upper copy winning where they differed.
DigitTallyArray RecountDigitTally(Board& board);

// Recounts the distinct clue cells by the same pattern.
int RecountClueCount(Board& board);

// Brings the shared copies in step, then chooses statusText: "Falsche Zahl! "
// on a rule conflict (beep due), else "Keine Fehler! ", and "Brett gelöst!!! "
// when every digit stands exactly 69 times and the board has no conflict.
// boardSolved is set when every digit of digitTally is 69, conflict or not.
StatusDecision UpdateStatusDecision(Board& board, GameState& state,
                                    const DigitTallyArray& digitTally);

// The tally recount followed by the status decision, as after every change
// of cell values.
StatusDecision UpdateStatisticsDecision(Board& board, GameState& state);

// True when statusText is the solved text (the test the game loops make).
bool StatusSaysSolved(const GameState& state);

} // namespace rg
