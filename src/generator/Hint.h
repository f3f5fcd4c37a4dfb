// The player's help: the next logical step ("Tipp") and the values checked against the solution
// ("Prüfen"), each with its German help-panel text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Board.h"
#include "CellSet.h"
#include "DiamondCells.h"
#include "ExactSolver.h"
#include "LogicSolver.h"

namespace rg {

// The givens of the puzzle on a board: the clue cells. A board without any
// clue (values typed into an empty board) has its values as the givens, so
// the hint goes on from them and none of them counts as wrong.
CellDigits GivensOf(const Board& board);

// The German name of a technique for the help texts ("X-Wing",
// "Verdecktes Tripel", ...); every name fits a hint's first line.
const char* TechniqueTitle(Technique technique);

enum class HintKind : std::uint8_t {
    Placement,        // a digit the player can enter next: cell, digit, technique
    Solved,           // the board is full and keeps the rule: nothing to do
    NoUniqueSolution, // the givens have no solution, several, or the count ran out (solutions)
    WrongValue,       // a player value differs from the unique solution: check first
    Stuck,            // the techniques find nothing more; only a guess would go on
};

// Where a single found its only place: the unit's kind, its grid (for a
// shared box the upper grid) and number (row, column or box 1..9), and for a
// shared box the lower grid too (else 0). Kind and number mean nothing for a
// naked single (grid 0).
struct HintUnit {
    UnitKind kind = UnitKind::Box;
    int grid = 0;
    int index = 0;
    int otherGrid = 0;
};

struct Hint {
    HintKind kind = HintKind::Stuck;
    // The givens' solutions; Unique for a placement, a wrong value and a
    // stuck position; not counted (Unique) for a solved board.
    SolutionCount solutions = SolutionCount::Unique;
    CellRef cell{}; // placement: the cell by its upper copy (as a click on the board names it)
    int digit = 0;  // placement: 1..9, the solution's digit
    // Placement: the hardest technique the step needed, easiest first as the
    // rater grades them: the single itself when the position held one, else
    // the hardest elimination made before a single appeared.
    Technique technique = Technique::None;
    Technique single = Technique::None; // placement: BoxSingle, HiddenSingle or NakedSingle
    HintUnit unit{};                    // placement by a box or hidden single
    int wrongCount = 0;                 // wrong value: distinct cells that differ
    std::string text;                   // the help panel's text, "\n" between its two lines
};

// The next step for the player, from the clues and the values on the board
// (candidate marks are ignored): the techniques are run easiest first on the
// position of the current values, eliminations are made internally until a
// box single, a hidden single of a row or column, or a naked single places a
// digit, and that placement is reported. The digit shows as a digit or as a
// letter A..I in the text (showDigits). Nothing is guessed; the hint never
// builds on a value that differs from the unique solution.
Hint NextHint(const Board& board, bool showDigits, std::int64_t nodeBudget = kDefaultNodeBudget);
// The same on any shape, from the givens and the values (0 = empty; a given
// cell's value is its given).
Hint NextHint(const Shape& shape, const CellDigits& givens, const CellDigits& values,
              bool showDigits, std::int64_t nodeBudget = kDefaultNodeBudget);

// The text of a hint as NextHint composes it, for the digits or the letters.
std::string HintText(const Hint& hint, bool showDigits);

struct ValuesCheck {
    SolutionCount solutions = SolutionCount::None; // the givens' verdict
    // Player cells (not givens) whose value differs from the unique solution,
    // both copies of a shared cell; empty unless the solution is unique.
    CellSet wrongCells;
    int wrongCount = 0; // distinct cells among them
    std::string text;   // the help panel's text
};

// Compares the player's values with the unique solution of the givens. A
// full board that keeps the rule is all right whatever the givens allow.
ValuesCheck CheckValues(const Board& board, std::int64_t nodeBudget = kDefaultNodeBudget);

// The texts that do not depend on a position.
inline constexpr std::string_view hintSolvedText = "Tipp: Das Brett ist\nschon gelöst.";
inline constexpr std::string_view hintStuckText = "Tipp: Ohne Raten geht es\nhier nicht weiter.";
inline constexpr std::string_view checkAllRightText = "Prüfen: Alles richtig.";

} // namespace rg
