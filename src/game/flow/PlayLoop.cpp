// The play loop and the own-board loop: key releases, the drawn buttons, board clicks, leaving.
#include <cmath>
#include <memory>

#include "Buttons.h"
#include "GameFlow.h"
#include "Layout.h"
#include "Palette.h"
#include "SessionRules.h"

namespace rg {

void GameFlow::EnterLoop(Mode mode) {
    mode_ = mode;
    stage_ = GameStage::InProgress;
    if (mode == Mode::Playing) RedrawWholeBoard();
    DrawButtonBar(surface_);
    if (mode == Mode::Playing && state_.timedGame) host_.StartTicker();
    host_.Refresh();
}

// Abbruch and Escape: the button stays pressed for 200 ms, then the loop
// ends and the command's closing steps run. Input in between is ignored.
void GameFlow::LeaveLoopAfterPause(bool updateClock) {
    mode_ = Mode::Leaving;
    host_.Refresh();
    host_.After(200, [this, updateClock] {
        InputScope scope(*this);
        if (updateClock) UpdateClock();
        LeaveLoopNow();
    });
}

// The own-board loop left by A or Escape shows the wide label. It reaches
// past the button bar's ground, which the end of the command puts back,
// onto the board's outline; its own ground there is put back with it.
void GameFlow::LeaveOwnBoardByKey() {
    const Rect& area = ownBoardAbortGround;
    std::shared_ptr<Picture> ground = surface_.SavePicture(area.x1, area.y1, area.x2, area.y2);
    // The wide label's face is cleared first: drawn over the narrow button
    // its caption ran into the narrow one ("AAbbmubh").
    const ButtonLayout& abort = buttonTable[kButtonAbbruch];
    surface_.SetPen(kBackground);
    surface_.SetFill(kBackground);
    surface_.FilledRectangle(abort.x - 1, abort.y - 1, abort.x + ButtonWidth(ownBoardAbortCaption),
                             abort.y + kButtonHeight);
    DrawButton(surface_, kButtonPressed, abort.x, abort.y, ownBoardAbortCaption);
    wideAbortPressed_ = true;
    mode_ = Mode::Leaving;
    stage_ = GameStage::Aborted;
    host_.Refresh();
    host_.After(200, [this, ground] {
        InputScope scope(*this);
        if (ground) surface_.PutPicture(*ground, ownBoardAbortGround.x1, ownBoardAbortGround.y1);
        LeaveLoopNow();
    });
}

void GameFlow::LeaveLoopNow() {
    EndPause();
    state_.ownBoardMode = false;
    mode_ = Mode::Idle;
    heldButton_.reset();
    if (cursorShown_) {
        cursorShown_ = false; // the cursor and its tint belong to the loop
        Show();
    }
    FinishCommand();
}

void GameFlow::KeyReleased(int virtualKey) {
    InputScope scope(*this);
    // The release of a key whose character went into the number pad is not
    // a loop key (with letters shown, "d" for 4 must not print).
    if (ignoreReleaseOf_ != 0 && virtualKey == ignoreReleaseOf_) {
        ignoreReleaseOf_ = 0;
        // The pad's Escape has now been kept from the loop; the player's
        // next Escape aborts again.
        if (virtualKey == kKeyEscape) state_.escapeConsumed = false;
        return;
    }
    if (pad_.open || heldButton_) return;
    LoopKeyReleased(virtualKey);
}

// The first row of the loop's key table whose key matches and whose
// condition holds. An Escape that was consumed elsewhere is consumed once:
// the next one aborts.
void GameFlow::LoopKeyReleased(int virtualKey) {
    const auto run = [this, virtualKey](const auto& table) {
        for (const LoopKey& row : table) {
            if (row.virtualKey != virtualKey) continue;
            bool holds = row.when == KeyCondition::Always ||
                         (row.when == KeyCondition::DigitsShown && state_.showDigits) ||
                         (row.when == KeyCondition::TimedGame && state_.timedGame);
            if (row.when == KeyCondition::EscapeNotConsumed) {
                holds = !state_.escapeConsumed;
                state_.escapeConsumed = false;
            }
            if (!holds) continue;
            RunLoopAction(row.action, true);
            return;
        }
    };
    if (mode_ == Mode::Playing)
        run(playLoopKeys);
    else if (mode_ == Mode::OwnBoard)
        run(ownBoardLoopKeys);
}

// A loop action from a key or a button. The keys of a button's action draw
// the button pressed; N restarts without, and the own-board loop left by a
// key shows the wide Abbruch label.
void GameFlow::RunLoopAction(LoopAction action, bool byKey) {
    const bool playing = mode_ == Mode::Playing;
    // While paused the board takes no input: only Abbruch, Escape and P.
    if (state_.paused && action != LoopAction::Abort && action != LoopAction::Pause) return;
    switch (action) {
    case LoopAction::Restart:
        if (!byKey) break;
        Commit(RestartMove{});
        RedrawWholeBoard();
        return;
    case LoopAction::Abort:
        if (byKey && !playing) {
            LeaveOwnBoardByKey();
            return;
        }
        break;
    case LoopAction::Arm:
        state_.armedKey = "K";
        return;
    case LoopAction::Solve:
        if (state_.armedKey == "K") {
            if (playing) {
                EndTiming(state_);
                SolveWithRetry();
                UpdateClock();
            } else {
                RunSolverOnce();
            }
        }
        state_.armedKey.clear();
        return;
    case LoopAction::ToggleMarks:
        EndTiming(state_);
        Commit(ToggleCandidatesMove{});
        RedrawWholeBoard();
        return;
    case LoopAction::Shuffle:
        ShuffleBoard();
        RedrawWholeBoard();
        return;
    case LoopAction::Hint:
        ShowHint();
        return;
    case LoopAction::Check:
        CheckPlayerValues();
        return;
    case LoopAction::Pause:
        TogglePause();
        return;
    default:
        break;
    }
    ButtonAction(ButtonOf(action));
}

// The loop's hit areas (bounds inclusive).
std::optional<int> GameFlow::ButtonAt(int x, int y) const {
    const auto& areas = mode_ == Mode::OwnBoard ? ownBoardButtonHitAreas : playButtonHitAreas;
    for (const ButtonHitArea& hit : areas)
        if (Contains(hit.area, x, y)) return hit.button;
    return std::nullopt;
}

void GameFlow::DrawButtonState(int button, int state) {
    DrawButton(surface_, state, buttonTable[static_cast<std::size_t>(button)]);
    if (state == kButtonPressed)
        pressedButton_ = button;
    else if (pressedButton_ == button)
        pressedButton_.reset();
    host_.Refresh();
}

// A button's action: drawn pressed, its work done, drawn released once no
// mouse button is held. Abbruch stays pressed; the bar is erased afterwards.
void GameFlow::ButtonAction(int button) {
    DrawButtonState(button, kButtonPressed);
    switch (buttonActions[static_cast<std::size_t>(button)]) {
    case LoopAction::Abort:
        EndPause(); // the game ends, and its pause with it
        EndTiming(state_);
        stage_ = GameStage::Aborted;
        // The clock shows " 99:99:99" as soon as the game is no longer timed,
        // not only at the next clock update.
        LeaveLoopAfterPause(mode_ == Mode::Playing);
        return;
    case LoopAction::Load: {
        state_.boardFileName = savedBoardFileName;
        const bool playing = mode_ == Mode::Playing;
        ShowLoadBoardDialog();
        RedrawWholeBoard();
        if (playing) UpdateClock();
        break;
    }
    case LoopAction::Save:
        ShowSaveBoardDialog();
        break;
    case LoopAction::Print:
        if (services_.printBoard) services_.printBoard();
        break;
    case LoopAction::Restart:
        Commit(RestartMove{});
        RedrawWholeBoard();
        break;
    case LoopAction::Help:
        if (services_.showButtonHelp) services_.showButtonHelp();
        break;
    default:
        break;
    }
    ReleaseButtonWhenMouseIsUp(button);
}

// The button is drawn released once no mouse button is held; until then
// the loop takes no input.
void GameFlow::ReleaseButtonWhenMouseIsUp(int button) {
    if (host_.MouseButtonsHeld()) {
        heldButton_ = button;
        return;
    }
    DrawButtonState(button, kButtonReleased);
}

void GameFlow::MouseReleased() {
    InputScope scope(*this);
    if (heldButton_ && !host_.MouseButtonsHeld()) {
        const int button = *heldButton_;
        heldButton_.reset();
        DrawButtonState(button, kButtonReleased);
    }
}

void GameFlow::MousePressed(MouseButton button, double x, double y) {
    InputScope scope(*this);
    // The position as the mouse-move event records it.
    mouseX_ = static_cast<int>(std::lround(x));
    mouseY_ = static_cast<int>(std::lround(y));
    if (pad_.open) {
        PadEventStarts();
        if (button == MouseButton::Left)
            PadLeftClick();
        else
            PadRightClick();
        return;
    }
    if (heldButton_ || (mode_ != Mode::Playing && mode_ != Mode::OwnBoard)) return;
    if (mode_ == Mode::OwnBoard && button != MouseButton::Left) return;
    if (button == MouseButton::Left) {
        if (const std::optional<int> hit = ButtonAt(mouseX_, mouseY_)) {
            RunLoopAction(buttonActions[static_cast<std::size_t>(*hit)], false);
            return;
        }
    }
    if (!state_.paused) BoardClick(button);
}

void GameFlow::MouseMoved(double x, double y) {
    InputScope scope(*this);
    mouseX_ = static_cast<int>(std::lround(x));
    mouseY_ = static_cast<int>(std::lround(y));
    if (pad_.open) {
        PadEventStarts();
        PadMouseMoved();
    }
}

// The first grid, by number, whose 252 x 198 pixels contain the point; a
// shared box thus always addresses the upper copy.
void GameFlow::BoardClick(MouseButton button) {
    int grid = 0;
    for (int g = 1; g <= 9 && grid == 0; ++g)
        if (gridOriginX[g] <= mouseX_ && mouseX_ < gridOriginX[g] + kGridWidth &&
            gridOriginY[g] <= mouseY_ && mouseY_ < gridOriginY[g] + kGridHeight)
            grid = g;
    if (grid == 0) return;
    currentGrid_ = grid;
    const int column = (mouseX_ - gridOriginX[grid]) / kCellWidth + 1;
    const int row = (mouseY_ - gridOriginY[grid]) / kCellHeight + 1;
    // The keyboard cursor follows a left click. It is drawn only once the
    // keyboard has used it in this loop (as a focus frame shows for keyboard
    // use), so play with the mouse alone looks as it always did; a drawn
    // cursor moves when the cell's input is done (the pad saves the board
    // under it as it was).
    if (button == MouseButton::Left) cursor_ = {grid, column, row};

    if (mode_ == Mode::OwnBoard) {
        markMode_ = false;
        OpenPad(column, row);
        return;
    }
    if (board_.clueValue[grid][column][row] != 0) {
        if (button == MouseButton::Left && cursorShown_) Show(); // the cursor onto the clue
        return;
    }
    markMode_ = button == MouseButton::Right;
    if (markMode_ && board_.cellValue[grid][column][row] != 0) {
        Commit(SetValueMove{{grid, column, row}, 0});
        if (state_.showCandidates) ComputeMarks();
        ShowStatus();
        FinishTest();
        return;
    }
    OpenPad(column, row);
}

// What the loop does once the number pad has closed. In the own-board loop
// the pad's choice becomes the cell's clue: a value 1..9 sets it, the right
// button empties value and clue, a typed 0 or Escape empties a player value
// and leaves a clue as it is.
void GameFlow::AfterCellInput() {
    const CellRef cell{currentGrid_, pad_.column, pad_.row};
    if (mode_ == Mode::OwnBoard) {
        if (inputErased_)
            Commit(SetClueMove{cell, 0});
        else if (hoverNumber_ >= 1 && hoverNumber_ <= 9)
            Commit(SetClueMove{cell, hoverNumber_});
        else if (board_.clueValue[cell.grid][cell.column][cell.row] == 0)
            Commit(SetValueMove{cell, 0});
        ShowStatus(); // the statistics, the status and the clue count
        return;
    }
    if (markMode_)
        Show();
    else
        ShowStatus();
    FinishTest();
}

// A timed game whose board is solved is finished: the clock takes the final
// time and hands it to the hall of fame; the loop ends.
void GameFlow::FinishTest() {
    if (mode_ != Mode::Playing || !StatusSaysSolved(state_) || !state_.timedGame) return;
    state_.finishing = true;
    stage_ = GameStage::Finished;
    UpdateClock();
    EndTiming(state_);
    state_.finishing = false;
    LeaveLoopNow();
}

} // namespace rg
