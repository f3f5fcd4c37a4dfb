// The difficulty rater: solves a puzzle by human techniques, easiest first, and scores the work.
#pragma once

#include <array>
#include <string>

#include "DiamondCells.h"
#include "LogicSolver.h"

namespace rg {

// What one step of a technique adds to the score: 8 for a round of box
// singles, 10 for a round of hidden singles, 15 for naked singles, 30 for
// pointing, rising through the subsets and the fish to 200 for an XY-chain,
// and 300 for a guess.
int TechniqueWeight(Technique technique);

// The score is the work of the solution path: every step costs the weight
// of its technique, and every digit placed (by singles or by a guess) one
// more. So fewer clues, longer chains of singles and every stretch where
// singles run dry all raise it.
struct Rating {
    Technique hardest = Technique::None; // hardest technique the solution path needed
    int score = 0;
    int placed = 0;                          // digits placed
    bool complete = false;                   // the board was filled (with guesses, if needed)
    bool contradiction = false;              // the givens lead to a cell or a digit without place
    std::array<int, kTechniqueCount> uses{}; // steps per technique
};

// Solves the givens step by step. A step applies every instance of the
// easiest technique that finds anything (a round of singles places all the
// singles of its kind at once), then solving starts again from the easiest.
// When nothing helps and the givens have exactly one solution, the digit of
// that solution goes into a cell with the fewest candidates (a guess) and
// solving goes on; without a unique solution the rating stops at the guess.
// With stopAtGuess it always stops there (the generator's quick test whether
// logic alone suffices). The exact solver of the same shape finds the
// solution to guess towards.
Rating RatePuzzle(const Shape& shape, const CellDigits& givens, bool stopAtGuess = false);
inline Rating RatePuzzle(const CellDigits& givens, bool stopAtGuess = false) {
    return RatePuzzle(Diamond(), givens, stopAtGuess);
}

// The steps per technique used, in the techniques' order, as
// "name=count" separated by blanks ("hidden-single=41 pointing=3"); empty
// when no step was needed.
std::string StepsText(const Rating& rating);

// True when the techniques before guessing fill the board.
bool SolvableWithoutGuessing(const CellDigits& givens);

} // namespace rg
