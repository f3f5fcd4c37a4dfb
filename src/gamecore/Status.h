// The status of the board, decided after every change: digit tally, clue count, solved flag and
// whether the board is clean, breaks the rule or is solved.
#pragma once

#include "Board.h"
#include "GameState.h"

namespace rg {

// One status decision.
struct StatusDecision {
    DigitTallyArray digitTally{};            // the tally the decision was based on
    BoardStatus status = BoardStatus::Clean; // what the status line shows
    bool beepDue = false;                    // the board breaks the rule: the beep is due
};

// Recounts the tally by the count-each-cell-once pattern (ClearSharedCopies,
// tally over all grids, SyncSharedBoxes); the shared copies end up in step,
// the upper copy winning where they differed.
DigitTallyArray RecountDigitTally(Board& board);

// Recounts the distinct clue cells by the same pattern.
int RecountClueCount(Board& board);

// Brings the shared copies in step, then decides the status from the board
// and the tally given: conflict when a unit repeats a digit, solved when
// every digit of digitTally is 69 and none repeats, else clean. boardSolved
// is set when every digit of digitTally is 69, conflict or not.
StatusDecision UpdateStatusDecision(Board& board, GameState& state,
                                    const DigitTallyArray& digitTally);

// The tally recount (kept in state.counts) followed by the status decision.
StatusDecision UpdateStatisticsDecision(Board& board, GameState& state);

// What every change of the board ends with: the shared copies in step, the
// digit tally and clue count recounted, the status decided.
void SettleStatus(Board& board, GameState& state);

// The same decision on the board as it stands, without touching it (the
// copies are expected in step).
void DecideStatus(const Board& board, GameState& state);

// True when the status is solved (the test the play loop makes).
bool StatusSaysSolved(const GameState& state);

} // namespace rg
