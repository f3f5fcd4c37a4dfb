// Depth-first search over candidate masks with propagation, for counting and for random fills.
#include "ExactSolver.h"

#include <bit>
#include <vector>

namespace rg {
namespace {

struct State {
    std::array<std::uint16_t, kMaxShapeCells> candidates;
    std::array<std::uint8_t, kMaxShapeCells> value; // 0 = undecided
    int decided;
};

class Search {
  public:
    Search(const Shape& shape, int limit, std::int64_t budget, RandomSource* random)
        : shape_(shape), limit_(limit), budget_(budget), random_(random) {
        queue_.reserve(kMaxShapeCells);
        singlesDirty_.reserve(kMaxShapeUnits);
        advancedDirty_.reserve(kMaxShapeUnits);
        advancedScan_.reserve(kMaxShapeUnits);
    }

    CountResult Run(const CellDigits& givens) {
        // One state per depth, grown on demand: a deep search is rare and a
        // full stack of 622 states would cost more to clear than most counts.
        stack_.reserve(64);
        stack_.resize(1);
        State& root = stack_[0];
        root.candidates.fill(kAllDigits);
        root.value.fill(0);
        root.decided = 0;
        ClearPending();
        bool ok = true;
        for (int cell = 0; cell < shape_.cellTotal && ok; ++cell)
            if (givens[cell] >= 1 && givens[cell] <= 9) ok = Decide(root, cell, givens[cell]);
        if (ok) Descend(0);
        return result_;
    }

  private:
    bool Done() const { return result_.count >= limit_ || result_.budgetExhausted; }

    // Fixes a digit in a cell and queues it for elimination from the peers.
    bool Decide(State& s, int cell, int digit) {
        const std::uint16_t bit = DigitBit(digit);
        if ((s.candidates[cell] & bit) == 0) return false;
        if (s.value[cell] != 0) return s.value[cell] == digit;
        s.candidates[cell] = bit;
        s.value[cell] = static_cast<std::uint8_t>(digit);
        ++s.decided;
        queue_.push_back(static_cast<std::int16_t>(cell));
        return true;
    }

    // Propagation in two stages. Singles: a decided cell leaves its peers
    // (naked singles fall out of that), and every unit whose candidates
    // changed is checked for a digit with one place left (hidden single) or
    // none (contradiction). Only when singles have nothing more to say, the
    // units changed since the last time are checked for locked candidates
    // and naked and hidden pairs; whatever they remove goes back to the
    // singles. Singles alone leave many positions of a hard puzzle to
    // branching, and a wrong branch on this large board is often refuted only
    // far away and late, after branching elsewhere has multiplied the work.
    // Returns false on a contradiction.
    bool Propagate(State& s) {
        for (;;) {
            if (!queue_.empty()) {
                if (!EliminateDecided(s)) return false;
                continue;
            }
            if (!singlesDirty_.empty()) {
                const int u = singlesDirty_.back();
                singlesDirty_.pop_back();
                singlesMark_[u] = false;
                if (!HiddenSingles(s, shape_.units[u])) return false;
                continue;
            }
            if (s.decided == shape_.cellTotal || advancedDirty_.empty()) return true;
            if (!AdvancedStage(s)) return false;
        }
    }

    bool EliminateDecided(State& s) {
        const Shape& t = shape_;
        while (!queue_.empty()) {
            const int cell = queue_.back();
            queue_.pop_back();
            const std::uint16_t bit = s.candidates[cell];
            MarkUnits(cell);
            const std::int16_t* peers = t.peers[cell].data();
            for (int k = 0, n = t.peerCount[cell]; k < n; ++k)
                if ((s.candidates[peers[k]] & bit) != 0 && !Remove(s, peers[k], bit)) return false;
        }
        return true;
    }

    bool HiddenSingles(State& s, const Unit& unit) {
        std::uint16_t once = 0, twice = 0, placed = 0;
        for (std::int16_t cell : unit.cells) {
            const std::uint16_t m = s.candidates[cell];
            if (s.value[cell] != 0) placed |= m;
            twice |= once & m;
            once |= m;
        }
        if (once != kAllDigits) return false; // a digit with no place left
        for (std::uint16_t hidden = once & ~twice & ~placed; hidden != 0; hidden &= hidden - 1) {
            const std::uint16_t bit = static_cast<std::uint16_t>(hidden & -hidden);
            int at = -1;
            for (std::int16_t cell : unit.cells)
                if (s.candidates[cell] & bit) at = cell;
            if (at < 0 || !Decide(s, at, std::countr_zero(bit) + 1)) return false;
        }
        return true;
    }

    bool AdvancedStage(State& s) {
        const Shape& t = shape_;
        std::swap(advancedDirty_, advancedScan_);
        ++round_;
        for (std::int16_t u : advancedScan_) advancedMark_[u] = false;
        bool ok = true;
        for (std::size_t i = 0; i < advancedScan_.size() && ok; ++i) {
            const int u = advancedScan_[i];
            ok = Pairs(s, t.units[u]);
            for (int k = 0; k < t.unitSegmentCount[u] && ok; ++k) {
                const int segment = t.unitSegments[u][k];
                if (segmentRound_[segment] == round_) continue;
                segmentRound_[segment] = round_;
                ok = LockedCandidates(s, t.segments[segment]);
            }
        }
        advancedScan_.clear();
        return ok;
    }

    // Locked candidates: a digit that, within one unit, can only go into a
    // stretch the unit shares with other units leaves the rest of those units.
    bool LockedCandidates(State& s, const Segment& seg) {
        const std::uint16_t inside =
            s.candidates[seg.cells[0]] | s.candidates[seg.cells[1]] | s.candidates[seg.cells[2]];
        for (int a = 0; a < seg.unitCount; ++a) {
            std::uint16_t outside = 0;
            for (std::int16_t cell : seg.rest[a]) outside |= s.candidates[cell];
            const std::uint16_t locked = inside & ~outside;
            if (locked == 0) continue;
            for (int b = 0; b < seg.unitCount; ++b)
                if (b != a)
                    for (std::int16_t cell : seg.rest[b])
                        if (!Remove(s, cell, locked)) return false;
        }
        return true;
    }

    // Naked pairs (two undecided cells left with the same two digits take
    // them from the other cells) and hidden pairs (two digits that fit only
    // in the same two cells leave those cells no other digit).
    bool Pairs(State& s, const Unit& unit) {
        // Per digit: its positions among the undecided cells. A cell decided
        // in this stage may not have left its peers yet, so digits decided in
        // the unit are left out rather than read from stale candidates.
        std::uint16_t where[9] = {};
        std::uint16_t placed = 0;
        for (int k = 0; k < 9; ++k) {
            const int cell = unit.cells[k];
            if (s.value[cell] != 0) {
                placed |= s.candidates[cell];
                continue;
            }
            for (std::uint16_t m = s.candidates[cell]; m != 0; m &= m - 1)
                where[std::countr_zero(m)] |= static_cast<std::uint16_t>(1u << k);
        }
        for (int i = 0; i < 9; ++i) {
            const int a = unit.cells[i];
            const std::uint16_t pair = s.candidates[a];
            if (s.value[a] != 0 || DigitCount(pair) != 2) continue;
            for (int j = i + 1; j < 9; ++j) {
                if (s.candidates[unit.cells[j]] != pair || s.value[unit.cells[j]] != 0) continue;
                for (int k = 0; k < 9; ++k)
                    if (k != i && k != j && !Remove(s, unit.cells[k], pair)) return false;
            }
        }
        for (int d = 0; d < 9; ++d) {
            if ((placed & (1u << d)) != 0 || DigitCount(where[d]) != 2) continue;
            for (int e = d + 1; e < 9; ++e) {
                if ((placed & (1u << e)) != 0 || where[e] != where[d]) continue;
                const std::uint16_t keep = static_cast<std::uint16_t>((1u << d) | (1u << e));
                for (int k = 0; k < 9; ++k)
                    if ((where[d] & (1u << k)) != 0 &&
                        !Remove(s, unit.cells[k], static_cast<std::uint16_t>(kAllDigits & ~keep)))
                        return false;
            }
        }
        return true;
    }

    // Removes digits from a cell; false on a contradiction.
    bool Remove(State& s, int cell, std::uint16_t bits) {
        std::uint16_t& m = s.candidates[cell];
        if ((m & bits) == 0) return true;
        m = static_cast<std::uint16_t>(m & ~bits);
        if (m == 0) return false;
        MarkUnits(cell);
        if (SingleDigit(m) && s.value[cell] == 0) return Decide(s, cell, std::countr_zero(m) + 1);
        return true;
    }

    void MarkUnits(int cell) {
        const Shape& t = shape_;
        touched_[cell] = result_.nodes;
        for (int k = 0, n = t.unitCount[cell]; k < n; ++k) {
            const std::int16_t u = t.unitsOf[cell][k];
            if (!singlesMark_[u]) {
                singlesMark_[u] = true;
                singlesDirty_.push_back(u);
            }
            if (!advancedMark_[u]) {
                advancedMark_[u] = true;
                advancedDirty_.push_back(u);
            }
        }
    }

    // Forgets pending work after a contradiction or before a sibling branch.
    void ClearPending() {
        queue_.clear();
        for (std::int16_t u : singlesDirty_) singlesMark_[u] = false;
        singlesDirty_.clear();
        for (std::int16_t u : advancedDirty_) advancedMark_[u] = false;
        advancedDirty_.clear();
    }

    // An undecided cell with the fewest candidates. Among those the count
    // takes the one whose candidates changed last: it lies where the last
    // branch had its effect, so a wrong branch is refuted close to where it
    // was made instead of after branching elsewhere on the board.
    int ChooseCell(const State& s) {
        int best = -1, bestCount = 10, ties = 0;
        for (int cell = 0; cell < shape_.cellTotal; ++cell) {
            if (s.value[cell] != 0) continue;
            const int count = DigitCount(s.candidates[cell]);
            if (count < bestCount ||
                (count == bestCount && random_ == nullptr && touched_[cell] > touched_[best])) {
                best = cell;
                bestCount = count;
                ties = 1;
            } else if (count == bestCount && random_ != nullptr) {
                // Reservoir choice: each of the equally constrained cells
                // ends up chosen with the same probability.
                if (random_->Random(++ties) == 0) best = cell;
            }
        }
        return best;
    }

    void Descend(int depth) {
        if (++result_.nodes > budget_) {
            result_.budgetExhausted = true;
            return;
        }
        State& s = stack_[depth];
        if (!Propagate(s)) {
            ClearPending();
            return;
        }
        if (s.decided == shape_.cellTotal) {
            if (result_.count++ == 0)
                for (int cell = 0; cell < shape_.cellTotal; ++cell)
                    result_.solution[cell] = s.value[cell];
            return;
        }
        const int cell = ChooseCell(s);
        int digits[9];
        int n = 0;
        for (std::uint16_t m = s.candidates[cell]; m != 0; m &= m - 1)
            digits[n++] = std::countr_zero(m) + 1;
        if (random_ != nullptr)
            for (int i = n - 1; i > 0; --i) std::swap(digits[i], digits[random_->Random(i + 1)]);
        if (stack_.size() < static_cast<std::size_t>(depth) + 2) stack_.emplace_back();
        for (int i = 0; i < n && !Done(); ++i) {
            State& child = stack_[depth + 1];
            child = stack_[depth];
            if (Decide(child, cell, digits[i])) Descend(depth + 1);
            ClearPending();
        }
    }

    const Shape& shape_;
    int limit_;
    std::int64_t budget_;
    RandomSource* random_;
    std::vector<State> stack_;
    std::vector<std::int16_t> queue_; // decided cells still to leave their peers
    // Units whose candidates changed: still to check for hidden singles, and
    // since the last look for locked candidates and pairs.
    std::vector<std::int16_t> singlesDirty_, advancedDirty_, advancedScan_;
    std::array<bool, kMaxShapeUnits> singlesMark_{}, advancedMark_{};
    std::array<int, kMaxShapeSegments> segmentRound_{}; // the advanced stage that last looked at it
    int round_ = 0;
    std::array<std::int64_t, kMaxShapeCells> touched_{}; // node that last changed the cell
    CountResult result_;
};

} // namespace

CountResult CountSolutions(const Shape& shape, const CellDigits& givens, int limit,
                           std::int64_t nodeBudget) {
    if (limit < 1) return {};
    return Search(shape, limit, nodeBudget, nullptr).Run(givens);
}

SolutionCount ClassifySolutions(const Shape& shape, const CellDigits& givens,
                                std::int64_t nodeBudget) {
    const CountResult result = CountSolutions(shape, givens, 2, nodeBudget);
    if (result.budgetExhausted) return SolutionCount::BudgetExhausted;
    if (result.count == 0) return SolutionCount::None;
    return result.count == 1 ? SolutionCount::Unique : SolutionCount::Multiple;
}

std::optional<CellDigits> RandomSolution(const Shape& shape, RandomSource& random,
                                         const CellDigits& givens, std::int64_t nodeBudget) {
    const CountResult result = Search(shape, 1, nodeBudget, &random).Run(givens);
    if (result.count == 0) return std::nullopt;
    return result.solution;
}

} // namespace rg
