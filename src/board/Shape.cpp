// Builds a shape's cell and unit tables from the placements of its grids on the lattice.
#include "Shape.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace rg {
namespace {

// Every capacity and shape check in this file reports failure through this, so callers of
// BuildShape receive a std::invalid_argument carrying the given text.
void Require(bool condition, const char* what) {
    if (!condition) throw std::invalid_argument(what);
}

// Numbers distinct lattice cells in the order grid 1..N, row outer, column inner. The copy met
// first (the upper copy) owns the number, and a later grid's copy is recorded in lower. Afterwards
// fills mirror by a half turn of the bounding box.
void NumberCells(Shape& s, std::span<const GridPlacement> grids) {
    int minColumn = grids[0].column, minRow = grids[0].row, maxColumn = minColumn, maxRow = minRow;
    for (const GridPlacement& p : grids) {
        minColumn = std::min(minColumn, p.column);
        minRow = std::min(minRow, p.row);
        maxColumn = std::max(maxColumn, p.column + 8);
        maxRow = std::max(maxRow, p.row + 8);
    }
    const int width = maxColumn - minColumn + 1, height = maxRow - minRow + 1;
    // One slot per lattice cell of the bounding box of all grids; -1 marks a lattice cell that no
    // grid has reached yet.
    std::vector<int> at(static_cast<std::size_t>(width * height), -1);
    const auto lattice = [&](int column, int row) -> int& {
        return at[static_cast<std::size_t>((row - minRow) * width + column - minColumn)];
    };
    for (int g = 1; g <= s.gridCount; ++g)
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                const int column = s.grids[g].column + c - 1, row = s.grids[g].row + r - 1;
                int& cell = lattice(column, row);
                if (cell < 0) {
                    Require(s.cellTotal < kMaxShapeCells, "too many cells");
                    cell = s.cellTotal++;
                    s.position[cell] = {g, c, r};
                    s.lower[cell] = {};
                    s.latticeColumn[cell] = static_cast<std::int16_t>(column);
                    s.latticeRow[cell] = static_cast<std::int16_t>(row);
                } else {
                    // The cell already has a second copy, so this would be a third grid covering
                    // it.
                    Require(s.lower[cell].grid == 0, "a cell in three grids");
                    s.lower[cell] = {g, c, r};
                }
                s.index[g][c][r] = static_cast<std::int16_t>(cell);
            }
    for (int cell = 0; cell < s.cellTotal; ++cell) {
        // Half turn about the bounding box centre: in the diamond, columns and rows span 0..32, so
        // lattice cell (12, 0), the top-left of grid 1, maps to (20, 32), the bottom-right of grid
        // 9. A target that no grid covers stays -1.
        const int column = minColumn + maxColumn - s.latticeColumn[cell];
        const int row = minRow + maxRow - s.latticeRow[cell];
        s.mirror[cell] = static_cast<std::int16_t>(lattice(column, row));
    }
}

// Appends a unit and registers it with each of its cells. Rows and columns are also indexed in
// lineUnit by grid, kind and number.
void AddUnit(Shape& s, UnitKind kind, int grid, int index,
             const std::array<std::int16_t, 9>& cells) {
    Require(s.unitTotal < kMaxShapeUnits, "too many units");
    const int u = s.unitTotal++;
    s.units[u] = {kind, grid, index, cells};
    for (std::int16_t cell : cells) {
        Require(s.unitCount[cell] < kMaxUnitsPerCell, "a cell in too many units");
        s.unitsOf[cell][s.unitCount[cell]++] = static_cast<std::int16_t>(u);
    }
    if (kind != UnitKind::Box)
        s.lineUnit[grid][kind == UnitKind::Column][index] = static_cast<std::int16_t>(u);
}

// The three passes fix the unit order: rows, then columns, then boxes. Unit numbers are positions
// in this order, so reordering the passes renumbers every unit.
void BuildUnits(Shape& s) {
    std::array<std::int16_t, 9> cells{};
    for (int g = 1; g <= s.gridCount; ++g)
        for (int r = 1; r <= 9; ++r) {
            for (int k = 0; k < 9; ++k) cells[k] = s.index[g][k + 1][r];
            AddUnit(s, UnitKind::Row, g, r, cells);
        }
    for (int g = 1; g <= s.gridCount; ++g)
        for (int c = 1; c <= 9; ++c) {
            for (int k = 0; k < 9; ++k) cells[k] = s.index[g][c][k + 1];
            AddUnit(s, UnitKind::Column, g, c, cells);
        }
    for (int g = 1; g <= s.gridCount; ++g) {
        int box = 0;
        // Box numbers go first column outer, first row inner. A lower grid keeps a gap where its
        // shared box is: diamond grid 2 has no box 7, since that box is grid 1's bottom-left box.
        for (int fc = 1; fc <= 7; fc += 3)
            for (int fr = 1; fr <= 7; fr += 3) {
                ++box;
                // A box whose cells an earlier grid holds is that grid's box.
                if (s.position[s.index[g][fc][fr]].grid != g) continue;
                // Cell k has column offset k / 3 and row offset k % 3, the layout BuildSegments
                // relies on when it slices stretches out of a box.
                for (int k = 0; k < 9; ++k) cells[k] = s.index[g][fc + k / 3][fr + k % 3];
                AddUnit(s, UnitKind::Box, g, box, cells);
            }
    }
}

// Builds each cell's peer list as the union of its units' cells. The seen vector drops cells that
// two of its units both hold, such as the box cells on its row.
void BuildPeers(Shape& s) {
    std::vector<bool> seen;
    for (int cell = 0; cell < s.cellTotal; ++cell) {
        // Reset for each cell, so this step costs cellTotal squared, about 386,000 steps for the
        // diamond.
        seen.assign(static_cast<std::size_t>(s.cellTotal), false);
        seen[cell] = true;
        for (std::int16_t u : s.UnitsOf(cell))
            for (std::int16_t peer : s.units[u].cells)
                if (!seen[peer]) {
                    seen[peer] = true;
                    Require(s.peerCount[cell] < kMaxPeers, "too many peers");
                    s.peers[cell][s.peerCount[cell]++] = peer;
                    s.sees[cell][peer >> 6] |= std::uint64_t{1} << (peer & 63);
                }
        // Walking the units leaves peers unsorted, so they are sorted by cell number here; sees
        // already holds the same set as bits.
        std::sort(s.peers[cell].begin(), s.peers[cell].begin() + s.peerCount[cell]);
    }
}

void BuildSegments(Shape& s) {
    for (int u = 0; u < s.unitTotal; ++u) {
        if (s.units[u].kind != UnitKind::Box) continue;
        const auto& box = s.units[u].cells; // column offset outer, row offset inner
        for (int i = 0; i < 3; ++i)
            for (bool column : {true, false}) {
                Require(s.segmentTotal < kMaxShapeSegments, "too many segments");
                const int index = s.segmentTotal++;
                Segment& seg = s.segments[index];
                // A column stretch takes three consecutive box entries (fixed column offset i); a
                // row stretch takes every third entry (fixed row offset i).
                for (int k = 0; k < 3; ++k) seg.cells[k] = column ? box[3 * i + k] : box[i + 3 * k];
                seg.unitCount = 0;
                // Any unit holding the whole stretch must hold its first cell. Searching that
                // cell's units therefore finds the box and the line through it, plus the other
                // grid's line when the box is shared.
                for (std::int16_t candidate : s.UnitsOf(seg.cells[0])) {
                    const auto& cells = s.units[candidate].cells;
                    const auto holds = [&cells](std::int16_t cell) {
                        return std::find(cells.begin(), cells.end(), cell) != cells.end();
                    };
                    if (!holds(seg.cells[1]) || !holds(seg.cells[2])) continue;
                    int n = 0;
                    for (std::int16_t cell : cells)
                        if (std::find(seg.cells.begin(), seg.cells.end(), cell) == seg.cells.end())
                            seg.rest[seg.unitCount][n++] = cell;
                    seg.units[seg.unitCount++] = candidate;
                    // A line collects one entry for each of the three boxes it crosses; a box
                    // collects its six stretches.
                    s.unitSegments[candidate][s.unitSegmentCount[candidate]++] =
                        static_cast<std::int16_t>(index);
                }
            }
    }
}

} // namespace

// The steps run in dependency order: numbering fills index and position, which the units need, and
// peers and segments read the units.
void BuildShape(Shape& s, std::span<const GridPlacement> grids) {
    Require(!grids.empty() && grids.size() <= 9, "one to nine grids");
    // Grids meet in one whole box or not at all, so that two units share at
    // most a stretch of three cells.
    for (std::size_t a = 0; a < grids.size(); ++a)
        for (std::size_t b = a + 1; b < grids.size(); ++b) {
            const int dc = std::abs(grids[a].column - grids[b].column);
            const int dr = std::abs(grids[a].row - grids[b].row);
            // Grids 9 or more apart on either axis are disjoint. An offset of exactly 6 on both
            // axes makes one corner box of each coincide, as for diamond grid 1 at (12, 0) and
            // grid 2 at (6, 6).
            Require(dc >= 9 || dr >= 9 || (dc == 6 && dr == 6),
                    "grids overlap other than in a box");
        }
    // Zeroes every count and the sees bits, since the builders only append to them and OR into
    // them.
    s = Shape{};
    // 1000 and 200 are the full element counts of these plain arrays; -1 marks a position that
    // holds no cell or unit.
    std::fill_n(&s.index[0][0][0], 1000, std::int16_t{-1});
    std::fill_n(&s.lineUnit[0][0][0], 200, std::int16_t{-1});
    s.gridCount = static_cast<int>(grids.size());
    for (int g = 1; g <= s.gridCount; ++g) s.grids[g] = grids[g - 1];
    NumberCells(s, grids);
    BuildUnits(s);
    BuildPeers(s);
    BuildSegments(s);
}

namespace {

// One shape per placement table, built on first use (thread-safe) and kept
// for the whole run.
template <const auto& Grids> const Shape& BuiltOnce() {
    // The placement table is a template argument by reference, so each table gets its own static.
    // The object is never freed, so returned references stay valid.
    static const Shape* const shape = [] {
        auto* built = new Shape;
        BuildShape(*built, Grids);
        return built;
    }();
    return *shape;
}

} // namespace

const Shape& DiamondShape() {
    return BuiltOnce<kDiamondGrids>();
}

const Shape& ClassicShape() {
    return BuiltOnce<kClassicGrids>();
}

} // namespace rg
