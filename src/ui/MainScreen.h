// The main picture: its fixed parts, and the board and panels drawn from the game state by what
// changed since they were last drawn.
#pragma once

#include "Board.h"
#include "DrawState.h"
#include "GameState.h"
#include "Surface.h"

namespace rg {

// Paints the board background (gap frames, outline, nine empty grids,
// shared-box frames), the statistics panel with the status panel, the
// difficulty panel and the clock panel; the record then holds empty cells
// and the panels' texts. The help panel and the button bar are drawn by
// their own callers.
void DrawMainScreen(Surface& surface, const GameState& state, DrawState& shown);

// Draws every cell whose record differs from the board (value or clue, the
// symbol set, the marks of an empty cell) and every panel text that differs
// from the state, and updates the record. The picture then shows the board
// and state exactly as a drawing of every cell would.
void DrawChanges(Surface& surface, const Board& board, const GameState& state, DrawState& shown,
                 const CellHighlights& highlights = {});

// The whole board from state, whatever the record says: every cell, then
// the panel texts that differ.
void RedrawBoard(Surface& surface, const Board& board, const GameState& state, DrawState& shown,
                 const CellHighlights& highlights = {});

} // namespace rg
