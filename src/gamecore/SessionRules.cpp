// The rules of a game session: timing a game and clearing its marks.
#include "SessionRules.h"

namespace rg {

void StartTiming(GameState& state, double now) {
    state.timedGame = true;
    state.gameStartTime = now;
    state.finishing = false;
    state.finishTime.assign(1, 'X');
}

bool EndTiming(GameState& state) {
    const bool wasTimed = state.timedGame;
    state.timedGame = false;
    return wasTimed;
}

MoveResult ClearMarks(Board& board, GameState& state) {
    return ApplyMove(board, state, ClearMarksMove{});
}

} // namespace rg
