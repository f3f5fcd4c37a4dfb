// Step-by-step logical solving over candidate masks: singles, locked candidates, subsets, fish.
#include "Rater.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "ExactSolver.h"

namespace rg {
namespace {

// Candidate masks use bit d - 1 for digit d; position masks use bit k for
// the k-th cell of a unit (or column k + 1 / row k + 1 of a grid), so both
// fit the 9-bit helpers DigitCount and SingleDigit.
std::uint16_t Bit(int digit) {
    return DigitBit(digit);
}

// Calls visit(chosen) for every n-element subset of items (n <= 4).
template <typename Visit> void ForEachSubset(const int* items, int count, int n, Visit visit) {
    int chosen[4];
    const auto recurse = [&](auto& self, int start, int depth) -> void {
        if (depth == n) {
            visit(chosen);
            return;
        }
        for (int i = start; i <= count - (n - depth); ++i) {
            chosen[depth] = items[i];
            self(self, i + 1, depth + 1);
        }
    };
    recurse(recurse, 0, 0);
}

} // namespace

LogicSolver::LogicSolver(const CellDigits& givens) {
    candidates_.fill(kAllDigits);
    value_.fill(0);
    for (int cell = 0; cell < kCellsDistinct; ++cell)
        if (givens[cell] >= 1 && givens[cell] <= 9 && !Place(cell, givens[cell])) {
            contradiction_ = true;
            return;
        }
}

int LogicSolver::Apply(Technique technique) {
    switch (technique) {
    case Technique::HiddenSingle:
        return HiddenSingles();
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
    default:
        return 0;
    }
}

void LogicSolver::Guess(const CellDigits& solution) {
    int best = -1;
    for (int cell = 0; cell < kCellsDistinct; ++cell)
        if (value_[cell] == 0 &&
            (best < 0 || DigitCount(candidates_[cell]) < DigitCount(candidates_[best])))
            best = cell;
    if (best >= 0 && !Place(best, solution[best])) contradiction_ = true;
}

// Fixes the digit and removes it from every peer; false on a contradiction.
bool LogicSolver::Place(int cell, int digit) {
    const std::uint16_t bit = Bit(digit);
    if (value_[cell] != 0) return value_[cell] == digit;
    if ((candidates_[cell] & bit) == 0) return false;
    value_[cell] = static_cast<std::uint8_t>(digit);
    candidates_[cell] = bit;
    ++decided_;
    for (std::int16_t peer : PeersOf(cell)) {
        std::uint16_t& m = candidates_[peer];
        if ((m & bit) == 0) continue;
        m = static_cast<std::uint16_t>(m & ~bit);
        if (m == 0) return false;
    }
    return true;
}

bool LogicSolver::Remove(int cell, std::uint16_t bits) {
    if (value_[cell] != 0 || (candidates_[cell] & bits) == 0) return false;
    candidates_[cell] = static_cast<std::uint16_t>(candidates_[cell] & ~bits);
    if (candidates_[cell] == 0) contradiction_ = true;
    return true;
}

// Positions (bit k = k-th cell) of the undecided cells of a unit that
// still have the digit; a digit already placed in the unit has none.
std::uint16_t LogicSolver::Positions(const Unit& unit, std::uint16_t bit) const {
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
    for (const auto& [cell, digit] : found)
        if (!Place(cell, digit)) contradiction_ = true;
    return static_cast<int>(found.size());
}

int LogicSolver::HiddenSingles() {
    std::vector<std::pair<int, int>> found;
    std::array<bool, kCellsDistinct> taken{};
    for (const Unit& unit : Units()) {
        const std::uint16_t placed = PlacedIn(unit);
        for (int d = 1; d <= 9; ++d) {
            if (placed & Bit(d)) continue;
            const std::uint16_t positions = Positions(unit, Bit(d));
            if (positions == 0) {
                contradiction_ = true;
                return 0;
            }
            if (!SingleDigit(positions)) continue;
            const int cell = unit.cells[std::countr_zero(positions)];
            if (taken[cell]) continue; // the same single seen from another unit
            taken[cell] = true;
            found.emplace_back(cell, d);
        }
    }
    return PlaceAll(found);
}

int LogicSolver::NakedSingles() {
    std::vector<std::pair<int, int>> found;
    for (int cell = 0; cell < kCellsDistinct; ++cell)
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
    const Shape& t = Diamond();
    for (const Segment& seg : t.segments) {
        const std::uint16_t inside =
            candidates_[seg.cells[0]] | candidates_[seg.cells[1]] | candidates_[seg.cells[2]];
        for (int a = 0; a < seg.unitCount; ++a) {
            const bool box = t.units[seg.units[a]].kind == UnitKind::Box;
            if (box != (technique == Technique::Pointing)) continue;
            std::uint16_t outside = 0;
            for (std::int16_t cell : seg.rest[a]) outside |= candidates_[cell];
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
    for (const Unit& unit : Units()) {
        int items[9];
        int count = 0;
        for (int k = 0; k < 9; ++k) {
            const int cell = unit.cells[k];
            const int size = DigitCount(candidates_[cell]);
            if (value_[cell] == 0 && size >= 2 && size <= n) items[count++] = k;
        }
        if (count < n) continue;
        ForEachSubset(items, count, n, [&](const int* chosen) {
            std::uint16_t digits = 0, inside = 0;
            for (int i = 0; i < n; ++i) {
                digits |= candidates_[unit.cells[chosen[i]]];
                inside |= static_cast<std::uint16_t>(1u << chosen[i]);
            }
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
    for (const Unit& unit : Units()) {
        std::uint16_t positions[10] = {};
        int items[9];
        int count = 0;
        for (int d = 1; d <= 9; ++d) {
            positions[d] = Positions(unit, Bit(d));
            const int size = DigitCount(positions[d]);
            if (size >= 2 && size <= n) items[count++] = d;
        }
        if (count < n) continue;
        ForEachSubset(items, count, n, [&](const int* chosen) {
            std::uint16_t cells = 0, digits = 0;
            for (int i = 0; i < n; ++i) {
                cells |= positions[chosen[i]];
                digits |= Bit(chosen[i]);
            }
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

// Fish on one grid: n rows (or columns) in which the digit can go only
// into the same n columns (rows) between them; those columns (rows) then
// hold the digit only in the n base lines.
int LogicSolver::Fish(int n) {
    int instances = 0;
    for (int g = 1; g <= 9; ++g)
        for (int d = 1; d <= 9; ++d)
            for (bool rowsAsBase : {true, false}) {
                const auto cellAt = [&](int line, int cross) {
                    return rowsAsBase ? CellIndex(g, cross, line) : CellIndex(g, line, cross);
                };
                std::uint16_t crossOf[10] = {};
                int items[9];
                int count = 0;
                for (int line = 1; line <= 9; ++line) {
                    for (int cross = 1; cross <= 9; ++cross) {
                        const int cell = cellAt(line, cross);
                        if (value_[cell] == 0 && (candidates_[cell] & Bit(d)))
                            crossOf[line] |= static_cast<std::uint16_t>(1u << (cross - 1));
                    }
                    const int size = DigitCount(crossOf[line]);
                    if (size >= 2 && size <= n) items[count++] = line;
                }
                if (count < n) continue;
                ForEachSubset(items, count, n, [&](const int* chosen) {
                    std::uint16_t cover = 0, base = 0;
                    for (int i = 0; i < n; ++i) {
                        cover |= crossOf[chosen[i]];
                        base |= static_cast<std::uint16_t>(1u << (chosen[i] - 1));
                    }
                    if (DigitCount(cover) != n) return;
                    bool removed = false;
                    for (int cross = 1; cross <= 9; ++cross) {
                        if ((cover & (1u << (cross - 1))) == 0) continue;
                        for (int line = 1; line <= 9; ++line)
                            if ((base & (1u << (line - 1))) == 0)
                                removed |= Remove(cellAt(line, cross), Bit(d));
                    }
                    instances += removed;
                });
            }
    return instances;
}

namespace {

constexpr Technique kLogicalTechniques[] = {
    Technique::HiddenSingle, Technique::NakedSingle,  Technique::Pointing,
    Technique::Claiming,     Technique::NakedPair,    Technique::HiddenPair,
    Technique::NakedTriple,  Technique::HiddenTriple, Technique::XWing,
    Technique::Swordfish,    Technique::Jellyfish,
};

} // namespace

const char* TechniqueName(Technique technique) {
    static constexpr const char* kNames[kTechniqueCount] = {
        "none",       "hidden-single", "naked-single", "pointing",      "claiming",
        "naked-pair", "hidden-pair",   "naked-triple", "hidden-triple", "x-wing",
        "swordfish",  "jellyfish",     "guessing",
    };
    return kNames[static_cast<int>(technique)];
}

int TechniqueWeight(Technique technique) {
    static constexpr int kWeights[kTechniqueCount] = {0,  10, 15, 30,  35,  45, 55,
                                                      65, 75, 90, 105, 120, 300};
    return kWeights[static_cast<int>(technique)];
}

Rating RatePuzzle(const CellDigits& givens, bool stopAtGuess) {
    Rating rating;
    LogicSolver solver(givens);
    std::optional<CellDigits> solution;
    bool solutionSought = false;
    const auto use = [&rating](Technique technique, int times) {
        rating.uses[static_cast<int>(technique)] += times;
        rating.score += times * TechniqueWeight(technique);
        rating.hardest = std::max(rating.hardest, technique);
    };
    while (!solver.Contradiction() && !solver.Full()) {
        bool progressed = false;
        for (Technique technique : kLogicalTechniques) {
            const int instances = solver.Apply(technique);
            if (instances > 0) {
                // One step, however many places it found; singles also
                // count the digits they placed.
                use(technique, 1);
                if (technique == Technique::HiddenSingle || technique == Technique::NakedSingle)
                    rating.placed += instances;
                progressed = true;
                break;
            }
            if (solver.Contradiction()) break;
        }
        if (progressed || solver.Contradiction()) continue;
        use(Technique::Guessing, 1);
        if (stopAtGuess) break;
        if (!solutionSought) {
            solutionSought = true;
            const CountResult count = CountSolutions(givens, 2);
            if (count.count == 1 && !count.budgetExhausted) solution = count.solution;
        }
        if (!solution) break;
        solver.Guess(*solution);
        ++rating.placed;
    }
    rating.score += rating.placed;
    rating.complete = solver.Full() && !solver.Contradiction();
    rating.contradiction = solver.Contradiction();
    return rating;
}

bool SolvableWithoutGuessing(const CellDigits& givens) {
    const Rating rating = RatePuzzle(givens, true);
    return rating.complete && rating.hardest != Technique::Guessing;
}

} // namespace rg
