// The difficulty rater: solves a puzzle by human techniques, easiest first, and scores the work.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "DiamondCells.h"

namespace rg {

// The techniques in the order in which the rater tries them. Hidden and
// naked singles are all the game's own solver knows; everything after them
// needs candidate bookkeeping. Every unit takes part, also the rows and
// columns that run through shared boxes.
enum class Technique : std::uint8_t {
    None,         // the board needs nothing (already full)
    HiddenSingle, // a digit that fits in only one cell of a unit
    NakedSingle,  // a cell in which only one digit fits
    Pointing,     // a box's candidates of a digit all lie in one row or column stretch: not
                  // elsewhere in the lines through it (of both grids for a shared box)
    Claiming,     // a line's candidates of a digit all lie in the stretch it shares with a box
                  // (and, through a shared box, with a line of the other grid): not elsewhere
                  // in those units
    NakedPair,    // two cells of a unit with the same two candidates
    HiddenPair,   // two digits that fit only in the same two cells of a unit
    NakedTriple,  // three cells of a unit with three candidates between them
    HiddenTriple, // three digits that fit only in the same three cells of a unit
    XWing,        // two rows of a grid with a digit only in the same two columns, or the reverse
    Swordfish,    // the same with three rows and columns
    Jellyfish,    // the same with four
    Guessing,     // nothing of the above helps: a digit has to be tried
};
inline constexpr int kTechniqueCount = 13;

// Single-word names for the tool: "none", "hidden-single", "naked-single",
// "pointing", "claiming", "naked-pair", "hidden-pair", "naked-triple",
// "hidden-triple", "x-wing", "swordfish", "jellyfish", "guessing".
const char* TechniqueName(Technique technique);

// What one step of a technique adds to the score: 10 for a round of hidden
// singles, 15 for a round of naked singles, 30 for pointing, rising to 120
// for a jellyfish, and 300 for a guess.
int TechniqueWeight(Technique technique);

// A position in candidate form: the digits placed so far and, per cell, the
// digits still possible (bit d - 1 for digit d; a placed cell keeps only its
// own). The rater's solving engine, open to tests that set up positions of
// their own.
class LogicSolver {
  public:
    // Places the givens (removing each from its peers).
    explicit LogicSolver(const CellDigits& givens);

    bool Full() const { return decided_ == kCellsDistinct; }
    // Some cell lost its last candidate, a digit its last place in a unit, or
    // two givens clash.
    bool Contradiction() const { return contradiction_; }
    int Value(int cell) const { return value_[cell]; }
    std::uint16_t Candidates(int cell) const { return candidates_[cell]; }

    // Takes digits from an undecided cell, as an elimination found elsewhere
    // would; true when something went.
    bool Remove(int cell, std::uint16_t bits);

    // Applies every instance of the technique that one look at the position
    // finds: places all singles of the kind, or removes every candidate the
    // pattern rules out. Returns the digits placed (singles) or the instances
    // that removed something (other techniques); 0 when it finds nothing.
    // Guessing is not applied here.
    int Apply(Technique technique);

    // Places the solution's digit in the first cell with the fewest candidates.
    void Guess(const CellDigits& solution);

  private:
    bool Place(int cell, int digit);
    std::uint16_t Positions(const Unit& unit, std::uint16_t bit) const;
    std::uint16_t PlacedIn(const Unit& unit) const;
    int PlaceAll(const std::vector<std::pair<int, int>>& found);
    int HiddenSingles();
    int NakedSingles();
    int LockedCandidates(Technique technique);
    int NakedSubsets(int n);
    int HiddenSubsets(int n);
    int Fish(int n);

    std::array<std::uint16_t, kCellsDistinct> candidates_{};
    std::array<std::uint8_t, kCellsDistinct> value_{};
    int decided_ = 0;
    bool contradiction_ = false;
};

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
// logic alone suffices).
Rating RatePuzzle(const CellDigits& givens, bool stopAtGuess = false);

// True when the techniques up to the jellyfish fill the board without a guess.
bool SolvableWithoutGuessing(const CellDigits& givens);

} // namespace rg
