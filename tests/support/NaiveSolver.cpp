// Backtracking over the board arrays with the most constrained empty cell first.
#include "NaiveSolver.h"

#include "RuleCheck.h"

namespace rg::naive {
namespace {

// Counts solutions by plain backtracking on a private copy of the board. Run gives a board that
// already breaks the rule a count of 0. Otherwise Descend rescans every empty upper cell at each
// node, takes the one with the fewest free digits, tries each of them and writes both copies, then
// clears them on the way back. The search stops adding branches once the count reaches the limit
// or the node budget runs out.
class Search {
  public:
    Search(Board& board, int limit, std::int64_t budget)
        : board_(board), limit_(limit), budget_(budget) {}

    NaiveCount Run() {
        if (CheckBoard(board_)) Descend();
        return result_;
    }

  private:
    // Digits (bits 1..9) that no cell of the cell's units holds.
    unsigned FreeDigits(int grid, int column, int row) const {
        unsigned used = UsedInGrid(grid, column, row);
        const CellRef other = OtherCopy(grid, column, row);
        if (other.grid != 0) used |= UsedInGrid(other.grid, other.column, other.row);
        // 0x3FE keeps bits 1..9, so the bit that empty cells set at bit 0 drops out. Example: used
        // bits {0, 2, 5} leave digits 1, 3, 4, 6, 7, 8 and 9.
        return ~used & 0x3FEu;
    }

    unsigned UsedInGrid(int grid, int column, int row) const {
        unsigned used = 0;
        for (int k = 1; k <= 9; ++k) {
            used |= 1u << board_.cellValue[grid][k][row];
            used |= 1u << board_.cellValue[grid][column][k];
        }
        // Box corner: column 5 gives 4 / 3 * 3 + 1 = 4.
        const int firstColumn = (column - 1) / 3 * 3 + 1, firstRow = (row - 1) / 3 * 3 + 1;
        for (int c = firstColumn; c < firstColumn + 3; ++c)
            for (int r = firstRow; r < firstRow + 3; ++r)
                used |= 1u << board_.cellValue[grid][c][r];
        return used;
    }

    void Set(const CellRef& cell, int digit) {
        board_.cellValue[cell.grid][cell.column][cell.row] = static_cast<std::uint8_t>(digit);
        const CellRef other = OtherCopy(cell.grid, cell.column, cell.row);
        if (other.grid != 0)
            board_.cellValue[other.grid][other.column][other.row] =
                static_cast<std::uint8_t>(digit);
    }

    void Descend() {
        // The node that exceeds the budget is still counted, and a budget of 0 exhausts on the
        // very first call.
        if (++result_.nodes > budget_) {
            result_.budgetExhausted = true;
            return;
        }
        CellRef best;
        unsigned bestDigits = 0;
        int bestCount = 10;
        // The scan stops early at a cell with no free digit: that node is a dead end, the digit
        // loop then tries nothing, and no solution is counted.
        for (int g = 1; g <= 9 && bestCount > 0; ++g)
            for (int c = 1; c <= 9 && bestCount > 0; ++c)
                for (int r = 1; r <= 9 && bestCount > 0; ++r) {
                    if (board_.cellValue[g][c][r] != 0 || IsLowerCopy(g, c, r)) continue;
                    const unsigned digits = FreeDigits(g, c, r);
                    int count = 0;
                    // Counts the set bits by clearing the lowest one each round.
                    for (unsigned m = digits; m != 0; m &= m - 1) ++count;
                    if (count < bestCount) {
                        best = {g, c, r};
                        bestDigits = digits;
                        bestCount = count;
                    }
                }
        // bestCount keeps its starting value of 10 only when the scan found no empty upper cell.
        if (bestCount == 10) { // no empty cell left: a solution
            ++result_.count;
            return;
        }
        for (int d = 1; d <= 9 && result_.count < limit_ && !result_.budgetExhausted; ++d) {
            if ((bestDigits & (1u << d)) == 0) continue;
            Set(best, d);
            Descend();
            // Clears both copies, so the board is as it was before the branch.
            Set(best, 0);
        }
    }

    Board& board_;
    int limit_;
    std::int64_t budget_;
    NaiveCount result_;
};

} // namespace

NaiveCount NaiveCountSolutions(const Board& board, int limit, std::int64_t nodeBudget) {
    // Works on a copy, so the caller's board is left unchanged.
    Board work = board;
    SyncSharedBoxes(work);
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (work.cellValue[g][c][r] > 9) work.cellValue[g][c][r] = 0;
    return Search(work, limit, nodeBudget).Run();
}

} // namespace rg::naive
