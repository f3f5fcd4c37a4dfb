// Tipp and Prüfen: the next logical step framed and named, the values that differ from the
// solution shown in red; in a timed game only after the player agreed to end the timing.
#include "GameFlow.h"
#include "Hint.h"
#include "SessionRules.h"

namespace rg {

// Help ends the measured game: in a timed game the player is asked first
// ("Zeitmessung beenden?", NEIN the default); with JA the timing ends as the
// solve keys end it, with NEIN nothing happens.
bool GameFlow::TimingMayEnd() {
    if (!state_.timedGame) return true;
    if (dialogs_.MessageBox(MessageIcon::Question, kEndTimingQuestion, 2, "&JA|&NEIN") != 1)
        return false;
    EndTiming(state_);
    UpdateClock();
    return true;
}

// The hint's cell framed (and the keyboard cursor put there), its text in the
// help panel; nothing is entered.
void GameFlow::ShowHint() {
    if (state_.paused || !TimingMayEnd()) return;
    const Hint hint = NextHint(board_, state_.showDigits);
    hintCells_.Clear();
    wrongCells_.Clear();
    if (hint.kind == HintKind::Placement) {
        hintCells_.Add(hint.cell.grid, hint.cell.column, hint.cell.row);
        cursor_ = hint.cell;
    }
    state_.helpText = adviceText_ = hint.text;
    Show();
}

void GameFlow::CheckPlayerValues() {
    if (state_.paused || !TimingMayEnd()) return;
    const ValuesCheck check = CheckValues(board_);
    hintCells_.Clear();
    wrongCells_ = check.wrongCells;
    state_.helpText = adviceText_ = check.text;
    Show();
}

} // namespace rg
