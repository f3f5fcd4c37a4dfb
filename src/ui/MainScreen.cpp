// The fixed picture of the main window: board background and the panels around it.
#include "MainScreen.h"

#include "BoardDrawing.h"

namespace rg {

void DrawMainScreen(Surface& surface, Board& board, GameState& state, PanelCounts& counts) {
    // Copy, not Merge: ORing black lines into the light grounds would leave them invisible.
    surface.SetRasterOp(RasterOp::Copy);
    DrawBoardBackground(surface);
    surface.SetLineWidth(1);
    DrawStatisticsPanel(surface, board, state, counts);
    DrawDifficultyPanel(surface, board, state, counts);
    DrawClockPanel(surface);
}

} // namespace rg
