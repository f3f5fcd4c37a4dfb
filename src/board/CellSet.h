// A set of stored cells (grid, column, row): the cells a drawing marks, the cells of a repeat.
#pragma once

#include <bitset>
#include <cstddef>

namespace rg {

// Each of grid, column and row is 1..9. The two copies of a shared cell are
// two members; whoever fills the set adds both.
class CellSet {
  public:
    bool Contains(int grid, int column, int row) const { return cells_[Index(grid, column, row)]; }
    void Add(int grid, int column, int row) { cells_.set(Index(grid, column, row)); }
    void Unite(const CellSet& other) { cells_ |= other.cells_; }
    void Clear() { cells_.reset(); }
    int Count() const { return static_cast<int>(cells_.count()); }
    bool Empty() const { return cells_.none(); }
    friend bool operator==(const CellSet&, const CellSet&) = default;

  private:
    static std::size_t Index(int grid, int column, int row) {
        return static_cast<std::size_t>(grid + 10 * column + 100 * row);
    }
    std::bitset<1000> cells_;
};

} // namespace rg
