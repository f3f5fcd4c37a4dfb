// The cells taking part in a repeat: every cell whose digit stands more than once in one of its
// units (column, row or box of any grid).
#pragma once

#include <bitset>

#include "Board.h"

namespace rg {

// A set of stored cells (grid, column, row), each 1..9.
class CellSet {
  public:
    bool Contains(int grid, int column, int row) const { return cells_[Index(grid, column, row)]; }
    void Add(int grid, int column, int row) { cells_.set(Index(grid, column, row)); }
    int Count() const { return static_cast<int>(cells_.count()); }
    bool Empty() const { return cells_.none(); }
    friend bool operator==(const CellSet&, const CellSet&) = default;

  private:
    static std::size_t Index(int grid, int column, int row) {
        return static_cast<std::size_t>(grid + 10 * column + 100 * row);
    }
    std::bitset<1000> cells_;
};

// Each grid is judged on its own 27 units, as the rule check judges it: where
// a digit 1..9 stands twice or more in a unit, all its cells in that unit
// belong to the set. A shared cell is reported in both copies, whichever
// grid's unit holds the repeat. Empty cells never conflict. The set is empty
// exactly when CheckBoard passes.
CellSet ConflictCells(const Board& board);

} // namespace rg
