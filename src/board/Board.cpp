// Shared-box upkeep, resets and distinct-cell counts of the board.
#include "Board.h"

#include <algorithm>
#include <cstring>

namespace rg {
namespace {

// otherCopy[g][c][r]: the other copy of a shared cell, grid 0 when none.
struct OtherCopyTable {
    // Indexed [grid][column][row] like the board arrays; every entry of a cell that is not shared
    // stays value-initialised, so its grid is 0.
    CellRef cell[10][10][10]{};
    // True exactly at the lower copy's coordinates; ClueCount and DigitTally skip those so each
    // shared cell counts once.
    bool lower[10][10][10]{};
};

// Built at compile time. A box with upperFirstColumn 1 and columnShift +6 maps upper (column 1,
// row 7) to lower (column 7, row 1).
constexpr OtherCopyTable MakeOtherCopyTable() {
    OtherCopyTable table{};
    for (const SharedBox& box : sharedBoxes) {
        for (int c = box.upperFirstColumn; c <= box.upperFirstColumn + 2; ++c) {
            // The upper copy always lies in rows 7..9 of its grid, the lower copy in rows 1..3, so
            // r - 6 maps 7..9 onto 1..3.
            for (int r = 7; r <= 9; ++r) {
                const int lc = c + box.columnShift;
                const int lr = r - 6;
                table.cell[box.upperGrid][c][r] = {box.lowerGrid, lc, lr};
                // Both directions are stored, so OtherCopy answers from either copy.
                table.cell[box.lowerGrid][lc][lr] = {box.upperGrid, c, r};
                table.lower[box.lowerGrid][lc][lr] = true;
            }
        }
    }
    return table;
}

constexpr OtherCopyTable otherCopyTable = MakeOtherCopyTable();

// Calls action(upper, lower) for every shared cell, column offset outer and
// row offset inner, the twelve boxes in their fixed order innermost.
template <typename Action> void ForEachSharedPair(Action action) {
    // upperFirstColumn is 1 or 7, so uc is c or c + 6. For c = 2 and a box with upperFirstColumn 7
    // and columnShift -6, the upper column is 8 and the lower column is 2.
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            for (const SharedBox& box : sharedBoxes) {
                const int uc = box.upperFirstColumn == 1 ? c : c + 6;
                const CellRef upper{box.upperGrid, uc, r + 6};
                const CellRef lower{box.lowerGrid, uc + box.columnShift, r};
                action(upper, lower);
            }
        }
    }
}

} // namespace

CellRef OtherCopy(int grid, int column, int row) {
    return otherCopyTable.cell[grid][column][row];
}

bool IsLowerCopy(int grid, int column, int row) {
    return otherCopyTable.lower[grid][column][row];
}

void SyncSharedBoxes(Board& board) {
    ForEachSharedPair([&board](CellRef u, CellRef l) {
        // Only upper to lower: a value present only in a lower copy is overwritten.
        board.cellValue[l.grid][l.column][l.row] = board.cellValue[u.grid][u.column][u.row];
        board.clueValue[l.grid][l.column][l.row] = board.clueValue[u.grid][u.column][u.row];
    });
}

void ClearSharedCopies(Board& board) {
    ForEachSharedPair([&board](CellRef, CellRef l) {
        // Only lower copies are cleared, so a tally taken now counts each shared cell once through
        // its upper copy; SyncSharedBoxes restores them afterwards.
        board.cellValue[l.grid][l.column][l.row] = 0;
        board.clueValue[l.grid][l.column][l.row] = 0;
    });
}

void MergeSharedCandidates(Board& board) {
    ForEachSharedPair([&board](CellRef u, CellRef l) {
        // Pointers to the digit rows of the two cells; only indices 1..9 are touched.
        bool* upper = board.candidateFlag[u.grid][u.column][u.row];
        bool* lower = board.candidateFlag[l.grid][l.column][l.row];
        // Keeps the intersection: with upper {3, 5} and lower {5, 7}, both copies end with {5}.
        for (int d = 1; d <= 9; ++d)
            if (!upper[d] || !lower[d]) upper[d] = lower[d] = false;
    });
}

void CopySharedCandidates(Board& board) {
    ForEachSharedPair([&board](CellRef u, CellRef l) {
        for (int d = 1; d <= 9; ++d)
            board.candidateFlag[l.grid][l.column][l.row][d] =
                board.candidateFlag[u.grid][u.column][u.row][d];
    });
}

void ResetToClues(Board& board) {
    // 10 x 10 x 10 x 10 = 10000 flags, treated as one contiguous block, index 0 entries included.
    std::fill_n(&board.candidateFlag[0][0][0][0], 10000, false);
    // The lower copies are in this loop too, so both copies of a shared cell lose a non-clue
    // value.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (board.clueValue[g][c][r] == 0) board.cellValue[g][c][r] = 0;
}

void ClearBoard(Board& board) {
    // 1000 = 10 x 10 x 10 entries per array; digitCount is left as it is.
    std::fill_n(&board.cellValue[0][0][0], 1000, std::uint8_t{0});
    std::fill_n(&board.clueValue[0][0][0], 1000, std::uint8_t{0});
    std::fill_n(&board.candidateFlag[0][0][0][0], 10000, false);
}

void EnforceBoardInvariants(Board& board) {
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (board.clueValue[g][c][r] != 0)
                    board.cellValue[g][c][r] = board.clueValue[g][c][r];
    // Runs after the clue pass, so a lower copy ends with its upper copy's clue and value even
    // where the file held something else there.
    SyncSharedBoxes(board);
}

bool SameContent(const Board& a, const Board& b) {
    // Whole arrays byte by byte, index 0 included; digitCount is not compared.
    return std::memcmp(a.cellValue, b.cellValue, sizeof a.cellValue) == 0 &&
           std::memcmp(a.clueValue, b.clueValue, sizeof a.clueValue) == 0 &&
           std::memcmp(a.candidateFlag, b.candidateFlag, sizeof a.candidateFlag) == 0;
}

int ClueCount(const Board& board) {
    int count = 0;
    // A clue on a shared cell is stored twice but counted once, through its upper copy.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (board.clueValue[g][c][r] != 0 && !IsLowerCopy(g, c, r)) ++count;
    return count;
}

std::array<int, 10> DigitTally(const Board& board) {
    std::array<int, 10> tally{};
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const std::uint8_t v = board.cellValue[g][c][r];
                // The v <= 9 test keeps an out-of-range value from indexing past tally; empty
                // cells land in tally[0].
                if (v <= 9 && !IsLowerCopy(g, c, r)) ++tally[v];
            }
    return tally;
}

} // namespace rg
