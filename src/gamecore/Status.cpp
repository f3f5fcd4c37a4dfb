// Digit tally, clue count and the status of the board, decided without drawing.
#include "Status.h"

#include "GameState.h"
#include "RuleCheck.h"

namespace rg {
namespace {

// boardSolved from the tally, the status from it and the rule check.
void Decide(GameState& state, const DigitTallyArray& digitTally, bool clean) {
    state.boardSolved = true;
    for (int d = 1; d <= 9; ++d)
        if (digitTally[static_cast<std::size_t>(d)] != kSolvedDigitCount) state.boardSolved = false;
    state.status = !clean              ? BoardStatus::Conflict
                   : state.boardSolved ? BoardStatus::Solved
                                       : BoardStatus::Clean;
}

} // namespace

// The count-each-cell-once pattern (ClearSharedCopies, tally, SyncSharedBoxes)
// ends with the lower copies restored from the upper ones and counts each
// distinct cell by its upper copy; bringing the copies in step first and
// counting the distinct cells gives the same tally and the same board. Index
// 0 counts the distinct empty cells (the pattern would add the 108 cleared
// lower copies there; the entry is never shown).
DigitTallyArray RecountDigitTally(Board& board) {
    SyncSharedBoxes(board);
    return DigitTally(board);
}

int RecountClueCount(Board& board) {
    SyncSharedBoxes(board);
    return ClueCount(board);
}

StatusDecision UpdateStatusDecision(Board& board, GameState& state,
                                    const DigitTallyArray& digitTally) {
    SyncSharedBoxes(board);
    const bool clean = CheckBoard(board);
    Decide(state, digitTally, clean);
    return {digitTally, state.status, !clean};
}

StatusDecision UpdateStatisticsDecision(Board& board, GameState& state) {
    state.counts.digitTally = RecountDigitTally(board);
    return UpdateStatusDecision(board, state, state.counts.digitTally);
}

void SettleStatus(Board& board, GameState& state) {
    SyncSharedBoxes(board);
    DecideStatus(board, state);
}

void DecideStatus(const Board& board, GameState& state) {
    state.counts.digitTally = DigitTally(board);
    state.counts.clueCount = ClueCount(board);
    Decide(state, state.counts.digitTally, CheckBoard(board));
}

bool StatusSaysSolved(const GameState& state) {
    return state.status == BoardStatus::Solved;
}

} // namespace rg
