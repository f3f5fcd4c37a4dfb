// The number pad: drawn over the clicked cell, following the pointer, closed by a click or a key.
#include <algorithm>

#include "BoardDrawing.h"
#include "GameFlow.h"
#include "Layout.h"
#include "Panels.h"

namespace rg {

void GameFlow::OpenPad(int column, int row) {
    pad_.column = column;
    pad_.row = row;
    // The pad stands kPadOffset pixels left of and above the cell's corner,
    // moved just far enough to lie wholly inside the picture (on the bottom
    // rows of grid 9 it would reach y 755, past the picture's last row 750).
    // Drawing, the picture saved under it and hit-testing all use this place.
    pad_.left = std::clamp((column - 1) * kCellWidth + gridOriginX[currentGrid_] - kPadOffset, 0,
                           kPictureWidth - 1 - kPadSize);
    pad_.top = std::clamp((row - 1) * kCellHeight + gridOriginY[currentGrid_] - kPadOffset, 0,
                          kPictureHeight - 1 - kPadSize);
    ShowNumberPad();
    pad_.open = true;
    PadEventStarts();
}

// Every message the open pad receives starts a new round of its input loop.
void GameFlow::PadEventStarts() {
    inputErased_ = false;
    state_.escapeConsumed = false;
}

void GameFlow::ShowNumberPad() {
    padDrawing_ = true;
    state_.helpText = markMode_ ? kHelpPadMarks : kHelpPadValue;
    DrawPanelChanges(surface_, state_, shown_.panels);
    // Drawing the pad again for a new highlight keeps the first picture: it
    // is always the board as it was before the pad.
    if (!pad_.image)
        pad_.image =
            surface_.SavePicture(pad_.left, pad_.top, pad_.left + kPadSize, pad_.top + kPadSize);
    DrawNumberPad(surface_, state_, pad_.left, pad_.top, hoverNumber_);
    padDrawing_ = false;
    host_.Refresh();
}

// The pointer's offset from the pad's corner, and whether it is on the pad.
bool GameFlow::OnPad(int& dx, int& dy) const {
    dx = mouseX_ - pad_.left;
    dy = mouseY_ - pad_.top;
    return dx >= 0 && dy >= 0 && dx < kPadSize && dy < kPadSize;
}

// The highlight follows the pointer over the pad's nine squares; outside
// the pad the last highlight stays.
void GameFlow::PadMouseMoved() {
    int dx = 0, dy = 0;
    if (!OnPad(dx, dy)) return;
    const int k = 3 * (dy / kPadSquare) + dx / kPadSquare + 1;
    if (k != hoverNumber_) {
        hoverNumber_ = k;
        ShowNumberPad();
    }
}

void GameFlow::RestorePadPicture() {
    padDrawing_ = true;
    if (pad_.image) surface_.PutPicture(*pad_.image, pad_.left, pad_.top);
}

void GameFlow::PadLeftClick() {
    int dx = 0, dy = 0;
    if (!OnPad(dx, dy)) return; // outside: ignored
    // No number highlighted (none hovered yet, or 10 after marks were
    // cleared): the square under the pointer is taken, so no value outside
    // 0..9 is ever stored.
    if (hoverNumber_ < 1 || hoverNumber_ > 9)
        hoverNumber_ = 3 * (dy / kPadSquare) + dx / kPadSquare + 1;
    RestorePadPicture();
    PadChose(hoverNumber_);
}

// A value (0..9) chosen with the pad or typed: the cell's value in the play
// loop, a mark in mark mode; the own-board loop decides when the pad has
// closed.
void GameFlow::PadChose(int value) {
    const CellRef cell{currentGrid_, pad_.column, pad_.row};
    if (markMode_) {
        Commit(AddMarkMove{cell, value});
        CandidateRefresh();
    } else if (!state_.ownBoardMode) {
        Commit(SetValueMove{cell, value});
    }
    ClosePad();
}

void GameFlow::PadRightClick() {
    inputErased_ = true;
    RestorePadPicture();
    const CellRef cell{currentGrid_, pad_.column, pad_.row};
    if (markMode_) {
        Commit(ClearCellMarksMove{cell});
        hoverNumber_ = 10; // the clearing loop leaves its counter behind
        CandidateRefresh();
    } else if (!state_.ownBoardMode) {
        Commit(SetValueMove{cell, 0});
    }
    ClosePad();
}

void GameFlow::PadCharacter(int virtualKey, int character) {
    PadEventStarts();
    int ch = character;
    if (ch == kKeyEscape) {
        ch = '0';
        inputErased_ = false;
        state_.escapeConsumed = true;
    } else if (!state_.showDigits) {
        ch -= 48; // "a".."i" become "1".."9"
    }
    if (ch < '0' || ch > '9') return; // any other character: the pad stays open
    ignoreReleaseOf_ = virtualKey;
    RestorePadPicture();
    const int value = ch - '0';
    if (!markMode_) hoverNumber_ = value;
    PadChose(value);
}

void GameFlow::KeyPressed(int virtualKey, int character, bool shift) {
    InputScope scope(*this);
    if (pad_.open) {
        if (character != 0) PadCharacter(virtualKey, character);
        return;
    }
    if ((mode_ == Mode::Playing || mode_ == Mode::OwnBoard) && !heldButton_ && !state_.paused)
        CellKeyPressed(virtualKey, shift);
}

// The hint after a cell's input (three blanks ahead in the proportional
// fallback font, where the text would not cover the pad's longer one).
std::string GameFlow::AfterInputHelp() const {
    return surface_.FontFallback() ? std::string("   ") + kHelpAfterInput
                                   : std::string(kHelpAfterInput);
}

void GameFlow::ClosePad() {
    padDrawing_ = false;
    pad_.image.reset();
    pad_.open = false;
    state_.helpText = AfterInputHelp();
    if (state_.showCandidates) ComputeMarks();
    AfterCellInput();
}

} // namespace rg
