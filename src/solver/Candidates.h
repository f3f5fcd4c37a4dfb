// Candidate marks: the automatic computation by trial, merged across the shared boxes.
#pragma once

#include "Board.h"
#include "GameState.h"

namespace rg {

// What the screen does around a candidate computation. The defaults do
// nothing, so the core runs without a window.
class CandidateObserver {
  public:
    virtual ~CandidateObserver() = default;
    // candidateFlag is final: draw or erase the marks of every empty cell.
    virtual void DrawCandidates() {}
};

// With showCandidates set: clears every flag and sets, for every empty stored cell and digit,
// whether the board passes the rule check with the digit written into that one copy alone; a board
// that breaks the rule anywhere thus gets no marks. Then, also in note mode (showCandidates clear),
// MergeSharedCandidates and DrawCandidates. It only reports; the timing of a game is ended by its
// caller (the automatic marks disqualify a timed game).
void ComputeCandidates(Board& board, const GameState& state, CandidateObserver& observer);
void ComputeCandidates(Board& board, const GameState& state);

} // namespace rg
