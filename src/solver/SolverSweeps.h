// The sweeps of one solver run over digit bit boards: which empty cells each digit still fits.
#pragma once

#include <cstdint>

#include "Board.h"
#include "Solver.h"

namespace rg {

// One grid's cells for one digit, one bit per cell. Word 0 holds columns
// 1..6, word 1 columns 7..9; cell (c, r) is bit 9 * ((c - 1) mod 6) + r - 1 of
// word (c - 1) div 6. So a column and a box lie in one word, and the bottom
// boxes of a grid map onto the top boxes of its lower neighbours by a shift
// of six bits (column kept, row minus six).
struct GridBits {
    std::uint64_t word[2] = {0, 0};
};

// The state of one run. The trial of digit d at an empty cell (write d into
// every copy, judge the whole board, write 0 back) passes exactly when the
// board has no conflict and d is new to the column, row and box of the cell
// in the grid of each of its copies; placements keep the board free of
// conflicts. So fits[grid][d] holds precisely the cells where the trial of d
// passes, kept up to date at every placement, and each sweep reads whole
// units from it at once.
//
// The board's shared copies must be in step when the run starts; values
// above 9 count as filled cells without a digit.
class SolverSweeps {
  public:
    SolverSweeps(Board& board, SolverObserver& observer);

    // Phase 1: for each cell (column outer, row inner) with exactly one
    // passing digit, place it. Phase 2: for digit 1..9 with exactly one
    // passing cell in the box, place it. firstColumn, firstRow: 1, 4 or 7.
    void SweepBox(int grid, int firstColumn, int firstRow);
    // For digit 1..9 with exactly one passing cell in the row (column), place it.
    void SweepRow(int grid, int row);
    void SweepColumn(int grid, int column);
    // The grid's 27 units in the run's order: the boxes (1, 1), (1, 4), (1, 7),
    // (4, 1) ... (7, 7), then row k and column k for k = 1..9. A unit sweep
    // depends only on the bits of the unit's own cells; when none of them
    // has changed since the unit's sweep in the grid's previous SweepGrid,
    // which then placed nothing (a placement changes its own cell), it would
    // place nothing again and is passed over.
    void SweepGrid(int grid);

    bool placedThisPass = false;
    int currentGrid = 0;
    int placed = 0;

  private:
    void Place(int grid, int word, int bit, int digit);
    void Exclude(int grid, const GridBits& cells, int digit);

    Board& board_;
    SolverObserver& observer_;
    GridBits fits_[10][10]{}; // [grid][digit]
    // Cells whose bits (of any digit) changed since the start of the grid's
    // last SweepGrid; all of them before the first.
    GridBits touched_[10]{};
    // [grid][unit]: digits (bit d) not yet standing in the unit; rows are
    // units 0..8, columns 9..17, boxes 18..26. A digit standing in a unit
    // fits none of its cells, so the sweeps look only at the missing ones.
    std::uint16_t missing_[10][27]{};
};

} // namespace rg
