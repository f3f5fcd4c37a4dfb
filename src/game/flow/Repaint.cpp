// Drawing the whole picture again from the state, when it is made anew at another scale.
#include "BoardDrawing.h"
#include "Buttons.h"
#include "GameFlow.h"
#include "Layout.h"
#include "MainScreen.h"
#include "Palette.h"
#include "Panels.h"

namespace rg {

void GameFlow::RepaintScreen() {
    const DrawingState before = surface_.State();
    surface_.SetRasterOp(RasterOp::Copy);
    surface_.SetLineWidth(1);
    surface_.SetPen(kBackground);
    surface_.SetFill(kBackground);
    surface_.FilledRectangle(0, 0, kPictureWidth - 1, kPictureHeight - 1);
    // The button bar's ground at the new scale, taken as at start-up.
    buttonBarImage_ = surface_.SavePicture(buttonBarArea.x1, buttonBarArea.y1, buttonBarArea.x2,
                                           buttonBarArea.y2);
    surface_.SetPen(kBlack);
    surface_.SetFill(kBlue);
    surface_.SelectFont(kFontPanel);
    surface_.SetTransparentText(true);
    DrawMainScreen(surface_, state_, shown_);
    // Every cell with the marks as they stand (computed ones included):
    // drawing only, nothing is decided.
    rg::RedrawBoard(surface_, board_, state_, shown_, Highlights());
    DrawHelpPanel(surface_, state_, shown_.panels);
    if (mode_ != Mode::Idle) {
        DrawButtonBar(surface_);
        if (pressedButton_)
            DrawButton(surface_, kButtonPressed,
                       buttonTable[static_cast<std::size_t>(*pressedButton_)]);
        if (wideAbortPressed_)
            DrawButton(surface_, kButtonPressed, buttonTable[kButtonAbbruch].x,
                       buttonTable[kButtonAbbruch].y, ownBoardAbortCaption);
    }
    if (pad_.open) {
        // The pad saves the board under it again, at the new scale.
        pad_.image.reset();
        ShowNumberPad();
    }
    surface_.SetPen(before.pen);
    surface_.SetFill(before.fill);
    surface_.SetLineWidth(before.lineWidth);
    surface_.SetRasterOp(before.rasterOp);
    surface_.SetTransparentText(before.transparentText);
    surface_.SelectFont(before.fontCode);
    host_.Refresh();
}

} // namespace rg
