// Logical solving over candidate masks on any board shape: the human techniques, each applied
// wherever one look at the position finds it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "DiamondCells.h"
#include "Shape.h"

namespace rg {

// The techniques in the order in which the rater tries them, easiest first.
// Singles are all the game's own solver knows; everything after them needs
// candidate bookkeeping. Every unit takes part, also the rows and columns
// that run through shared boxes, and two cells "see" each other when they
// share any unit (a shared cell sees into both of its grids).
enum class Technique : std::uint8_t {
    None,            // the board needs nothing (already full)
    BoxSingle,       // a digit that fits in only one cell of a box
    HiddenSingle,    // a digit that fits in only one cell of a unit (a row or column)
    NakedSingle,     // a cell in which only one digit fits
    Pointing,        // a box's candidates of a digit all lie in one row or column stretch: not
                     // elsewhere in the lines through it (of both grids for a shared box)
    Claiming,        // a line's candidates of a digit all lie in the stretch it shares with a box
                     // (and, through a shared box, with a line of the other grid): not elsewhere
                     // in those units
    NakedPair,       // two cells of a unit with the same two candidates
    HiddenPair,      // two digits that fit only in the same two cells of a unit
    NakedTriple,     // three cells of a unit with three candidates between them
    HiddenTriple,    // three digits that fit only in the same three cells of a unit
    XWing,           // two rows of a grid with a digit only in the same two columns, or the reverse
    Swordfish,       // the same with three rows and columns
    Jellyfish,       // the same with four
    CrossGridFish,   // two or three rows (columns) of any grids, the digit's places in them apart,
                     // covered by as many columns (rows) of any grids, not all of one grid
    XYWing,          // a cell {a,b} seeing cells {a,c} and {b,c}: no c where both of those see
    XYZWing,         // a cell {a,b,c} seeing cells {a,c} and {b,c}: no c where all three see
    WWing,           // two cells {a,b} joined by a unit where a has only two places, each seeing
                     // one of them: no b where both cells see
    SimpleColouring, // a digit's units with two places, chained and coloured alternately: no
                     // digit where both colours are seen, none in a colour that sees itself
    XChain,          // a digit's chain of alternately strong and weak links (turbot fish when
                     // short): no digit where both ends are seen
    XYChain,         // a chain of two-digit cells, each seeing the next and sharing a digit:
                     // no digit where both ends, which hold it between them, are seen
    Guessing,        // nothing of the above helps: a digit has to be tried
};
inline constexpr int kTechniqueCount = 21;

// Single-word names for the tool: "none", "box-single", "hidden-single",
// "naked-single", "pointing", "claiming", "naked-pair", "hidden-pair",
// "naked-triple", "hidden-triple", "x-wing", "swordfish", "jellyfish",
// "cross-grid-fish", "xy-wing", "xyz-wing", "w-wing", "simple-colouring",
// "x-chain", "xy-chain", "guessing".
const char* TechniqueName(Technique technique);

// One single found in a position and not yet placed.
struct SingleStep {
    int cell = -1; // the distinct cell
    int digit = 0; // 1..9
    int unit = -1; // the unit (index into the shape's units) where the digit has its
                   // only place; -1 for a naked single
};

// A position in candidate form: the digits placed so far and, per cell, the
// digits still possible (bit d - 1 for digit d; a placed cell keeps only its
// own). The rater's solving engine, open to tests that set up positions of
// their own. Every elimination a technique makes follows from the position
// by the rules alone, so a position that keeps the solution keeps it.
class LogicSolver {
  public:
    // Places the givens (removing each from its peers); cells beyond the
    // shape's count are ignored.
    LogicSolver(const Shape& shape, const CellDigits& givens);
    explicit LogicSolver(const CellDigits& givens) : LogicSolver(Diamond(), givens) {}

    const Shape& GetShape() const { return *shape_; }
    bool Full() const { return decided_ == shape_->cellTotal; }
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

    // The first single of the kind, found as Apply would find it but not
    // placed: BoxSingle and HiddenSingle walk the units in order (HiddenSingle
    // only the rows and columns: a box's singles are the box singles),
    // NakedSingle the cells. Nothing for another technique or when none is
    // there. Apply stays the rater's fast path; this serves the player's hint.
    std::optional<SingleStep> FindSingle(Technique technique) const;

  private:
    using CellBits = std::array<std::uint64_t, kSeesWords>;
    // A unit in which a digit has exactly two places.
    struct StrongLink {
        std::int16_t a, b;
    };

    // Per unit: the digits that fit exactly once among its open cells, those
    // that fit twice or more, and those placed.
    struct UnitTally {
        std::uint16_t once = 0, twice = 0, placed = 0;
    };

    bool Place(int cell, int digit);
    UnitTally Tally(const Unit& unit) const;
    std::uint16_t Positions(const Unit& unit, std::uint16_t bit) const;
    std::uint16_t PlacedIn(const Unit& unit) const;
    int PlaceAll(const std::vector<std::pair<int, int>>& found);
    int HiddenSingles(bool boxesOnly);
    int NakedSingles();
    int LockedCandidates(Technique technique);
    int NakedSubsets(int n);
    int HiddenSubsets(int n);
    int Fish(int n);
    int CrossGridFish();
    int XYWings();
    int XYZWings();
    int WWings();
    int SimpleColouring();
    int XChains();
    int XYChains();

    // Helpers of the patterns beyond subsets (Wings.cpp, Chains.cpp).
    CellBits DigitCells(int digit) const;
    std::vector<StrongLink> StrongLinks(int digit) const;
    std::vector<std::int16_t> BivalueCells() const;
    // Removes the digit from every cell of `cells` except a and b; true when
    // something went.
    bool RemoveFrom(const CellBits& cells, std::uint16_t bit, int a = -1, int b = -1);
    // The cells that see both a and b and still hold the digit.
    CellBits SeenByBoth(int a, int b, const CellBits& holding) const;

    const Shape* shape_;
    std::array<std::uint16_t, kMaxShapeCells> candidates_{};
    std::array<std::uint8_t, kMaxShapeCells> value_{};
    int decided_ = 0;
    bool contradiction_ = false;
};

} // namespace rg
