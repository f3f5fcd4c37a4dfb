// Candidate marks from one bit mask per unit, merged across the shared boxes.
#include "Candidates.h"

#include <algorithm>
#include <cstring>

#include "RuleCheck.h"

namespace rg {
namespace {

// flagsOf[m]: the ten flags of a cell (index 0 always FALSE) for the digit
// mask m (bit d - 1 = digit d), so a cell's flags are one copy of ten bytes.
struct FlagTable {
    bool flags[512][10]{};
};

constexpr FlagTable MakeFlagTable() {
    FlagTable table{};
    for (int mask = 0; mask < 512; ++mask)
        for (int d = 1; d <= 9; ++d) table.flags[mask][d] = (mask >> (d - 1) & 1) != 0;
    return table;
}

constexpr FlagTable flagTable = MakeFlagTable();

// The trial of d written into one stored copy passes CheckBoard exactly when
// the board passes it with the cell empty and d is new to the cell's column,
// row and box in its own grid: the written copy belongs to that grid's units
// only, and the other copy keeps its value. Nothing is written here.
void FillFromTrials(Board& board) {
    if (!CheckBoard(board)) return;
    for (int g = 1; g <= 9; ++g) {
        unsigned columnUsed[10] = {}, rowUsed[10] = {}, boxUsed[3][3] = {};
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const unsigned value = board.cellValue[g][c][r];
                const unsigned bit = value >= 1 && value <= 9 ? 1u << (value - 1) : 0;
                columnUsed[c] |= bit;
                rowUsed[r] |= bit;
                boxUsed[(c - 1) / 3][(r - 1) / 3] |= bit;
            }
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                if (board.cellValue[g][c][r] != 0) continue;
                const unsigned free =
                    ~(columnUsed[c] | rowUsed[r] | boxUsed[(c - 1) / 3][(r - 1) / 3]) & 0x1FFu;
                std::memcpy(board.candidateFlag[g][c][r], flagTable.flags[free], 10);
            }
    }
}

} // namespace

void ComputeCandidates(Board& board, const GameState& state, CandidateObserver& observer) {
    if (state.showCandidates) {
        std::fill_n(&board.candidateFlag[0][0][0][0], 10000, false);
        FillFromTrials(board);
    }
    MergeSharedCandidates(board);
    observer.DrawCandidates();
}

void ComputeCandidates(Board& board, const GameState& state) {
    CandidateObserver none;
    ComputeCandidates(board, state, none);
}

} // namespace rg
