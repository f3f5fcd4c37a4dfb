// Chains: simple colouring and X-chains of one digit, and XY-chains of two-digit cells.
#include <bit>

#include "LogicSolver.h"

namespace rg {
namespace {

// A small graph over the cells that take part in a pattern: node numbers
// for cells and each node's neighbours.
struct CellGraph {
    std::vector<std::int16_t> cells;                   // node -> cell
    std::array<std::int16_t, kMaxShapeCells> node;     // cell -> node, -1 when none
    std::vector<std::vector<std::int16_t>> neighbours; // per node

    CellGraph() { node.fill(-1); }
    int NodeOf(int cell) {
        if (node[cell] < 0) {
            node[cell] = static_cast<std::int16_t>(cells.size());
            cells.push_back(static_cast<std::int16_t>(cell));
            neighbours.emplace_back();
        }
        return node[cell];
    }
    void Join(int a, int b) {
        const int x = NodeOf(a), y = NodeOf(b);
        neighbours[x].push_back(static_cast<std::int16_t>(y));
        neighbours[y].push_back(static_cast<std::int16_t>(x));
    }
    int Size() const { return static_cast<int>(cells.size()); }
};

} // namespace

// Per digit: the units with two places join their two cells (one of them
// holds the digit); a chain of such joins is coloured alternately, and one
// colour holds the digit throughout. A cell seeing both colours cannot; a
// colour with two cells that see each other is the false one.
int LogicSolver::SimpleColouring() {
    int instances = 0;
    for (int d = 1; d <= 9; ++d) {
        const std::uint16_t bit = DigitBit(d);
        CellGraph graph;
        for (const StrongLink& link : StrongLinks(d)) graph.Join(link.a, link.b);
        const CellBits holding = DigitCells(d);
        std::vector<int> colour(static_cast<std::size_t>(graph.Size()), -1);
        std::vector<int> queue;
        for (int start = 0; start < graph.Size(); ++start) {
            if (colour[start] >= 0) continue;
            std::array<CellBits, 2> sets{};
            bool consistent = true;
            colour[start] = 0;
            queue.assign(1, start);
            for (std::size_t i = 0; i < queue.size(); ++i) {
                const int x = queue[i];
                const int cell = graph.cells[x];
                sets[colour[x]][cell >> 6] |= std::uint64_t{1} << (cell & 63);
                for (int y : graph.neighbours[x]) {
                    if (colour[y] < 0) {
                        colour[y] = 1 - colour[x];
                        queue.push_back(y);
                    } else if (colour[y] == colour[x]) {
                        consistent = false; // an odd ring: the position has no solution
                    }
                }
            }
            if (!consistent) continue;
            bool wrapped = false;
            for (int k = 0; k < 2 && !wrapped; ++k)
                for (int x : queue) {
                    const int cell = graph.cells[x];
                    if (colour[x] != k) continue;
                    bool seesOwn = false;
                    for (int w = 0; w < kSeesWords; ++w)
                        seesOwn |= (shape_->sees[cell][w] & sets[k][w]) != 0;
                    if (!seesOwn) continue;
                    if (RemoveFrom(sets[k], bit)) ++instances;
                    wrapped = true;
                    break;
                }
            if (wrapped) continue;
            bool trapped = false;
            for (int w = 0; w < kSeesWords; ++w)
                for (std::uint64_t bits = holding[w] & ~sets[0][w] & ~sets[1][w]; bits != 0;
                     bits &= bits - 1) {
                    const int cell = 64 * w + std::countr_zero(bits);
                    bool sees0 = false, sees1 = false;
                    for (int v = 0; v < kSeesWords; ++v) {
                        sees0 |= (shape_->sees[cell][v] & sets[0][v]) != 0;
                        sees1 |= (shape_->sees[cell][v] & sets[1][v]) != 0;
                    }
                    if (sees0 && sees1) trapped |= Remove(cell, bit);
                }
            instances += trapped;
        }
    }
    return instances;
}

// Per digit: from a cell s assumed empty of the digit, a strong link (a unit
// with two places) forces its other cell to hold it, which empties every
// cell that sees that one (a weak link), and so on. Every cell e forced to
// hold it this way makes "s or e holds the digit": no cell seeing both can.
// Short chains of this kind are the turbot fish (skyscraper, kite).
int LogicSolver::XChains() {
    int instances = 0;
    for (int d = 1; d <= 9; ++d) {
        const std::uint16_t bit = DigitBit(d);
        CellGraph strong;
        for (const StrongLink& link : StrongLinks(d)) strong.Join(link.a, link.b);
        const int n = strong.Size();
        if (n < 4) continue;
        // Weak links among the linked cells: any two that see each other.
        std::vector<std::vector<std::int16_t>> weak(static_cast<std::size_t>(n));
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (x != y && shape_->Sees(strong.cells[x], strong.cells[y]))
                    weak[x].push_back(static_cast<std::int16_t>(y));
        const CellBits holding = DigitCells(d);
        // States: node * 2 + 1 when the node holds the digit, + 0 when not.
        std::vector<int> seen(static_cast<std::size_t>(2 * n), -1);
        std::vector<int> queue;
        for (int s = 0; s < n; ++s) {
            queue.assign(1, 2 * s);
            seen[2 * s] = s;
            for (std::size_t i = 0; i < queue.size(); ++i) {
                const int x = queue[i] / 2;
                const bool on = queue[i] % 2 == 1;
                for (int y : on ? weak[x] : strong.neighbours[x]) {
                    const int state = 2 * y + (on ? 0 : 1);
                    if (seen[state] == s) continue;
                    seen[state] = s;
                    queue.push_back(state);
                    if (on || y == s) continue;
                    const int a = strong.cells[s], b = strong.cells[y];
                    if (RemoveFrom(SeenByBoth(a, b, holding), bit, a, b)) ++instances;
                }
            }
        }
    }
    return instances;
}

// Two-digit cells in a chain, each seeing the next and sharing a digit with
// it: if the first cell is not a, it is its other digit, so the next is not
// that digit and is its own other one, and so on. A chain whose last cell
// is then a makes "first or last is a": no cell seeing both ends can be a.
int LogicSolver::XYChains() {
    int instances = 0;
    const std::vector<std::int16_t> bivalue = BivalueCells();
    const int n = static_cast<int>(bivalue.size());
    if (n < 3) return 0;
    std::vector<std::vector<std::int16_t>> next(static_cast<std::size_t>(n));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (x != y && shape_->Sees(bivalue[x], bivalue[y]) &&
                (candidates_[bivalue[x]] & candidates_[bivalue[y]]) != 0)
                next[x].push_back(static_cast<std::int16_t>(y));
    std::array<CellBits, 10> holding;
    for (int d = 1; d <= 9; ++d) holding[d] = DigitCells(d);
    // The digits of each cell as the chain met them: two per cell, fixed at
    // the start, as removals during the scan leave every fact used true.
    std::vector<std::uint16_t> digits(static_cast<std::size_t>(n));
    for (int x = 0; x < n; ++x) digits[x] = candidates_[bivalue[x]];
    // States: node * 16 + digit the node holds.
    std::vector<int> seen(static_cast<std::size_t>(16 * n), -1);
    std::vector<int> queue;
    int round = 0;
    for (int s = 0; s < n; ++s)
        for (std::uint16_t firstBits = digits[s]; firstBits != 0; firstBits &= firstBits - 1) {
            const int a = std::countr_zero(firstBits) + 1; // the digit both ends may hold
            const int b = std::countr_zero(static_cast<unsigned>(digits[s] & ~DigitBit(a))) + 1;
            ++round;
            queue.assign(1, 16 * s + b);
            seen[16 * s + b] = round;
            for (std::size_t i = 0; i < queue.size(); ++i) {
                const int x = queue[i] / 16, v = queue[i] % 16;
                for (int y : next[x]) {
                    if ((digits[y] & DigitBit(v)) == 0) continue;
                    const int w =
                        std::countr_zero(static_cast<unsigned>(digits[y] & ~DigitBit(v))) + 1;
                    const int state = 16 * y + w;
                    if (seen[state] == round) continue;
                    seen[state] = round;
                    queue.push_back(state);
                    if (w != a || y == s) continue;
                    const int first = bivalue[s], last = bivalue[y];
                    if (RemoveFrom(SeenByBoth(first, last, holding[a]), DigitBit(a), first, last))
                        ++instances;
                }
            }
        }
    return instances;
}

} // namespace rg
