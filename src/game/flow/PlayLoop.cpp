// The play loop and the own-board loop: key releases, the drawn buttons, board clicks, leaving.
#include <algorithm>
#include <cmath>
#include <memory>

#include "BoardDrawing.h"
#include "Buttons.h"
#include "Candidates.h"
#include "GameFlow.h"
#include "Layout.h"
#include "Palette.h"
#include "ScreenObserver.h"
#include "Shuffle.h"
#include "Solver.h"

namespace rg {

void GameFlow::EnterLoop(Mode mode) {
    mode_ = mode;
    if (mode == Mode::Playing) RedrawBoard();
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
        if (updateClock) UpdateClock();
        LeaveLoopNow();
    });
}

void GameFlow::LeaveLoopNow() {
    state_.ownBoardMode = false;
    mode_ = Mode::Idle;
    heldButton_.reset();
    FinishCommand();
}

void GameFlow::KeyReleased(int virtualKey) {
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
    if (mode_ == Mode::Playing)
        PlayKey(virtualKey);
    else if (mode_ == Mode::OwnBoard)
        OwnBoardKey(virtualKey);
}

void GameFlow::PlayKey(int virtualKey) {
    switch (virtualKey) {
    case 'N':
        ResetToClues(board_);
        RedrawBoard();
        break;
    case 'L':
        ButtonAction(Button::Laden);
        break;
    case 'S':
        ButtonAction(Button::Sichern);
        break;
    case 'A':
        if (state_.showDigits) ButtonAction(Button::Abbruch);
        break;
    case kKeyEscape:
        if (state_.escapeConsumed) {
            state_.escapeConsumed = false; // consumed once; the next Escape aborts
            break;
        }
        DrawButtonState(Button::Abbruch, kButtonPressed);
        state_.timedGame = false;
        LeaveLoopAfterPause(true);
        break;
    case 'K':
        state_.armedKey = "K";
        break;
    case 'O':
        if (state_.armedKey == "K") {
            state_.timedGame = false;
            SolveBoard(board_, state_, *observer_);
            UpdateClock();
        }
        state_.armedKey.clear();
        break;
    case 'M':
        ToggleCandidatesInLoop(true);
        break;
    case 'D':
        ButtonAction(Button::Drucken);
        break;
    case 'H':
        ButtonAction(Button::Hilfe);
        break;
    default:
        break;
    }
}

void GameFlow::OwnBoardKey(int virtualKey) {
    switch (virtualKey) {
    case 'X':
        ShuffleBoard(board_, state_.keepSymmetry, random_);
        RedrawBoard();
        break;
    case 'M':
        ToggleCandidatesInLoop(false);
        break;
    case 'D':
        ButtonAction(Button::Drucken);
        break;
    case 'L':
        ButtonAction(Button::Laden);
        break;
    case 'S':
        ButtonAction(Button::Sichern);
        break;
    case 'H':
        ButtonAction(Button::Hilfe);
        break;
    case 'N':
        ResetToClues(board_);
        RedrawBoard();
        break;
    case 'A':
    case kKeyEscape: {
        if (virtualKey == kKeyEscape && state_.escapeConsumed) {
            state_.escapeConsumed = false; // consumed once; the next Escape aborts
            break;
        }
        if (virtualKey == 'A' && !state_.showDigits) break;
        // The wide label reaches past the button bar's ground, which the end
        // of the command puts back only up to x 330, onto the board's
        // outline; its own ground there is put back with it.
        std::shared_ptr<Picture> ground = surface_.SavePicture(331, 79, 341, 106);
        // The wide label's face is cleared first: drawn over the narrow
        // button its caption ran into the narrow one ("AAbbmubh").
        surface_.SetPen(kBackground);
        surface_.SetFill(kBackground);
        surface_.FilledRectangle(217, 79, 340, 105);
        DrawButton(surface_, kButtonPressed, buttonTable[kButtonAbbruch].x,
                   buttonTable[kButtonAbbruch].y, ownBoardAbortCaption);
        wideAbortPressed_ = true;
        mode_ = Mode::Leaving;
        host_.Refresh();
        host_.After(200, [this, ground] {
            surface_.PutPicture(*ground, 331, 79);
            LeaveLoopNow();
        });
        break;
    }
    case 'K':
        state_.armedKey = "K";
        break;
    case 'O':
        if (state_.armedKey == "K") RunSolver(board_, state_, *observer_);
        state_.armedKey.clear();
        break;
    default:
        break;
    }
}

void GameFlow::ToggleCandidatesInLoop(bool clearAgain) {
    state_.timedGame = false;
    std::fill_n(&board_.candidateFlag[0][0][0][0], 10000, false);
    state_.showCandidates = !state_.showCandidates;
    if (clearAgain && !state_.showCandidates)
        std::fill_n(&board_.candidateFlag[0][0][0][0], 10000, false);
    RedrawBoard();
}

// The hit areas (bounds inclusive). Abbruch answers only from x 250, and in
// the own-board loop up to x 376.
std::optional<GameFlow::Button> GameFlow::ButtonAt(int x, int y) const {
    if (y >= 46 && y <= 72) {
        if (x >= 10 && x <= 109) return Button::Laden;
        if (x >= 110 && x <= 217) return Button::Sichern;
        if (x >= 218 && x <= 328) return Button::Drucken;
    } else if (y >= 80 && y <= 106) {
        if (x >= 10 && x <= 109) return Button::Neustart;
        if (x >= 110 && x <= 217) return Button::Hilfe;
        const int abortRight = mode_ == Mode::OwnBoard ? 376 : 328;
        if (x >= 250 && x <= abortRight) return Button::Abbruch;
    }
    return std::nullopt;
}

void GameFlow::DrawButtonState(Button button, int state) {
    DrawButton(surface_, state, buttonTable[static_cast<int>(button)]);
    if (state == kButtonPressed)
        pressedButton_ = button;
    else if (pressedButton_ == button)
        pressedButton_.reset();
    host_.Refresh();
}

void GameFlow::ButtonAction(Button button) {
    DrawButtonState(button, kButtonPressed);
    switch (button) {
    case Button::Abbruch:
        state_.timedGame = false;
        // The clock shows " 99:99:99" as soon as the game is no longer timed,
        // not only at the next clock update.
        LeaveLoopAfterPause(mode_ == Mode::Playing);
        return; // the button stays pressed; the bar is erased afterwards
    case Button::Laden:
        state_.boardFileName = savedBoardFileName;
        ShowLoadBoardDialog();
        UpdateDifficultyPanel(surface_, board_, state_, counts_);
        RedrawBoard();
        if (mode_ == Mode::Playing) UpdateClock();
        break;
    case Button::Sichern:
        ShowSaveBoardDialog();
        break;
    case Button::Drucken:
        if (services_.printBoard) services_.printBoard();
        break;
    case Button::Neustart:
        ResetToClues(board_);
        RedrawBoard();
        break;
    case Button::Hilfe:
        if (services_.showButtonHelp) services_.showButtonHelp();
        break;
    }
    ReleaseButtonWhenMouseIsUp(button);
}

// The button is drawn released once no mouse button is held; until then
// the loop takes no input.
void GameFlow::ReleaseButtonWhenMouseIsUp(Button button) {
    if (host_.MouseButtonsHeld()) {
        heldButton_ = button;
        return;
    }
    DrawButtonState(button, kButtonReleased);
}

void GameFlow::MouseReleased() {
    if (heldButton_ && !host_.MouseButtonsHeld()) {
        const Button button = *heldButton_;
        heldButton_.reset();
        DrawButtonState(button, kButtonReleased);
    }
}

void GameFlow::MousePressed(MouseButton button, double x, double y) {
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
        if (const std::optional<Button> hit = ButtonAt(mouseX_, mouseY_)) {
            ButtonAction(*hit);
            return;
        }
    }
    BoardClick(button);
}

void GameFlow::MouseMoved(double x, double y) {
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
        if (gridOriginX[g] <= mouseX_ && mouseX_ < gridOriginX[g] + 252 &&
            gridOriginY[g] <= mouseY_ && mouseY_ < gridOriginY[g] + 198)
            grid = g;
    if (grid == 0) return;
    currentGrid_ = grid;
    const int column = (mouseX_ - gridOriginX[grid]) / kCellWidth + 1;
    const int row = (mouseY_ - gridOriginY[grid]) / kCellHeight + 1;

    if (mode_ == Mode::OwnBoard) {
        markMode_ = false;
        OpenPad(column, row);
        return;
    }
    if (board_.clueValue[grid][column][row] != 0) return;
    markMode_ = button == MouseButton::Right;
    if (markMode_ && board_.cellValue[grid][column][row] != 0) {
        board_.cellValue[grid][column][row] = 0;
        DrawPlayerCell(surface_, state_, grid, column, row, 0);
        if (state_.showCandidates) ComputeCandidates(board_, state_, *observer_);
        UpdateStatistics(surface_, board_, state_, counts_);
        host_.Refresh();
        FinishTest();
        return;
    }
    OpenPad(column, row);
}

// What the loop does once the number pad has closed.
void GameFlow::AfterCellInput() {
    const int column = pad_.column, row = pad_.row, grid = currentGrid_;
    if (mode_ == Mode::OwnBoard) {
        if (inputErased_) {
            board_.cellValue[grid][column][row] = 0;
            board_.clueValue[grid][column][row] = 0;
            DrawPlayerCell(surface_, state_, grid, column, row, 0);
        } else if (hoverNumber_ >= 1 && hoverNumber_ <= 9) {
            DrawClueCell(surface_, board_, state_, grid, column, row, hoverNumber_);
        } else if (board_.clueValue[grid][column][row] != 0) {
            // A typed 0 on a clue cell leaves the clue, so the cell keeps it
            // as its value instead of standing empty with a clue.
            board_.cellValue[grid][column][row] = board_.clueValue[grid][column][row];
        } else {
            // A typed 0 or Escape has emptied a player value, which the pad
            // does not draw in this loop: without this the restored picture
            // would go on showing the old value.
            DrawPlayerCell(surface_, state_, grid, column, row, 0);
        }
        UpdateStatistics(surface_, board_, state_, counts_);
        UpdateDifficultyPanel(surface_, board_, state_, counts_);
        host_.Refresh();
        return;
    }
    if (!markMode_) UpdateStatistics(surface_, board_, state_, counts_);
    host_.Refresh();
    FinishTest();
}

// A timed game whose board reads "Brett gelöst!!! " is finished: the clock
// takes the final time and hands it to the hall of fame; the loop ends.
void GameFlow::FinishTest() {
    if (mode_ != Mode::Playing || !StatusSaysSolved(state_) || !state_.timedGame) return;
    state_.finishing = true;
    UpdateClock();
    state_.timedGame = false;
    state_.finishing = false;
    LeaveLoopNow();
}

} // namespace rg
