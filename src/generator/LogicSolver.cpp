// The candidate position and its basic techniques: singles, locked candidates and subsets.
#include "LogicSolver.h"

#include <bit>

#include "Subsets.h"

namespace rg {

// Cells from cellTotal on keep no candidates. Givens outside 1..9 count as empty, and the first
// placement that fails flags a contradiction and ends the placing.
LogicSolver::LogicSolver(const Shape& shape, const CellDigits& givens) : shape_(&shape) {
    candidates_.fill(0);
    for (int cell = 0; cell < shape.cellTotal; ++cell) candidates_[cell] = kAllDigits;
    value_.fill(0);
    for (int cell = 0; cell < shape.cellTotal; ++cell)
        if (givens[cell] >= 1 && givens[cell] <= 9 && !Place(cell, givens[cell])) {
            contradiction_ = true;
            return;
        }
}

// Returns how much a technique did: the number of placements found for the singles, and for the
// others the number of instances that removed at least one candidate; any other technique,
// Guessing among them, returns 0.
int LogicSolver::Apply(Technique technique) {
    switch (technique) {
    case Technique::BoxSingle:
        return HiddenSingles(true);
    case Technique::HiddenSingle:
        return HiddenSingles(false);
    case Technique::NakedSingle:
        return NakedSingles();
    case Technique::Pointing:
    case Technique::Claiming:
        return LockedCandidates(technique);
    case Technique::NakedPair:
        return NakedSubsets(2);
    case Technique::HiddenPair:
        return HiddenSubsets(2);
    case Technique::NakedTriple:
        return NakedSubsets(3);
    case Technique::HiddenTriple:
        return HiddenSubsets(3);
    case Technique::XWing:
        return Fish(2);
    case Technique::Swordfish:
        return Fish(3);
    case Technique::Jellyfish:
        return Fish(4);
    case Technique::CrossGridFish:
        return CrossGridFish();
    case Technique::XYWing:
        return XYWings();
    case Technique::XYZWing:
        return XYZWings();
    case Technique::WWing:
        return WWings();
    case Technique::SimpleColouring:
        return SimpleColouring();
    case Technique::XChain:
        return XChains();
    case Technique::XYChain:
        return XYChains();
    default:
        return 0;
    }
}

// Chooses the undecided cell with the fewest candidates, the first in cell order on a tie, and
// places the solution's digit there; with every cell decided nothing happens.
void LogicSolver::Guess(const CellDigits& solution) {
    int best = -1;
    for (int cell = 0; cell < shape_->cellTotal; ++cell)
        if (value_[cell] == 0 &&
            (best < 0 || DigitCount(candidates_[cell]) < DigitCount(candidates_[best])))
            best = cell;
    if (best >= 0 && !Place(best, solution[best])) contradiction_ = true;
}

// Fixes the digit and removes it from every peer; false on a contradiction.
bool LogicSolver::Place(int cell, int digit) {
    const std::uint16_t bit = DigitBit(digit);
    // A decided cell succeeds only with its own digit and its peers are not touched again.
    if (value_[cell] != 0) return value_[cell] == digit;
    if ((candidates_[cell] & bit) == 0) return false;
    value_[cell] = static_cast<std::uint8_t>(digit);
    // A decided cell keeps its digit as its only candidate bit, so Tally and PlacedIn read placed
    // digits from candidates_.
    candidates_[cell] = bit;
    ++decided_;
    for (std::int16_t peer : shape_->PeersOf(cell)) {
        std::uint16_t& m = candidates_[peer];
        if ((m & bit) == 0) continue;
        m = static_cast<std::uint16_t>(m & ~bit);
        // Returns as soon as a peer is left with no candidate; the peers after it still hold the
        // digit.
        if (m == 0) return false;
    }
    return true;
}

bool LogicSolver::Remove(int cell, std::uint16_t bits) {
    // Decided cells and cells without any of the bits are left alone, returning false; true means
    // something went, which is how callers count instances. Emptying a cell flags a contradiction
    // but still returns true.
    if (value_[cell] != 0 || (candidates_[cell] & bits) == 0) return false;
    candidates_[cell] = static_cast<std::uint16_t>(candidates_[cell] & ~bits);
    if (candidates_[cell] == 0) contradiction_ = true;
    return true;
}

// Positions (bit k = k-th cell) of the undecided cells of a unit that
// still have the digit; a digit already placed in the unit has none.
std::uint16_t LogicSolver::Positions(const Unit& unit, std::uint16_t bit) const {
    // Example: a digit open only in the unit's first and fifth cells gives 0b10001.
    std::uint16_t positions = 0;
    for (int k = 0; k < 9; ++k) {
        const int cell = unit.cells[k];
        if (value_[cell] == 0 && (candidates_[cell] & bit) != 0)
            positions |= static_cast<std::uint16_t>(1u << k);
    }
    return positions;
}

std::uint16_t LogicSolver::PlacedIn(const Unit& unit) const {
    std::uint16_t placed = 0;
    for (std::int16_t cell : unit.cells)
        if (value_[cell] != 0) placed |= candidates_[cell];
    return placed;
}

// Places a list found in one scan; later entries may already be done.
int LogicSolver::PlaceAll(const std::vector<std::pair<int, int>>& found) {
    // Returns the size of the list, entries that were already placed included, not the number of
    // new placements.
    for (const auto& [cell, digit] : found)
        if (!Place(cell, digit)) contradiction_ = true;
    return static_cast<int>(found.size());
}

// Per unit one pass over its cells: the digits that fit once among the open
// cells, those that fit twice or more, and those placed; a digit neither
// placed nor fitting anywhere leaves the position without a solution.
inline LogicSolver::UnitTally LogicSolver::Tally(const Unit& unit) const {
    UnitTally t;
    for (std::int16_t cell : unit.cells) {
        const std::uint16_t m = candidates_[cell];
        if (value_[cell] != 0) {
            t.placed |= m;
            continue;
        }
        // A digit reaches twice when an earlier open cell already put it in once; for example, a
        // digit open in the third and sixth cells joins once at the third and twice at the sixth.
        t.twice |= t.once & m;
        t.once |= m;
    }
    return t;
}

int LogicSolver::HiddenSingles(bool boxesOnly) {
    // Singles are gathered first and placed afterwards, so all of them come from one and the same
    // position.
    std::vector<std::pair<int, int>> found;
    std::array<bool, kMaxShapeCells> taken{};
    for (const Unit& unit : shape_->Units()) {
        if (boxesOnly && unit.kind != UnitKind::Box) continue;
        const auto [once, twice, placed] = Tally(unit);
        // A digit neither placed nor open anywhere in the unit leaves no solution; nothing found
        // so far is placed then.
        if ((once | placed) != kAllDigits) {
            contradiction_ = true;
            return 0;
        }
        // Digits open in exactly one cell and not placed; clearing the lowest bit each round
        // visits them in ascending order.
        for (std::uint16_t single = once & ~twice & ~placed; single != 0; single &= single - 1) {
            // single & -single isolates the lowest set bit.
            const std::uint16_t bit = static_cast<std::uint16_t>(single & -single);
            for (std::int16_t cell : unit.cells) {
                if (value_[cell] != 0 || (candidates_[cell] & bit) == 0) continue;
                if (!taken[cell]) { // the same single may be seen from another unit
                    taken[cell] = true;
                    found.emplace_back(cell, std::countr_zero(bit) + 1);
                }
                break;
            }
        }
    }
    return PlaceAll(found);
}

// Finds without placing: the first naked single in cell order, or the lowest digit of the first
// matching unit; a unit single reports that unit's index for the hint, a naked single -1.
std::optional<SingleStep> LogicSolver::FindSingle(Technique technique) const {
    const Shape& t = *shape_;
    if (technique == Technique::NakedSingle) {
        for (int cell = 0; cell < t.cellTotal; ++cell)
            if (value_[cell] == 0 && SingleDigit(candidates_[cell]))
                return SingleStep{cell, std::countr_zero(candidates_[cell]) + 1, -1};
        return std::nullopt;
    }
    if (technique != Technique::BoxSingle && technique != Technique::HiddenSingle)
        return std::nullopt;
    const bool boxes = technique == Technique::BoxSingle;
    for (int u = 0; u < t.unitTotal; ++u) {
        const Unit& unit = t.units[u];
        if ((unit.kind == UnitKind::Box) != boxes) continue;
        const auto [once, twice, placed] = Tally(unit);
        const std::uint16_t single = once & ~twice & ~placed;
        if (single == 0) continue;
        const std::uint16_t bit = static_cast<std::uint16_t>(single & -single);
        for (std::int16_t cell : unit.cells)
            if (value_[cell] == 0 && (candidates_[cell] & bit) != 0)
                return SingleStep{cell, std::countr_zero(bit) + 1, u};
    }
    return std::nullopt;
}

int LogicSolver::NakedSingles() {
    std::vector<std::pair<int, int>> found;
    for (int cell = 0; cell < shape_->cellTotal; ++cell)
        if (value_[cell] == 0 && SingleDigit(candidates_[cell]))
            found.emplace_back(cell, std::countr_zero(candidates_[cell]) + 1);
    return PlaceAll(found);
}

// Locked candidates on the stretches where units overlap: a digit whose
// candidates in one unit all lie in the stretch leaves the rest of the
// other units through it. Pointing when that unit is the box, claiming
// when it is a line (the other unit then being the box, or the line of
// the neighbouring grid through a shared box).
int LogicSolver::LockedCandidates(Technique technique) {
    int instances = 0;
    const Shape& t = *shape_;
    for (const Segment& seg : t.Segments()) {
        // Candidates of the stretch's three cells, decided ones included; a placed digit has
        // already left its peers, so removing it again finds nothing.
        const std::uint16_t inside =
            candidates_[seg.cells[0]] | candidates_[seg.cells[1]] | candidates_[seg.cells[2]];
        for (int a = 0; a < seg.unitCount; ++a) {
            const bool box = t.units[seg.units[a]].kind == UnitKind::Box;
            // Box units serve Pointing and line units Claiming, so each call looks at one kind of
            // unit only.
            if (box != (technique == Technique::Pointing)) continue;
            std::uint16_t outside = 0;
            for (std::int16_t cell : seg.rest[a]) outside |= candidates_[cell];
            // A digit in the stretch but nowhere in the rest of unit a must fall inside the
            // stretch, so every other unit through it loses the digit; each digit that removes
            // something counts as one instance.
            for (std::uint16_t locked = inside & ~outside; locked != 0; locked &= locked - 1) {
                const std::uint16_t bit = static_cast<std::uint16_t>(locked & -locked);
                bool removed = false;
                for (int b = 0; b < seg.unitCount; ++b)
                    if (b != a)
                        for (std::int16_t cell : seg.rest[b]) removed |= Remove(cell, bit);
                instances += removed;
            }
        }
    }
    return instances;
}

int LogicSolver::NakedSubsets(int n) {
    int instances = 0;
    for (const Unit& unit : shape_->Units()) {
        int items[9];
        int count = 0;
        for (int k = 0; k < 9; ++k) {
            const int cell = unit.cells[k];
            const int size = DigitCount(candidates_[cell]);
            // Only open cells with two to n candidates can be part of a naked subset of size n.
            if (value_[cell] == 0 && size >= 2 && size <= n) items[count++] = k;
        }
        if (count < n) continue;
        ForEachSubset(items, count, n, [&](const int* chosen) {
            std::uint16_t digits = 0, inside = 0;
            for (int i = 0; i < n; ++i) {
                digits |= candidates_[unit.cells[chosen[i]]];
                inside |= static_cast<std::uint16_t>(1u << chosen[i]);
            }
            // n cells sharing exactly n digits hold those digits among themselves; for example,
            // cells {1,2}, {2,3} and {1,3} make a triple, and every other cell of the unit loses
            // 1, 2 and 3.
            if (DigitCount(digits) != n) return;
            bool removed = false;
            for (int k = 0; k < 9; ++k)
                if ((inside & (1u << k)) == 0) removed |= Remove(unit.cells[k], digits);
            instances += removed;
        });
    }
    return instances;
}

int LogicSolver::HiddenSubsets(int n) {
    int instances = 0;
    for (const Unit& unit : shape_->Units()) {
        std::uint16_t positions[10] = {};
        int items[9];
        int count = 0;
        // positions is indexed by the digit 1..9; only digits open in two to n cells can form a
        // hidden subset of size n.
        for (int d = 1; d <= 9; ++d) {
            positions[d] = Positions(unit, DigitBit(d));
            const int size = DigitCount(positions[d]);
            if (size >= 2 && size <= n) items[count++] = d;
        }
        if (count < n) continue;
        ForEachSubset(items, count, n, [&](const int* chosen) {
            std::uint16_t cells = 0, digits = 0;
            for (int i = 0; i < n; ++i) {
                cells |= positions[chosen[i]];
                digits |= DigitBit(chosen[i]);
            }
            // n digits confined to exactly n cells fill those cells, so the cells lose every other
            // candidate; for example, if 4 and 8 are open only in cells 1 and 6, those two cells
            // keep just 4 and 8.
            if (DigitCount(cells) != n) return;
            bool removed = false;
            for (int k = 0; k < 9; ++k)
                if (cells & (1u << k))
                    removed |= Remove(unit.cells[k], static_cast<std::uint16_t>(~digits));
            instances += removed;
        });
    }
    return instances;
}

} // namespace rg
