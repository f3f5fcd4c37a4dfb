// The rules of a game session that the controller applies on their occasions: when a game is
// timed, when its timing ends, when the marks are cleared.
#pragma once

#include "Board.h"
#include "GameState.h"
#include "Move.h"

namespace rg {

// A new game starts timed: the start time noted, not finishing, finishTime
// "X" until the finish.
void StartTiming(GameState& state, double now);

// Ends the timing of the running game. Every way of leaving or disqualifying
// a game calls it: reading a board, aborting, the finish, the solve keys,
// switching the marks in a loop and computing them automatically. Returns
// whether the game was timed.
bool EndTiming(GameState& state);

// Clears every candidate mark (a new game, and as the moves that toggle the
// marks do), as a move that can be reverted.
MoveResult ClearMarks(Board& board, GameState& state);

} // namespace rg
