// The board shuffle: the table of shared-box preserving move groups, the moves and the digit
// renaming.
#include "Shuffle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace rg {
namespace {

// A row, column, stack or band number of a move, either fixed or depending
// on the offset r (1 or 2) drawn for its step: value = constant + rFactor * r.
// With the constant `r` below the table reads like the group list:
// `r + 1` is {1, +1}, `10 - r` is {10, -1}, a plain 4 is {4, 0}.
struct MoveIndex {
    int constant = 0;
    int rFactor = 0;
    constexpr MoveIndex(int fixed) : constant(fixed) {} // implicit: a fixed index
    constexpr MoveIndex(int c, int f) : constant(c), rFactor(f) {}
    constexpr int At(int offset) const { return constant + rFactor * offset; }
};
constexpr MoveIndex operator+(MoveIndex index, int k) {
    return {index.constant + k, index.rFactor};
}
constexpr MoveIndex operator-(int k, MoveIndex index) {
    return {k - index.constant, -index.rFactor};
}
constexpr MoveIndex r{0, 1};

enum class MoveKind { None, Rows, Columns, Stacks, Bands };

struct Move {
    MoveKind kind = MoveKind::None; // None marks an unused slot of a group
    int grid = 0;
    MoveIndex a = 0;
    MoveIndex b = 0;
};

constexpr Move Rows(int grid, MoveIndex a, MoveIndex b) {
    return {MoveKind::Rows, grid, a, b};
}
constexpr Move Columns(int grid, MoveIndex a, MoveIndex b) {
    return {MoveKind::Columns, grid, a, b};
}
constexpr Move Stacks(int grid, int a, int b) {
    return {MoveKind::Stacks, grid, a, b};
}
constexpr Move Bands(int grid, int a, int b) {
    return {MoveKind::Bands, grid, a, b};
}

// A group: moves that together keep every shared box equal, made in the
// listed order. Without symmetry each group is taken or left by its own coin
// toss. usedWithSymmetry is false for the two grid-5 swaps (4, 5) that have
// no mirror image under the half turn; they only run without symmetry.
struct Group {
    bool usedWithSymmetry = true;
    std::array<Move, 5> moves{};
};

// A step: optionally one offset r drawn first, then its groups in order.
// With symmetry a step either does all its groups (their mirror pairs are
// in the same step and use the same r), or, when tossedWithSymmetry is set,
// one coin toss decides all of them together.
struct Step {
    bool drawsOffset = false;
    bool tossedWithSymmetry = false;
    std::span<const Group> groups;
};

// Rows (r, r + 1) of a grid and their mirror image (10 - r, 9 - r) in grid
// 10 - g; a row of a bottom band in one grid is the row r - 6 of the top
// band of the grid that shares it, hence the r + 6 and 4 - r forms.
constexpr std::array<Group, 4> step1Groups{{
    {true, {Rows(1, r, r + 1)}},         // G1
    {true, {Rows(9, 10 - r, 9 - r)}},    // G2
    {true, {Columns(4, r, r + 1)}},      // G3
    {true, {Columns(6, 10 - r, 9 - r)}}, // G4
}};

constexpr std::array<Group, 4> step2Groups{{
    {true, {Rows(2, r, r + 1), Rows(1, r + 6, r + 7), Rows(3, r, r + 1)}},                    // G5
    {true, {Rows(7, 10 - r, 9 - r), Rows(9, 4 - r, 3 - r), Rows(8, 10 - r, 9 - r)}},          // G6
    {true, {Columns(2, r, r + 1), Columns(4, r + 6, r + 7), Columns(7, r, r + 1)}},           // G7
    {true, {Columns(3, 10 - r, 9 - r), Columns(6, 4 - r, 3 - r), Columns(8, 10 - r, 9 - r)}}, // G8
}};

constexpr std::array<Group, 2> step3Groups{{
    {true,
     {Rows(2, r + 3, r + 4), Rows(3, r + 3, r + 4), Rows(7, 7 - r, 6 - r),
      Rows(8, 7 - r, 6 - r)}}, // G9
    {true,
     {Columns(2, r + 3, r + 4), Columns(7, r + 3, r + 4), Columns(3, 7 - r, 6 - r),
      Columns(8, 7 - r, 6 - r)}}, // G10
}};

// G11, the middle band and stack of grid 5, one toss per move without symmetry.
constexpr std::array<Group, 4> step4Groups{{
    {true, {Rows(5, 4, 6)}},
    {false, {Rows(5, 4, 5)}},
    {true, {Columns(5, 4, 6)}},
    {false, {Columns(5, 4, 5)}},
}};

constexpr std::array<Group, 4> step5Groups{{
    {true,
     {Rows(4, r, r + 1), Rows(2, r + 6, r + 7), Rows(5, r, r + 1), Rows(3, r + 6, r + 7),
      Rows(6, r, r + 1)}}, // G12a
    {true,
     {Rows(4, 10 - r, 9 - r), Rows(7, 4 - r, 3 - r), Rows(5, 10 - r, 9 - r), Rows(8, 4 - r, 3 - r),
      Rows(6, 10 - r, 9 - r)}}, // G12b
    {true,
     {Columns(1, r, r + 1), Columns(2, r + 6, r + 7), Columns(5, r, r + 1),
      Columns(7, r + 6, r + 7), Columns(9, r, r + 1)}}, // G12c
    {true,
     {Columns(1, 10 - r, 9 - r), Columns(3, 4 - r, 3 - r), Columns(5, 10 - r, 9 - r),
      Columns(8, 4 - r, 3 - r), Columns(9, 10 - r, 9 - r)}}, // G12d
}};

// G13, the unshared outer stacks and bands, one toss per move without symmetry.
constexpr std::array<Group, 4> step6Groups{{
    {true, {Stacks(4, 1, 2)}},
    {true, {Stacks(6, 3, 2)}},
    {true, {Bands(1, 1, 2)}},
    {true, {Bands(9, 2, 3)}},
}};

constexpr std::array<Step, 6> cycleSteps{{
    {true, false, step1Groups},
    {true, false, step2Groups},
    {true, false, step3Groups},
    {false, true, step4Groups},
    {true, false, step5Groups},
    {false, true, step6Groups},
}};

void ApplyMove(Board& board, const Move& move, int offset) {
    const int a = move.a.At(offset);
    const int b = move.b.At(offset);
    switch (move.kind) {
    case MoveKind::Rows:
        SwapRows(board, move.grid, a, b);
        break;
    case MoveKind::Columns:
        SwapColumns(board, move.grid, a, b);
        break;
    case MoveKind::Stacks:
        SwapColumnStacks(board, move.grid, a, b);
        break;
    case MoveKind::Bands:
        SwapRowBands(board, move.grid, a, b);
        break;
    case MoveKind::None:
        break;
    }
}

void ApplyGroup(Board& board, const Group& group, int offset) {
    for (const Move& move : group.moves) ApplyMove(board, move, offset);
}

// The order of the random draws is part of the behaviour: a seed must give
// the same board every time. Per step: the offset r first (if the step has
// one), then the coin tosses.
void RunStep(Board& board, const Step& step, bool keepSymmetry, RandomSource& random) {
    const int offset = step.drawsOffset ? random.Random(2) + 1 : 0;
    if (keepSymmetry) {
        if (step.tossedWithSymmetry && !random.CoinToss()) return;
        for (const Group& group : step.groups)
            if (group.usedWithSymmetry) ApplyGroup(board, group, offset);
    } else {
        for (const Group& group : step.groups)
            if (random.CoinToss()) ApplyGroup(board, group, offset);
    }
}

void SwapCells(Board& board, int grid, int columnA, int rowA, int columnB, int rowB) {
    std::swap(board.cellValue[grid][columnA][rowA], board.cellValue[grid][columnB][rowB]);
    std::swap(board.clueValue[grid][columnA][rowA], board.clueValue[grid][columnB][rowB]);
}

} // namespace

void ShuffleBoard(Board& board, bool keepSymmetry, RandomSource& random) {
    std::fill_n(&board.candidateFlag[0][0][0][0], 10 * 10 * 10 * 10, false);
    const int cycles = random.Random(150) + 101;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        for (const Step& step : cycleSteps) RunStep(board, step, keepSymmetry, random);
        RelabelDigits(board, random);
    }
}

// The single moves expect indices 1..9 (rows, columns) or 1..3 (stacks,
// bands) and touch only the given grid; keeping shared boxes equal is the
// business of the groups above.
void SwapRows(Board& board, int grid, int rowA, int rowB) {
    for (int column = 1; column <= 9; ++column) SwapCells(board, grid, column, rowA, column, rowB);
}

void SwapColumns(Board& board, int grid, int columnA, int columnB) {
    for (int row = 1; row <= 9; ++row) SwapCells(board, grid, columnA, row, columnB, row);
}

void SwapColumnStacks(Board& board, int grid, int stackA, int stackB) {
    for (int k = 1; k <= 3; ++k)
        SwapColumns(board, grid, 3 * (stackA - 1) + k, 3 * (stackB - 1) + k);
}

void SwapRowBands(Board& board, int grid, int bandA, int bandB) {
    for (int k = 1; k <= 3; ++k) SwapRows(board, grid, 3 * (bandA - 1) + k, 3 * (bandB - 1) + k);
}

void RelabelDigits(Board& board, RandomSource& random) {
    std::uint8_t digitMap[10]{}; // new digit for each old digit; 0 stays 0
    bool digitFree[10];          // true while a digit is not yet a new name
    std::fill_n(digitFree, 10, true);
    for (int i = 1; i <= 9; ++i) {
        int k;
        do {
            k = random.Random(9) + 1;
        } while (!digitFree[k]);
        digitMap[i] = static_cast<std::uint8_t>(k);
        digitFree[k] = false;
    }
    // A value outside 0..9 breaks the board invariants and cannot come from
    // a board file; it is left as it is rather than read past digitMap.
    const auto rename = [&digitMap](std::uint8_t& value) {
        if (value <= 9) value = digitMap[value];
    };
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int row = 1; row <= 9; ++row) {
                rename(board.cellValue[g][c][row]);
                rename(board.clueValue[g][c][row]);
            }
}

} // namespace rg
