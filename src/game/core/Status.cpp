// Digit tally, clue count and the choice of the status text, decided without drawing.
#include "Status.h"

#include "RuleCheck.h"

namespace rg {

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
    StatusDecision decision;
    decision.digitTally = digitTally;
    SyncSharedBoxes(board);
    const bool clean = CheckBoard(board);
    state.statusText = clean ? statusCleanText : statusConflictText;
    decision.beepDue = !clean;
    state.boardSolved = true;
    for (int d = 1; d <= 9; ++d)
        if (digitTally[d] != kSolvedDigitCount) state.boardSolved = false;
    if (state.boardSolved && clean) state.statusText = statusSolvedText;
    return decision;
}

StatusDecision UpdateStatisticsDecision(Board& board, GameState& state) {
    const DigitTallyArray tally = RecountDigitTally(board);
    return UpdateStatusDecision(board, state, tally);
}

bool StatusSaysSolved(const GameState& state) {
    return state.statusText == statusSolvedText;
}

} // namespace rg
