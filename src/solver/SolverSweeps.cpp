// Box, row and column sweeps of the single-position solver on digit bit boards.
#include "SolverSweeps.h"

#include <bit>

#include "RuleCheck.h"

namespace rg {
namespace {

constexpr int WordOf(int column) {
    return (column - 1) / 6;
}

constexpr int BitOf(int column, int row) {
    return 9 * ((column - 1) % 6) + row - 1;
}

constexpr std::uint64_t Bit(int column, int row) {
    return std::uint64_t{1} << BitOf(column, row);
}

constexpr bool SingleBit(std::uint64_t bits) {
    return bits != 0 && (bits & (bits - 1)) == 0;
}

constexpr int RowUnit(int row) {
    return row - 1;
}
constexpr int ColumnUnit(int column) {
    return 8 + column;
}
constexpr int BoxUnit(int column, int row) {
    return 18 + (column - 1) / 3 * 3 + (row - 1) / 3;
}

// 0 for an empty cell, the digit, or 10 for a value above 9: a filled cell
// that holds no digit (the rule check ignores such values too).
constexpr unsigned ValueIndex(std::uint8_t value) {
    return value <= 9 ? value : 10;
}

constexpr std::uint16_t kAllDigits = 0x3FE; // bits 1..9

constexpr std::uint64_t kWordCells[2] = {(std::uint64_t{1} << 54) - 1,
                                         (std::uint64_t{1} << 27) - 1};

// A grid's bottom box is the upper copy, a top box the lower copy of a shared
// box; the upper cell's bit shifted right by six is the lower cell's bit.
struct SharedLink {
    int neighbour = 0;
    int ownWord = 0;
    int neighbourWord = 0;
    std::uint64_t ownCells = 0; // the shared box in the own grid's word
    int shiftDown = 0;          // 6 when the own copy is the upper one, else 0
    int shiftUp = 0;            // 6 when the own copy is the lower one, else 0
};

// The other copy of a shared cell; grid 0 when the cell is not shared.
struct OtherCell {
    int grid = 0, column = 0, row = 0;
};

struct Tables {
    GridBits peers[10][10]{};         // [column][row]: the cell, its column, row and box
    std::uint64_t rowCells[10][2]{};  // [row][word]
    std::uint64_t columnCells[10]{};  // in word WordOf(column)
    std::uint64_t boxCells[10][10]{}; // [firstColumn][firstRow], in word WordOf(firstColumn)
    SharedLink links[10][4]{};        // unused entries link to grid 0 with no cells
    int linkCount[10]{};
    OtherCell other[10][10][10]{}; // [grid][column][row]
    int column[2][64]{};           // [word][bit]
    int row[64]{};                 // [bit]
};

constexpr Tables MakeTables() {
    Tables t{};
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            t.rowCells[r][WordOf(c)] |= Bit(c, r);
            t.columnCells[c] |= Bit(c, r);
            t.boxCells[(c - 1) / 3 * 3 + 1][(r - 1) / 3 * 3 + 1] |= Bit(c, r);
            t.column[WordOf(c)][BitOf(c, r)] = c;
            t.row[BitOf(c, r)] = r;
        }
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            GridBits& p = t.peers[c][r];
            p.word[0] = t.rowCells[r][0];
            p.word[1] = t.rowCells[r][1];
            p.word[WordOf(c)] |= t.columnCells[c];
            p.word[WordOf(c)] |= t.boxCells[(c - 1) / 3 * 3 + 1][(r - 1) / 3 * 3 + 1];
        }
    for (const SharedBox& box : sharedBoxes) {
        const int upperColumn = box.upperFirstColumn;
        const int lowerColumn = upperColumn + box.columnShift;
        t.links[box.upperGrid][t.linkCount[box.upperGrid]++] = {box.lowerGrid,
                                                                WordOf(upperColumn),
                                                                WordOf(lowerColumn),
                                                                t.boxCells[upperColumn][7],
                                                                6,
                                                                0};
        t.links[box.lowerGrid][t.linkCount[box.lowerGrid]++] = {box.upperGrid,
                                                                WordOf(lowerColumn),
                                                                WordOf(upperColumn),
                                                                t.boxCells[lowerColumn][1],
                                                                0,
                                                                6};
        for (int c = upperColumn; c <= upperColumn + 2; ++c)
            for (int r = 7; r <= 9; ++r) {
                t.other[box.upperGrid][c][r] = {box.lowerGrid, c + box.columnShift, r - 6};
                t.other[box.lowerGrid][c + box.columnShift][r - 6] = {box.upperGrid, c, r};
            }
    }
    return t;
}

constexpr Tables tables = MakeTables();

} // namespace

SolverSweeps::SolverSweeps(Board& board, SolverObserver& observer)
    : board_(board), observer_(observer) {
    for (GridBits& touched : touched_) touched = {{kWordCells[0], kWordCells[1]}};
    for (int g = 1; g <= 9; ++g)
        for (std::uint16_t& digits : missing_[g]) digits = kAllDigits;
    // On a board that breaks the rule every trial fails: no digit fits anywhere.
    if (!CheckBoard(board)) return;
    for (int g = 1; g <= 9; ++g) {
        // holding[v]: the cells holding value v (0 = empty); a digit fits
        // the empty cells outside the columns, rows and boxes of its cells.
        GridBits holding[11]{};
        for (int c = 1; c <= 9; ++c) {
            const int word = WordOf(c);
            for (int r = 1; r <= 9; ++r)
                holding[ValueIndex(board.cellValue[g][c][r])].word[word] |= Bit(c, r);
        }
        for (int d = 1; d <= 9; ++d) {
            GridBits ruledOut{};
            const auto keep = static_cast<std::uint16_t>(~(1u << d));
            for (int word = 0; word < 2; ++word)
                for (std::uint64_t cells = holding[d].word[word]; cells != 0; cells &= cells - 1) {
                    const int bit = std::countr_zero(cells);
                    const int column = tables.column[word][bit], row = tables.row[bit];
                    const GridBits& p = tables.peers[column][row];
                    ruledOut.word[0] |= p.word[0];
                    ruledOut.word[1] |= p.word[1];
                    missing_[g][RowUnit(row)] &= keep;
                    missing_[g][ColumnUnit(column)] &= keep;
                    missing_[g][BoxUnit(column, row)] &= keep;
                }
            fits_[g][d].word[0] = holding[0].word[0] & ~ruledOut.word[0];
            fits_[g][d].word[1] = holding[0].word[1] & ~ruledOut.word[1];
        }
    }
    // A shared cell's trial writes both copies, so a digit fits there only
    // when it fits in both grids.
    for (const SharedBox& box : sharedBoxes) {
        const int upperWord = WordOf(box.upperFirstColumn);
        const int lowerWord = WordOf(box.upperFirstColumn + box.columnShift);
        const std::uint64_t upperCells = tables.boxCells[box.upperFirstColumn][7];
        const std::uint64_t lowerCells = tables.boxCells[box.upperFirstColumn + box.columnShift][1];
        for (int d = 1; d <= 9; ++d) {
            std::uint64_t& upper = fits_[box.upperGrid][d].word[upperWord];
            std::uint64_t& lower = fits_[box.lowerGrid][d].word[lowerWord];
            const std::uint64_t both = ((upper & upperCells) >> 6) & lower & lowerCells;
            lower = (lower & ~lowerCells) | both;
            upper = (upper & ~upperCells) | (both << 6);
        }
    }
}

// Takes digit from the given cells of the grid and from their other copies.
void SolverSweeps::Exclude(int grid, const GridBits& cells, int digit) {
    for (int word = 0; word < 2; ++word) {
        std::uint64_t& fit = fits_[grid][digit].word[word];
        touched_[grid].word[word] |= fit & cells.word[word];
        fit &= ~cells.word[word];
    }
    // All four entries, used or not: a fixed loop without branches. An
    // unused entry maps no cell and writes to grid 0, which is never read.
    for (const SharedLink& link : tables.links[grid]) {
        const std::uint64_t shared = cells.word[link.ownWord] & link.ownCells;
        const std::uint64_t mapped = shared >> link.shiftDown << link.shiftUp;
        std::uint64_t& fit = fits_[link.neighbour][digit].word[link.neighbourWord];
        touched_[link.neighbour].word[link.neighbourWord] |= fit & mapped;
        fit &= ~mapped;
    }
}

void SolverSweeps::Place(int grid, int word, int bit, int digit) {
    const int column = tables.column[word][bit];
    const int row = tables.row[bit];
    const std::uint64_t cell = std::uint64_t{1} << bit;
    const auto keep = static_cast<std::uint16_t>(~(1u << digit));
    board_.cellValue[grid][column][row] = static_cast<std::uint8_t>(digit);
    missing_[grid][RowUnit(row)] &= keep;
    missing_[grid][ColumnUnit(column)] &= keep;
    missing_[grid][BoxUnit(column, row)] &= keep;
    Exclude(grid, tables.peers[column][row], digit);
    for (int d = 1; d <= 9; ++d) fits_[grid][d].word[word] &= ~cell;
    touched_[grid].word[word] |= cell;
    const OtherCell& other = tables.other[grid][column][row];
    if (other.grid != 0) {
        board_.cellValue[other.grid][other.column][other.row] = static_cast<std::uint8_t>(digit);
        missing_[other.grid][RowUnit(other.row)] &= keep;
        missing_[other.grid][ColumnUnit(other.column)] &= keep;
        missing_[other.grid][BoxUnit(other.column, other.row)] &= keep;
        Exclude(other.grid, tables.peers[other.column][other.row], digit);
        const int otherWord = WordOf(other.column);
        const std::uint64_t otherCell = Bit(other.column, other.row);
        for (int d = 1; d <= 9; ++d) fits_[other.grid][d].word[otherWord] &= ~otherCell;
        touched_[other.grid].word[otherWord] |= otherCell;
    }
    observer_.Placed({grid, column, row, digit});
    placedThisPass = true;
    ++placed;
}

void SolverSweeps::SweepBox(int grid, int firstColumn, int firstRow) {
    currentGrid = grid;
    const int word = WordOf(firstColumn);
    const std::uint64_t box = tables.boxCells[firstColumn][firstRow];
    const std::uint16_t& missing = missing_[grid][BoxUnit(firstColumn, firstRow)];
    // Phase 1. The bit order inside a box is the visiting order (column
    // outer, row inner); after a placement only the later cells are visited.
    std::uint64_t later = box;
    for (;;) {
        std::uint64_t once = 0, twice = 0;
        for (unsigned digits = missing; digits != 0; digits &= digits - 1) {
            const std::uint64_t cells = fits_[grid][std::countr_zero(digits)].word[word] & later;
            twice |= once & cells;
            once |= cells;
        }
        const std::uint64_t single = once & ~twice;
        if (single == 0) break;
        const int bit = std::countr_zero(single);
        int digit = 1;
        while ((fits_[grid][digit].word[word] >> bit & 1) == 0) ++digit;
        Place(grid, word, bit, digit);
        later &= ~((std::uint64_t{2} << bit) - 1);
    }
    // Phase 2. A placement takes only its own digit out of missing.
    for (unsigned digits = missing; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        const std::uint64_t cells = fits_[grid][d].word[word] & box;
        if (SingleBit(cells)) Place(grid, word, std::countr_zero(cells), d);
    }
}

void SolverSweeps::SweepRow(int grid, int row) {
    currentGrid = grid;
    const std::uint64_t left = tables.rowCells[row][0], right = tables.rowCells[row][1];
    for (unsigned digits = missing_[grid][RowUnit(row)]; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        const std::uint64_t a = fits_[grid][d].word[0] & left;
        const std::uint64_t b = fits_[grid][d].word[1] & right;
        // A row's bits in word 1 sit at the same offsets modulo 9 as in word
        // 0; shifted by one they cannot meet them, so the union counts both.
        if (!SingleBit(a | (b << 1))) continue;
        if (a != 0)
            Place(grid, 0, std::countr_zero(a), d);
        else
            Place(grid, 1, std::countr_zero(b), d);
    }
}

void SolverSweeps::SweepColumn(int grid, int column) {
    currentGrid = grid;
    const int word = WordOf(column);
    const std::uint64_t cells = tables.columnCells[column];
    for (unsigned digits = missing_[grid][ColumnUnit(column)]; digits != 0; digits &= digits - 1) {
        const int d = std::countr_zero(digits);
        const std::uint64_t fit = fits_[grid][d].word[word] & cells;
        if (SingleBit(fit)) Place(grid, word, std::countr_zero(fit), d);
    }
}

void SolverSweeps::SweepGrid(int grid) {
    currentGrid = grid;
    const GridBits before = touched_[grid];
    if ((before.word[0] | before.word[1]) == 0) return;
    touched_[grid] = {};
    // Changed since the unit's sweep in the previous SweepGrid: before this
    // one started, or during this one.
    const auto changed = [&](int word, std::uint64_t cells) {
        return ((before.word[word] | touched_[grid].word[word]) & cells) != 0;
    };
    for (int firstColumn = 1; firstColumn <= 7; firstColumn += 3)
        for (int firstRow = 1; firstRow <= 7; firstRow += 3)
            if (changed(WordOf(firstColumn), tables.boxCells[firstColumn][firstRow]))
                SweepBox(grid, firstColumn, firstRow);
    for (int k = 1; k <= 9; ++k) {
        if (changed(0, tables.rowCells[k][0]) || changed(1, tables.rowCells[k][1]))
            SweepRow(grid, k);
        if (changed(WordOf(k), tables.columnCells[k])) SweepColumn(grid, k);
    }
}

} // namespace rg
