// Candidate marks: the automatic computation by trial, the merge and the copy across shared boxes.
#pragma once

#include "Board.h"
#include "GameState.h"

namespace rg {

// What the screen does around a candidate computation. The defaults do
// nothing, so the core runs without a window.
class CandidateObserver {
  public:
    virtual ~CandidateObserver() = default;
    // The automatic computation has just cleared timedGame: the clock stops
    // timing this game and refreshes its display.
    virtual void UpdateClock() {}
    // candidateFlag is final: draw or erase the marks of every empty cell.
    virtual void DrawCandidates() {}
};

// With showCandidates set: clears timedGame (then UpdateClock), clears every
// flag and sets, for every empty stored cell and digit, whether the board
// passes the rule check with the digit written into that one copy alone;
// a board that breaks the rule anywhere thus gets no marks. Then, also in
// note mode (showCandidates clear), MergeSharedCandidates and DrawCandidates.
void ComputeCandidates(Board& board, GameState& state, CandidateObserver& observer);
void ComputeCandidates(Board& board, GameState& state);

// Keeps in both copies of every shared cell only the digits flagged in both.
void MergeSharedCandidates(Board& board);

// Copies the flags of every upper copy into its lower copy.
void CopySharedCandidates(Board& board);

} // namespace rg
