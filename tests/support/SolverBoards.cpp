// Board families built from shuffled solved boards and a seeded random source.
#include "SolverBoards.h"

#include <utility>
#include <vector>

#include "BoardFixtures.h"
#include "RuleCheck.h"
#include "Shuffle.h"
#include "Solver.h"

namespace rg::fixtures {
namespace {

// Makes families of boards for solver tests. Each begins with a shuffled solved board for the
// seed: its digits renamed, then reshuffled by ShuffleBoard with a second seeded source. MakeBoard
// picks the family: plain puzzles, puzzles with player entries that are sometimes wrong, a single
// deliberate conflict, a dead cell, sparse clues in shared cells, or lower copies out of step. The
// builders walk the distinct cells in a shuffled order and test a digit with DigitFits on a trial
// copy. SinglePositionPuzzle removes clues for as long as the single-position passes still solve
// the board.
struct Cell {
    int grid, column, row;
};

// The 621 distinct cells, each by its upper (or only) copy.
std::vector<Cell> DistinctCells() {
    std::vector<Cell> cells;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (!IsLowerCopy(g, c, r)) cells.push_back({g, c, r});
    return cells;
}

// Fisher–Yates shuffle: i runs from the last index down to 1 and swaps with an index drawn from
// 0..i.
void Shuffle(std::vector<Cell>& cells, RandomSource& random) {
    for (int i = static_cast<int>(cells.size()) - 1; i > 0; --i)
        std::swap(cells[i], cells[random.Random(i + 1)]);
}

bool SharedCell(const Cell& cell) {
    return OtherCopy(cell.grid, cell.column, cell.row).grid != 0;
}

// Player values in empty cells: a wrong but conflict-free digit with chance
// wrongPercent, else the solution's digit; stops after count entries.
void AddPlayerValues(Board& board, const Board& solved, int count, int wrongPercent,
                     RandomSource& random) {
    std::vector<Cell> cells = DistinctCells();
    Shuffle(cells, random);
    for (const Cell& cell : cells) {
        // Stops once count entries are placed; if the shuffled cells run out first, fewer are
        // placed.
        if (count == 0) return;
        if (board.cellValue[cell.grid][cell.column][cell.row] != 0) continue;
        const int right = solved.cellValue[cell.grid][cell.column][cell.row];
        int digit = right;
        // With wrongPercent 100 this branch is never taken, so every entry is a wrong digit.
        if (random.Random(100) >= wrongPercent) {
            // Earlier wrong values may already rule the right one out.
            if (!DigitFits(board, cell.grid, cell.column, cell.row, digit)) continue;
        } else {
            // The search for a wrong digit starts at a random digit and wraps around: first 7
            // tries 8, 9, 1 and so on. It skips the right digit, and a cell where no wrong digit
            // fits is left empty.
            const int first = random.Random(9);
            digit = 0;
            for (int i = 0; i < 9 && digit == 0; ++i) {
                const int d = (first + i) % 9 + 1;
                if (d != right && DigitFits(board, cell.grid, cell.column, cell.row, d)) digit = d;
            }
            if (digit == 0) continue;
        }
        SetBoth(board, cell.grid, cell.column, cell.row, digit);
        --count;
    }
}

Board ConflictBoard(const Board& solved, int percent, RandomSource& random, std::uint64_t seed) {
    Board board = PuzzleFrom(solved, percent, seed);
    std::vector<Cell> cells = DistinctCells();
    Shuffle(cells, random);
    for (const Cell& cell : cells) {
        if (board.cellValue[cell.grid][cell.column][cell.row] != 0) continue;
        // Repeat the digit of a filled cell of the same column, row or box.
        std::vector<int> seen;
        // Duplicates across column, row and box stay in the list, which makes those digits more
        // likely to be drawn.
        for (int i = 1; i <= 9; ++i) {
            seen.push_back(board.cellValue[cell.grid][cell.column][i]);
            seen.push_back(board.cellValue[cell.grid][i][cell.row]);
            // i 1..9 walks the cell's box: (i - 1) / 3 is the column offset and (i - 1) % 3 the
            // row offset.
            const int c = (cell.column - 1) / 3 * 3 + 1 + (i - 1) / 3;
            const int r = (cell.row - 1) / 3 * 3 + 1 + (i - 1) % 3;
            seen.push_back(board.cellValue[cell.grid][c][r]);
        }
        std::erase(seen, 0);
        if (seen.empty()) continue;
        SetBoth(board, cell.grid, cell.column, cell.row,
                seen[random.Random(static_cast<int>(seen.size()))]);
        // Only the first empty cell in shuffled order that has a filled neighbour is changed; if
        // no cell has one, the puzzle comes back unchanged.
        return board;
    }
    return board;
}

Board DeadCellBoard(const Board& solved, int percent, RandomSource& random, std::uint64_t seed) {
    // Wrong conflict-free values one at a time until some empty cell is dead;
    // the tests check that the board came out that way.
    Board board = PuzzleFrom(solved, percent, seed);
    // At most 300 entries are added, and the loop stops at the first board that has a dead cell.
    for (int entries = 0; entries < 300 && CheckNoDeadCell(board); ++entries)
        AddPlayerValues(board, solved, 1, 100, random);
    return board;
}

Board SharedForcedBoard(const Board& solved, int percent, RandomSource& random) {
    Board board;
    for (const Cell& cell : DistinctCells()) {
        // Shared cells are kept at one fifth of the rate: percent 40 keeps about 8 in 100 of them.
        const int keep = SharedCell(cell) ? percent / 5 : percent;
        if (random.Random(100) >= keep) continue;
        const std::uint8_t value = solved.cellValue[cell.grid][cell.column][cell.row];
        board.cellValue[cell.grid][cell.column][cell.row] = value;
        board.clueValue[cell.grid][cell.column][cell.row] = value;
    }
    SyncSharedBoxes(board);
    return board;
}

Board UnsyncedBoard(const Board& solved, int percent, RandomSource& random, std::uint64_t seed) {
    Board board = PlayerFilledFrom(solved, percent, seed);
    for (const Cell& cell : DistinctCells()) {
        // About 15 in 100 shared pairs get their lower copy flipped: a filled copy is cleared and
        // an empty one gets a digit 1..9. PlayerFilledFrom left both copies equal, so every
        // flipped pair now differs.
        if (!SharedCell(cell) || random.Random(100) >= 15) continue;
        const CellRef lower = OtherCopy(cell.grid, cell.column, cell.row);
        std::uint8_t& value = board.cellValue[lower.grid][lower.column][lower.row];
        value = value != 0 ? 0 : static_cast<std::uint8_t>(random.Random(9) + 1);
    }
    return board;
}

} // namespace

Board ShuffledSolvedBoard(std::uint64_t seed) {
    Board board = RelabelledSolvedBoard(seed);
    // Seeded from the seed XOR a constant, so this stream differs from the one that renamed the
    // digits.
    RandomSource random(seed ^ 0x5eed5eedULL);
    ShuffleBoard(board, random.CoinToss(), random);
    return board;
}

const char* BoardKindName(BoardKind kind) {
    switch (kind) {
    case BoardKind::Puzzle:
        return "puzzle";
    case BoardKind::PlayerMistakes:
        return "player mistakes";
    case BoardKind::Conflict:
        return "conflict";
    case BoardKind::DeadCell:
        return "dead cell";
    case BoardKind::SharedForced:
        return "shared forced";
    case BoardKind::Unsynced:
        return "unsynced";
    }
    // Reached only for a value outside the listed kinds.
    return "?";
}

Board MakeBoard(BoardKind kind, int percent, std::uint64_t seed) {
    const Board solved = ShuffledSolvedBoard(seed);
    // A random stream of its own; the solved board depends on the seed alone, so every kind with
    // the same seed starts from the same solution.
    RandomSource random(seed * 2654435761ULL + 17);
    switch (kind) {
    case BoardKind::Puzzle:
        return PuzzleFrom(solved, percent, seed);
    case BoardKind::PlayerMistakes: {
        Board board = PuzzleFrom(solved, percent, seed);
        // Between 5 and 44 entries are placed, each one wrong with chance 20 in 100.
        AddPlayerValues(board, solved, 5 + random.Random(40), 20, random);
        return board;
    }
    case BoardKind::Conflict:
        return ConflictBoard(solved, percent, random, seed);
    case BoardKind::DeadCell:
        return DeadCellBoard(solved, percent, random, seed);
    case BoardKind::SharedForced:
        return SharedForcedBoard(solved, percent, random);
    case BoardKind::Unsynced:
        return UnsyncedBoard(solved, percent, random, seed);
    }
    return Board{};
}

bool DigitFits(const Board& board, int grid, int column, int row, int digit) {
    // Works on a copy and checks the whole board, not only the cell's units.
    Board trial = board;
    SetBoth(trial, grid, column, row, digit);
    return CheckBoard(trial);
}

Board WithDeadCell(Board board, const Board& solved) {
    // Every loop checks for a dead cell again, so the filling stops right after the entry that
    // creates one.
    for (int g = 1; g <= 9 && CheckNoDeadCell(board); ++g)
        for (int c = 1; c <= 9 && CheckNoDeadCell(board); ++c)
            for (int r = 1; r <= 9 && CheckNoDeadCell(board); ++r) {
                if (board.cellValue[g][c][r] != 0) continue;
                // Fills the cell with the smallest digit that fits and differs from the solution.
                for (int d = 1; d <= 9; ++d)
                    if (d != solved.cellValue[g][c][r] && DigitFits(board, g, c, r, d)) {
                        SetBoth(board, g, c, r, d);
                        break;
                    }
            }
    return board;
}

Board SinglePositionPuzzle(int clues, std::uint64_t seed) {
    const Board solved = ShuffledSolvedBoard(seed);
    // Percent 100 turns every distinct cell into a clue.
    Board board = PuzzleFrom(solved, 100, seed);
    RandomSource random(seed + 99);
    std::vector<Cell> cells = DistinctCells();
    Shuffle(cells, random);
    int count = kCellsDistinct;
    for (const Cell& cell : cells) {
        // Stops at clues; if too few removals keep the board solvable, the puzzle ends with more
        // clues than that.
        if (count <= clues) break;
        Board trial = board;
        SetBoth(trial, cell.grid, cell.column, cell.row, 0);
        const CellRef other = OtherCopy(cell.grid, cell.column, cell.row);
        // Clears the clue in both copies, so the cell reads as open and not as a clue.
        trial.clueValue[cell.grid][cell.column][cell.row] = 0;
        if (other.grid != 0) trial.clueValue[other.grid][other.column][other.row] = 0;
        // The passes fill attempt, so trial stays holding the puzzle; a removal is kept only when
        // the single-position passes still solve the board.
        Board attempt = trial;
        if (!RunSolverPasses(attempt).solved) continue;
        board = trial;
        --count;
    }
    return board;
}

} // namespace rg::fixtures
