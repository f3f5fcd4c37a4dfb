// Wings: XY-wing, XYZ-wing and W-wing, and the cell sets the patterns beyond subsets share.
#include <algorithm>
#include <bit>

#include "LogicSolver.h"

namespace rg {

LogicSolver::CellBits LogicSolver::DigitCells(int digit) const {
    CellBits cells{};
    const std::uint16_t bit = DigitBit(digit);
    for (int cell = 0; cell < shape_->cellTotal; ++cell)
        if (value_[cell] == 0 && (candidates_[cell] & bit) != 0)
            cells[cell >> 6] |= std::uint64_t{1} << (cell & 63);
    return cells;
}

// Every pair of cells that is all a unit has left for the digit, once.
std::vector<LogicSolver::StrongLink> LogicSolver::StrongLinks(int digit) const {
    std::vector<StrongLink> links;
    const std::uint16_t bit = DigitBit(digit);
    for (const Unit& unit : shape_->Units()) {
        const std::uint16_t positions = Positions(unit, bit);
        if (DigitCount(positions) != 2) continue;
        const int first = std::countr_zero(positions);
        const int second = std::countr_zero(static_cast<unsigned>(positions & (positions - 1)));
        std::int16_t a = unit.cells[first], b = unit.cells[second];
        if (a > b) std::swap(a, b);
        links.push_back({a, b});
    }
    std::sort(links.begin(), links.end(),
              [](StrongLink x, StrongLink y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
    links.erase(std::unique(links.begin(), links.end(),
                            [](StrongLink x, StrongLink y) { return x.a == y.a && x.b == y.b; }),
                links.end());
    return links;
}

std::vector<std::int16_t> LogicSolver::BivalueCells() const {
    std::vector<std::int16_t> cells;
    for (int cell = 0; cell < shape_->cellTotal; ++cell)
        if (value_[cell] == 0 && DigitCount(candidates_[cell]) == 2)
            cells.push_back(static_cast<std::int16_t>(cell));
    return cells;
}

bool LogicSolver::RemoveFrom(const CellBits& cells, std::uint16_t bit, int a, int b) {
    bool removed = false;
    for (int w = 0; w < kSeesWords; ++w)
        for (std::uint64_t bits = cells[w]; bits != 0; bits &= bits - 1) {
            const int cell = 64 * w + std::countr_zero(bits);
            if (cell != a && cell != b) removed |= Remove(cell, bit);
        }
    return removed;
}

LogicSolver::CellBits LogicSolver::SeenByBoth(int a, int b, const CellBits& holding) const {
    CellBits both{};
    for (int w = 0; w < kSeesWords; ++w)
        both[w] = shape_->sees[a][w] & shape_->sees[b][w] & holding[w];
    return both;
}

// Pivot {a,b} seeing wings {a,c} and {b,c}: whichever digit the pivot takes,
// one wing is c, so no cell that sees both wings can be c.
int LogicSolver::XYWings() {
    int instances = 0;
    std::array<CellBits, 10> holding;
    for (int d = 1; d <= 9; ++d) holding[d] = DigitCells(d);
    for (std::int16_t pivot : BivalueCells()) {
        const std::uint16_t pm = candidates_[pivot];
        std::int16_t wings[kMaxPeers];
        int count = 0;
        for (std::int16_t peer : shape_->PeersOf(pivot)) {
            const std::uint16_t m = candidates_[peer];
            if (value_[peer] == 0 && DigitCount(m) == 2 && m != pm && (m & pm) != 0)
                wings[count++] = peer;
        }
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                const std::uint16_t mx = candidates_[wings[i]], my = candidates_[wings[j]];
                const std::uint16_t c = mx & my & static_cast<std::uint16_t>(~pm);
                if (!SingleDigit(c) || (mx & pm) == (my & pm)) continue;
                const CellBits victims =
                    SeenByBoth(wings[i], wings[j], holding[std::countr_zero(c) + 1]);
                if (RemoveFrom(victims, c, wings[i], wings[j])) ++instances;
            }
    }
    return instances;
}

// Pivot {a,b,c} seeing wings {a,c} and {b,c}: c is in one of the three, so
// no cell that sees all three can be c.
int LogicSolver::XYZWings() {
    int instances = 0;
    std::array<CellBits, 10> holding;
    for (int d = 1; d <= 9; ++d) holding[d] = DigitCells(d);
    for (int pivot = 0; pivot < shape_->cellTotal; ++pivot) {
        const std::uint16_t pm = candidates_[pivot];
        if (value_[pivot] != 0 || DigitCount(pm) != 3) continue;
        std::int16_t wings[kMaxPeers];
        int count = 0;
        for (std::int16_t peer : shape_->PeersOf(pivot)) {
            const std::uint16_t m = candidates_[peer];
            if (value_[peer] == 0 && DigitCount(m) == 2 && (m & ~pm) == 0) wings[count++] = peer;
        }
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                const std::uint16_t mx = candidates_[wings[i]], my = candidates_[wings[j]];
                const std::uint16_t c = mx & my;
                if (mx == my || (mx | my) != pm || !SingleDigit(c)) continue;
                CellBits victims = SeenByBoth(wings[i], wings[j], holding[std::countr_zero(c) + 1]);
                for (int w = 0; w < kSeesWords; ++w) victims[w] &= shape_->sees[pivot][w];
                if (RemoveFrom(victims, c)) ++instances;
            }
    }
    return instances;
}

// Two cells {a,b} that do not see each other, and a unit whose only two
// places for a see one of them each: both cells cannot be a, so one is b,
// and no cell that sees both can be b.
int LogicSolver::WWings() {
    int instances = 0;
    const std::vector<std::int16_t> bivalue = BivalueCells();
    std::array<std::vector<StrongLink>, 10> links;
    std::array<bool, 10> linked{};
    std::array<CellBits, 10> holding;
    for (int d = 1; d <= 9; ++d) holding[d] = DigitCells(d);
    for (std::size_t i = 0; i < bivalue.size(); ++i)
        for (std::size_t j = i + 1; j < bivalue.size(); ++j) {
            const int x = bivalue[i], y = bivalue[j];
            const std::uint16_t m = candidates_[x];
            if (candidates_[y] != m || shape_->Sees(x, y)) continue;
            for (std::uint16_t rest = m; rest != 0; rest &= rest - 1) {
                const int a = std::countr_zero(rest) + 1;
                const std::uint16_t other = static_cast<std::uint16_t>(m & ~DigitBit(a));
                if (!linked[a]) {
                    links[a] = StrongLinks(a);
                    linked[a] = true;
                }
                const bool joined =
                    std::any_of(links[a].begin(), links[a].end(), [&](StrongLink link) {
                        if (link.a == x || link.a == y || link.b == x || link.b == y) return false;
                        return (shape_->Sees(link.a, x) && shape_->Sees(link.b, y)) ||
                               (shape_->Sees(link.a, y) && shape_->Sees(link.b, x));
                    });
                if (!joined) continue;
                const CellBits victims = SeenByBoth(x, y, holding[std::countr_zero(other) + 1]);
                if (RemoveFrom(victims, other, x, y)) ++instances;
            }
        }
    return instances;
}

} // namespace rg
