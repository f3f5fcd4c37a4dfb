// The fixed picture of the main window: board background and the panels around it.
#pragma once

#include "Board.h"
#include "GameState.h"
#include "Panels.h"
#include "Surface.h"

namespace rg {

// Paints the board background (gap frames, outline, nine empty grids,
// shared-box frames), the statistics panel with the status panel, the
// difficulty panel and the clock panel. The help panel and the button bar
// are drawn by their own callers.
void DrawMainScreen(Surface& surface, Board& board, GameState& state, PanelCounts& counts);

} // namespace rg
