// The number pad: drawn over the clicked cell, following the pointer, closed by a click or a key.
#include <algorithm>

#include "BoardDrawing.h"
#include "Candidates.h"
#include "GameFlow.h"
#include "Layout.h"
#include "Palette.h"
#include "ScreenObserver.h"

namespace rg {

namespace {
constexpr int kPadSize = 45; // the pad covers (left, top)..(left + 45, top + 45)
constexpr int kSquare = 15;  // numbers in reading order 1 2 3 / 4 5 6 / 7 8 9
} // namespace

void GameFlow::OpenPad(int column, int row) {
    pad_.column = column;
    pad_.row = row;
    // The pad stands 8 pixels left of and above the cell's corner, moved
    // just far enough to lie wholly inside the picture (on the bottom rows
    // of grid 9 it would reach y 755, past the picture's last row 750).
    // Drawing, the picture saved under it and hit-testing all use this place.
    pad_.left = std::clamp((column - 1) * kCellWidth + gridOriginX[currentGrid_] - 8, 0,
                           kPictureWidth - 1 - kPadSize);
    pad_.top = std::clamp((row - 1) * kCellHeight + gridOriginY[currentGrid_] - 8, 0,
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
    ShowHelpText(surface_, state_);
    // Drawing the pad again for a new highlight keeps the first picture: it
    // is always the board as it was before the pad.
    if (!pad_.image)
        pad_.image =
            surface_.SavePicture(pad_.left, pad_.top, pad_.left + kPadSize, pad_.top + kPadSize);
    surface_.SelectFont(kFontPad);
    for (int padRow = 0, k = 1; padRow < 3; ++padRow)
        for (int padColumn = 0; padColumn < 3; ++padColumn, ++k) {
            const int x = pad_.left + kSquare * padColumn, y = pad_.top + kSquare * padRow;
            surface_.SetPen(kBlack);
            surface_.SetFill(k == hoverNumber_ ? kGrey : kWhite);
            surface_.FilledRectangle(x, y, x + kSquare, y + kSquare);
            surface_.SetTransparentText(true);
            if (state_.showDigits)
                surface_.Text(x + 3, y + 1, std::string(1, static_cast<char>('0' + k)));
            else
                surface_.Text(k == 9 ? x + 6 : x + 2, y + 1,
                              std::string(1, static_cast<char>('A' + k - 1)));
        }
    surface_.SetFill(kWhite);
    surface_.SetTransparentText(false);
    padDrawing_ = false;
    host_.Refresh();
}

// The highlight follows the pointer over the pad's nine squares; outside
// the pad the last highlight stays.
void GameFlow::PadMouseMoved() {
    const int dx = mouseX_ - pad_.left, dy = mouseY_ - pad_.top;
    if (dx < 0 || dy < 0 || dx >= kPadSize || dy >= kPadSize) return;
    const int k = 3 * (dy / kSquare) + dx / kSquare + 1;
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
    const int dx = mouseX_ - pad_.left, dy = mouseY_ - pad_.top;
    if (dx < 0 || dy < 0 || dx >= kPadSize || dy >= kPadSize) return; // outside: ignored
    // No number highlighted (none hovered yet, or 10 after marks were
    // cleared): the square under the pointer is taken, so no value outside
    // 0..9 is ever stored.
    if (hoverNumber_ < 1 || hoverNumber_ > 9) hoverNumber_ = 3 * (dy / kSquare) + dx / kSquare + 1;
    RestorePadPicture();
    const int grid = currentGrid_, column = pad_.column, row = pad_.row;
    if (!markMode_) {
        board_.cellValue[grid][column][row] = static_cast<std::uint8_t>(hoverNumber_);
        if (!state_.ownBoardMode) DrawPlayerCell(surface_, state_, grid, column, row, hoverNumber_);
    } else {
        board_.candidateFlag[grid][column][row][hoverNumber_] = true;
        CopySharedCandidates(board_);
        CandidateRefresh();
    }
    ClosePad();
}

void GameFlow::PadRightClick() {
    inputErased_ = true;
    RestorePadPicture();
    const int grid = currentGrid_, column = pad_.column, row = pad_.row;
    if (!markMode_) {
        if (!state_.ownBoardMode) {
            board_.cellValue[grid][column][row] = 0;
            DrawPlayerCell(surface_, state_, grid, column, row, 0);
        }
    } else {
        for (int d = 1; d <= 9; ++d) board_.candidateFlag[grid][column][row][d] = false;
        hoverNumber_ = 10; // the clearing loop leaves its counter behind
        CandidateRefresh();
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
    const int grid = currentGrid_, column = pad_.column, row = pad_.row;
    if (!markMode_) {
        hoverNumber_ = value;
        board_.cellValue[grid][column][row] = static_cast<std::uint8_t>(value);
        if (!state_.ownBoardMode) DrawPlayerCell(surface_, state_, grid, column, row, value);
    } else {
        board_.candidateFlag[grid][column][row][value] = true;
        CopySharedCandidates(board_);
        CandidateRefresh();
    }
    ClosePad();
}

void GameFlow::KeyPressed(int virtualKey, int character) {
    if (pad_.open && character != 0) PadCharacter(virtualKey, character);
}

void GameFlow::ClosePad() {
    padDrawing_ = false;
    pad_.image.reset();
    pad_.open = false;
    state_.helpText = surface_.FontFallback() ? std::string("   ") + kHelpAfterInput
                                              : std::string(kHelpAfterInput);
    ShowHelpText(surface_, state_);
    SyncSharedBoxes(board_);
    if (state_.showCandidates) CandidateRefresh();
    host_.Refresh();
    AfterCellInput();
}

// Recomputes the marks when they are computed automatically, merges the two
// copies of every shared cell and draws the marks.
void GameFlow::CandidateRefresh() {
    ComputeCandidates(board_, state_, *observer_);
}

} // namespace rg
