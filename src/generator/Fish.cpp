// Fish: lines whose places for a digit are covered by as many crossing lines, in one grid or across
// grids.
#include <algorithm>
#include <bit>

#include "LogicSolver.h"
#include "Subsets.h"

namespace rg {

// Fish on one grid: n rows (or columns) in which the digit can go only
// into the same n columns (rows) between them; those columns (rows) then
// hold the digit only in the n base lines.
int LogicSolver::Fish(int n) {
    int instances = 0;
    const Shape& t = *shape_;
    for (int g = 1; g <= t.gridCount; ++g)
        for (int d = 1; d <= 9; ++d)
            for (int base : {0, 1}) { // 0: rows as base lines, 1: columns
                const auto cellAt = [&](int line, int cross) {
                    return t.units[t.lineUnit[g][base][line]].cells[cross - 1];
                };
                std::uint16_t crossOf[10] = {};
                int items[9];
                int count = 0;
                for (int line = 1; line <= 9; ++line) {
                    for (int cross = 1; cross <= 9; ++cross) {
                        const int cell = cellAt(line, cross);
                        if (value_[cell] == 0 && (candidates_[cell] & DigitBit(d)))
                            crossOf[line] |= static_cast<std::uint16_t>(1u << (cross - 1));
                    }
                    const int size = DigitCount(crossOf[line]);
                    if (size >= 2 && size <= n) items[count++] = line;
                }
                if (count < n) continue;
                ForEachSubset(items, count, n, [&](const int* chosen) {
                    std::uint16_t cover = 0, lines = 0;
                    for (int i = 0; i < n; ++i) {
                        cover |= crossOf[chosen[i]];
                        lines |= static_cast<std::uint16_t>(1u << (chosen[i] - 1));
                    }
                    if (DigitCount(cover) != n) return;
                    bool removed = false;
                    for (int cross = 1; cross <= 9; ++cross) {
                        if ((cover & (1u << (cross - 1))) == 0) continue;
                        for (int line = 1; line <= 9; ++line)
                            if ((lines & (1u << (line - 1))) == 0)
                                removed |= Remove(cellAt(line, cross), DigitBit(d));
                    }
                    instances += removed;
                });
            }
    return instances;
}

namespace {

constexpr int kMaxCrossFish = 3;

// A base line of a cross-grid fish: its places for the digit, and the
// lattice columns (rows) they stand in.
struct BaseLine {
    int unit;
    std::array<std::uint64_t, kSeesWords> cells;
    std::uint64_t across;
};

bool Disjoint(const std::array<std::uint64_t, kSeesWords>& a,
              const std::array<std::uint64_t, kSeesWords>& b) {
    for (int w = 0; w < kSeesWords; ++w)
        if ((a[w] & b[w]) != 0) return false;
    return true;
}

} // namespace

// Fish across grids. Base: n rows (or columns) of any grids whose places for
// the digit are pairwise apart, so the digit stands n times in them. Cover:
// n columns (rows) of any grids that hold all those places; each holds the
// digit once, so the n digits of the base are all the cover has, and its
// other places go. Rows of neighbouring grids that meet in a shared box share
// places there and cannot both be base lines. The n cover lines stand on n
// lattice columns, so the base's places must stand on exactly n lattice
// columns (fewer would leave the position without a solution): the search
// goes by those column sets, and each column then needs one cover line
// through all the base's places on it.
int LogicSolver::CrossGridFish() {
    int instances = 0;
    const Shape& t = *shape_;
    std::vector<BaseLine> lines;
    std::vector<std::uint64_t> stands;
    std::vector<int> members;
    for (int d = 1; d <= 9; ++d) {
        const CellBits holding = DigitCells(d);
        const std::uint16_t bit = DigitBit(d);
        for (UnitKind baseKind : {UnitKind::Row, UnitKind::Column}) {
            const bool rows = baseKind == UnitKind::Row;
            const UnitKind coverKind = rows ? UnitKind::Column : UnitKind::Row;
            lines.clear();
            for (int u = 0; u < t.unitTotal; ++u) {
                const Unit& unit = t.units[u];
                if (unit.kind != baseKind) continue;
                BaseLine line{u, {}, 0};
                int count = 0;
                for (std::int16_t cell : unit.cells) {
                    if (value_[cell] != 0 || (candidates_[cell] & bit) == 0) continue;
                    ++count;
                    line.cells[cell >> 6] |= std::uint64_t{1} << (cell & 63);
                    line.across |= std::uint64_t{1}
                                   << (rows ? t.latticeColumn[cell] : t.latticeRow[cell]);
                }
                if (count >= 2 && count <= kMaxCrossFish) lines.push_back(line);
            }
            std::array<int, kMaxCrossFish> chosen{};
            // The cover for a base of n lines on n lattice columns: per
            // lattice column the lines of the cover kind through every base
            // place there (one or, where the places lie in a shared box, two).
            const auto evaluate = [&](int n, const CellBits& base, std::uint64_t across) {
                std::array<std::array<int, 2>, kMaxCrossFish> options{};
                std::array<int, kMaxCrossFish> optionCount{};
                int k = 0;
                for (std::uint64_t a = across; a != 0; a &= a - 1, ++k) {
                    const int at = std::countr_zero(a);
                    bool first = true;
                    for (int w = 0; w < kSeesWords; ++w)
                        for (std::uint64_t bits = base[w]; bits != 0; bits &= bits - 1) {
                            const int cell = 64 * w + std::countr_zero(bits);
                            if ((rows ? t.latticeColumn[cell] : t.latticeRow[cell]) != at) continue;
                            std::array<int, 2> through{};
                            int count = 0;
                            for (std::int16_t u : t.UnitsOf(cell))
                                if (t.units[u].kind == coverKind) through[count++] = u;
                            if (first) {
                                options[k] = through;
                                optionCount[k] = count;
                                first = false;
                                continue;
                            }
                            int kept = 0;
                            for (int i = 0; i < optionCount[k]; ++i)
                                for (int j = 0; j < count; ++j)
                                    if (options[k][i] == through[j])
                                        options[k][kept++] = through[j];
                            optionCount[k] = kept;
                        }
                    if (optionCount[k] == 0) return;
                }
                for (int pick = 0; pick < (1 << n); ++pick) {
                    CellBits covered{};
                    bool oneGrid = true, possible = true;
                    const int grid = t.units[lines[chosen[0]].unit].grid;
                    for (int i = 0; i < n && possible; ++i) {
                        const int choice = (pick >> i) & 1;
                        if (choice >= optionCount[i]) {
                            possible = false;
                            break;
                        }
                        const int cover = options[i][choice];
                        oneGrid &= t.units[cover].grid == grid &&
                                   t.units[lines[chosen[i]].unit].grid == grid;
                        for (std::int16_t cell : t.units[cover].cells)
                            covered[cell >> 6] |= std::uint64_t{1} << (cell & 63);
                    }
                    if (!possible || oneGrid) continue; // an ordinary fish of one grid
                    CellBits victims{};
                    bool any = false;
                    for (int w = 0; w < kSeesWords; ++w) {
                        victims[w] = covered[w] & holding[w] & ~base[w];
                        any |= victims[w] != 0;
                    }
                    if (any && RemoveFrom(victims, bit)) ++instances;
                }
            };
            // The lattice column sets a fish can stand on: a line's own, or
            // two two-place lines' together where they share one column
            // (three lines on three columns have one or the other).
            stands.clear();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                stands.push_back(lines[i].across);
                if (std::popcount(lines[i].across) != 2) continue;
                for (std::size_t j = i + 1; j < lines.size(); ++j) {
                    const std::uint64_t both = lines[i].across | lines[j].across;
                    if (std::popcount(lines[j].across) == 2 && std::popcount(both) == 3)
                        stands.push_back(both);
                }
            }
            std::sort(stands.begin(), stands.end());
            stands.erase(std::unique(stands.begin(), stands.end()), stands.end());
            for (const std::uint64_t across : stands) {
                const int n = std::popcount(across);
                members.clear();
                for (int i = 0; i < static_cast<int>(lines.size()); ++i)
                    if ((lines[i].across & ~across) == 0) members.push_back(i);
                if (static_cast<int>(members.size()) < n) continue;
                ForEachSubset(members.data(), static_cast<int>(members.size()), n,
                              [&](const int* picked) {
                                  CellBits base{};
                                  std::uint64_t on = 0;
                                  for (int k = 0; k < n; ++k) {
                                      const BaseLine& line = lines[picked[k]];
                                      if (!Disjoint(base, line.cells)) return;
                                      for (int w = 0; w < kSeesWords; ++w) base[w] |= line.cells[w];
                                      on |= line.across;
                                      chosen[k] = picked[k];
                                  }
                                  if (on == across) evaluate(n, base, across);
                              });
            }
        }
    }
    return instances;
}

} // namespace rg
