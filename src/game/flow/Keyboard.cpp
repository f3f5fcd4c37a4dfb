// Undo and redo over the moves of each input, the keyboard cursor and the keys that play with it,
// and the highlights the board shows (cursor, red repeats, same-digit tint).
#include <variant>

#include "Conflicts.h"
#include "Cursor.h"
#include "GameFlow.h"

namespace rg {

// A move made by the running input: kept for its undo step. Loading a board
// (a new game included) ends the history instead; the options of the menu
// (difficulty, digits or letters, symmetry, highlight) are settings, not
// steps of the game, and are not undone.
void GameFlow::RecordForUndo(const Move& move, const MoveResult& result) {
    if (std::holds_alternative<LoadMove>(move)) {
        newBoard_ = true;
        pending_.moves.clear();
        return;
    }
    if (newBoard_ || std::holds_alternative<SetOptionMove>(move) || !result.ChangedSomething())
        return;
    pending_.moves.push_back(result);
}

void GameFlow::EndOfInput() {
    if (newBoard_)
        history_.Clear();
    else if (!pending_.moves.empty())
        history_.Record(std::move(pending_));
    pending_ = {};
    newBoard_ = false;
    SaveResumeIfChanged();
}

void GameFlow::ShortcutPressed(Command command) {
    InputScope scope(*this);
    if (command != Command::Undo && command != Command::Redo) return;
    if (mode_ == Mode::Idle) {
        MenuEvent(command);
        return;
    }
    if ((mode_ != Mode::Playing && mode_ != Mode::OwnBoard) || state_.paused) return;
    if (command == Command::Undo)
        Undo();
    else
        Redo();
}

// The moves of the last step reverted, newest first. Not while the number
// pad is open or a button is held: their input is not finished.
void GameFlow::Undo() {
    if (pad_.open || heldButton_ || mode_ == Mode::Leaving) return;
    const UndoStep* step = history_.Undo();
    if (step == nullptr) return;
    for (auto move = step->moves.rbegin(); move != step->moves.rend(); ++move)
        RevertMove(board_, state_, *move);
    AfterUndoOrRedo();
}

void GameFlow::Redo() {
    if (pad_.open || heldButton_ || mode_ == Mode::Leaving) return;
    const UndoStep* step = history_.Redo();
    if (step == nullptr) return;
    for (const MoveResult& move : step->moves) ReapplyMove(board_, state_, move);
    AfterUndoOrRedo();
}

// The board as it now stands is shown; a step made again may finish a
// timed game. The timing is left as it is: an undo never restarts it.
void GameFlow::AfterUndoOrRedo() {
    hintCells_.Clear();
    wrongCells_.Clear();
    UpdateMenuChecks(); // a step may have switched the automatic marks
    Show();
    FinishTest();
}

// The keys that work on cells, while the number pad is closed. True when the
// key is one of them.
bool GameFlow::CellKeyPressed(int virtualKey, bool shift) {
    for (const CursorKey& key : cursorKeys)
        if (key.virtualKey == virtualKey) {
            MoveCursor(StepCursor(cursor_, key.step));
            return true;
        }
    switch (virtualKey) {
    case kKeyEnter:
    case kKeySpace:
        OpenPadAtCursor();
        return true;
    case kKeyDelete:
    case kKeyBackspace:
        EnterAtCursor(0);
        return true;
    default:
        break;
    }
    int digit = -1;
    if (virtualKey >= '0' && virtualKey <= '9') digit = virtualKey - '0';
    if (virtualKey >= kKeyNumpad0 && virtualKey <= kKeyNumpad0 + 9)
        digit = virtualKey - kKeyNumpad0;
    if (digit < 0) return false;
    if (shift && digit >= 1)
        ToggleMarkAtCursor(digit);
    else
        EnterAtCursor(digit);
    return true;
}

void GameFlow::MoveCursor(CellRef cell) {
    cursor_ = UpperCopy(cell);
    cursorShown_ = true;
    Show();
}

// A value typed for the cursor cell, as the number pad would enter it: in
// the play loop the cell's value (not on a clue), the status, the marks and
// the finish test; in the own-board loop the cell's clue (0 empties value
// and clue, as the pad's right button does).
void GameFlow::EnterAtCursor(int value) {
    cursorShown_ = true;
    const CellRef cell = cursor_;
    currentGrid_ = cell.grid;
    state_.helpText = AfterInputHelp();
    if (mode_ == Mode::OwnBoard) {
        Commit(SetClueMove{cell, value});
        if (state_.showCandidates) ComputeMarks();
        ShowStatus();
        return;
    }
    if (board_.clueValue[cell.grid][cell.column][cell.row] != 0) {
        Show(); // the cursor drawn where it stands; a clue takes no value
        return;
    }
    Commit(SetValueMove{cell, value});
    if (state_.showCandidates) ComputeMarks();
    ShowStatus();
    FinishTest();
}

// A candidate mark of the empty cursor cell switched (play loop only).
void GameFlow::ToggleMarkAtCursor(int digit) {
    cursorShown_ = true;
    const CellRef cell = cursor_;
    if (mode_ != Mode::Playing || board_.clueValue[cell.grid][cell.column][cell.row] != 0 ||
        board_.cellValue[cell.grid][cell.column][cell.row] != 0) {
        Show();
        return;
    }
    Commit(ToggleMarkMove{cell, digit});
    CandidateRefresh();
    Show();
}

// Enter or Space: the number pad on the cursor cell, as a left click on it
// opens it.
void GameFlow::OpenPadAtCursor() {
    cursorShown_ = true;
    const CellRef cell = cursor_;
    Show();
    currentGrid_ = cell.grid;
    markMode_ = false;
    if (mode_ == Mode::Playing && board_.clueValue[cell.grid][cell.column][cell.row] != 0) return;
    OpenPad(cell.column, cell.row);
}

CellHighlights GameFlow::Highlights() const {
    CellHighlights highlights;
    if (state_.paused) return highlights;
    if (state_.status == BoardStatus::Conflict) highlights.red = ConflictCells(board_);
    highlights.red.Unite(wrongCells_);
    highlights.hinted = hintCells_;
    // The cursor stays drawn through the pause before a loop ends.
    if (mode_ != Mode::Idle && cursorShown_) {
        highlights.cursor = cursor_;
        if (state_.sameDigitHighlight)
            highlights.tintValue = board_.cellValue[cursor_.grid][cursor_.column][cursor_.row];
    }
    return highlights;
}

} // namespace rg
