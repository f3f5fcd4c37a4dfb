// Builds the distinct-cell tables once: numbering, units, peers and half-turn images.
#include "DiamondCells.h"

#include <algorithm>

namespace rg {
namespace {

// Builds every table as one value: cell numbers come first, because units, peers, mirror images
// and segments are all written in distinct cell numbers.
DiamondTables MakeTables() {
    DiamondTables t{};
    int next = 0;
    for (int g = 1; g <= 9; ++g)
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c) {
                // Only upper copies and unshared cells get a number, so next ends at
                // kCellsDistinct. The g, r, c nesting gives the row-by-row order that the one-line
                // text form uses.
                if (IsLowerCopy(g, c, r)) continue;
                t.index[g][c][r] = static_cast<std::int16_t>(next);
                t.position[next] = {g, c, r};
                t.lower[next] = OtherCopy(g, c, r);
                ++next;
            }
    // A second pass, so every upper copy already has its number whichever grid it lies in. Both
    // copies of a shared cell then map to one distinct cell.
    for (int g = 1; g <= 9; ++g)
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (IsLowerCopy(g, c, r)) {
                    const CellRef upper = OtherCopy(g, c, r);
                    t.index[g][c][r] = t.index[upper.grid][upper.column][upper.row];
                }

    int unit = 0;
    // Records a unit's nine cells and appends the unit to each cell's list. unitCount doubles as
    // the write position, so a shared cell collects entries from both grids' rows and columns and
    // from its box.
    const auto add = [&](UnitKind kind, int grid, int index, auto cellAt) {
        Unit& u = t.units[unit];
        u.kind = kind;
        u.grid = grid;
        u.index = index;
        for (int k = 0; k < 9; ++k) {
            const int cell = cellAt(k);
            u.cells[k] = static_cast<std::int16_t>(cell);
            t.unitsOf[cell][t.unitCount[cell]++] = static_cast<std::int16_t>(unit);
        }
        ++unit;
    };
    for (int g = 1; g <= 9; ++g)
        for (int r = 1; r <= 9; ++r)
            add(UnitKind::Row, g, r, [&](int k) { return t.index[g][k + 1][r]; });
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            add(UnitKind::Column, g, c, [&](int k) { return t.index[g][c][k + 1]; });
    // Box numbers run with the corner column outer and the corner row inner: fc 4, fr 7 is box 6.
    // The counter advances before the skip, so a skipped box still uses up its number.
    for (int g = 1; g <= 9; ++g) {
        int box = 0;
        for (int fc = 1; fc <= 7; fc += 3)
            for (int fr = 1; fr <= 7; fr += 3) {
                ++box;
                if (IsLowerCopy(g, fc, fr)) continue; // the upper grid's box already stands for it
                add(UnitKind::Box, g, box,
                    [&](int k) { return t.index[g][fc + k / 3][fr + k % 3]; });
            }
    }

    // seen drops duplicates. A cell's row and box share two further cells, which would otherwise
    // be listed twice.
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        std::array<bool, kCellsDistinct> seen{};
        seen[cell] = true;
        for (int k = 0; k < t.unitCount[cell]; ++k)
            for (std::int16_t peer : t.units[t.unitsOf[cell][k]].cells)
                if (!seen[peer]) {
                    seen[peer] = true;
                    t.peers[cell][t.peerCount[cell]++] = peer;
                }
        std::sort(t.peers[cell].begin(), t.peers[cell].begin() + t.peerCount[cell]);
        const CellRef p = t.position[cell];
        // Looking the image up through index maps a lower copy back to its upper copy's number, so
        // the image is always one distinct cell.
        t.mirror[cell] = t.index[10 - p.grid][10 - p.column][10 - p.row];
    }

    int segment = 0;
    for (int u = 0; u < kUnits; ++u) {
        if (t.units[u].kind != UnitKind::Box) continue;
        const auto& box = t.units[u].cells; // column offset outer, row offset inner
        for (int i = 0; i < 3; ++i)
            for (bool column : {true, false}) {
                Segment& seg = t.segments[segment++];
                for (int k = 0; k < 3; ++k) seg.cells[k] = column ? box[3 * i + k] : box[i + 3 * k];
                seg.unitCount = 0;
                // The units holding the stretch are those of its first cell that also hold the
                // other two. That is the box plus the line through it in each grid the box belongs
                // to.
                for (int k = 0; k < t.unitCount[seg.cells[0]]; ++k) {
                    const int candidate = t.unitsOf[seg.cells[0]][k];
                    const auto& cells = t.units[candidate].cells;
                    const auto holds = [&cells](std::int16_t cell) {
                        return std::find(cells.begin(), cells.end(), cell) != cells.end();
                    };
                    if (!holds(seg.cells[1]) || !holds(seg.cells[2])) continue;
                    // A nine-cell unit that holds the three stretch cells leaves exactly six for
                    // rest.
                    int n = 0;
                    for (std::int16_t cell : cells)
                        if (std::find(seg.cells.begin(), seg.cells.end(), cell) == seg.cells.end())
                            seg.rest[seg.unitCount][n++] = cell;
                    seg.units[seg.unitCount++] = static_cast<std::int16_t>(candidate);
                    // segment was already advanced when the stretch was taken, so segment - 1 is
                    // the stretch just built.
                    t.unitSegments[candidate][t.unitSegmentCount[candidate]++] =
                        static_cast<std::int16_t>(segment - 1);
                }
            }
    }
    return t;
}

} // namespace

const DiamondTables& Diamond() {
    // Built on the first call only; C++ initialises a function-local static once, even when first
    // calls are concurrent.
    static const DiamondTables tables = MakeTables();
    return tables;
}

namespace {

CellDigits Read(const std::uint8_t (&values)[10][10][10]) {
    CellDigits digits{};
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        const CellRef p = CellPosition(cell);
        const std::uint8_t v = values[p.grid][p.column][p.row];
        // Each distinct cell is read from the copy its position names; a stored value above 9
        // reads as empty.
        digits[cell] = v <= 9 ? v : 0;
    }
    return digits;
}

} // namespace

CellDigits CluesOf(const Board& board) {
    return Read(board.clueValue);
}

CellDigits ValuesOf(const Board& board) {
    return Read(board.cellValue);
}

Board BoardFromClues(const CellDigits& clues) {
    Board board;
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        // Both copies of a shared cell are written; for an unshared cell, LowerPosition has grid
        // 0, so it is skipped.
        for (const CellRef& p : {CellPosition(cell), LowerPosition(cell)}) {
            if (p.grid == 0) continue;
            board.clueValue[p.grid][p.column][p.row] = clues[cell];
            board.cellValue[p.grid][p.column][p.row] = clues[cell];
        }
    }
    return board;
}

int FilledCount(const CellDigits& digits) {
    return static_cast<int>(
        std::count_if(digits.begin(), digits.end(), [](std::uint8_t d) { return d != 0; }));
}

bool DigitsConsistent(const CellDigits& digits) {
    for (const Unit& unit : Units()) {
        // seen uses bit d for digit d, not DigitBit's d - 1. A second occurrence of a digit in the
        // unit finds its bit already set and fails.
        unsigned seen = 0;
        for (std::int16_t cell : unit.cells) {
            const unsigned d = digits[cell];
            if (d == 0) continue;
            if (d > 9 || (seen & (1u << d)) != 0) return false;
            seen |= 1u << d;
        }
    }
    return true;
}

} // namespace rg
