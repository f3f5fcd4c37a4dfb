// Test and benchmark boards built from a pattern solution and a seeded random source.
#include "BoardFixtures.h"

#include "RandomSource.h"

namespace rg::fixtures {

// Builds reference boards for tests and benchmarks and checks their basic properties. A solved
// board comes from one arithmetic pattern over the whole diamond, and its digits can be renamed by
// a seeded permutation. Thinned keeps a random share of the distinct cells, either as clues or as
// player values, and then copies the kept upper cells into their lower copies. The remaining
// helpers read a board: a digest of its value and clue bytes, shared-copy and invariant checks,
// and the list of open cells. Every array is used with indices 1..9; OtherCopy with grid 0 marks a
// cell that is not shared.
Board PatternSolvedBoard() {
    Board board;
    for (int g = 1; g <= 9; ++g) {
        // Grid g's offset in cells, measured against grid 4's x origin and grid 1's y origin, so
        // each (g, c, r) maps to a diamond position X, Y.
        const int gx = (gridOriginX[g] - gridOriginX[4]) / kCellWidth;
        const int gy = (gridOriginY[g] - gridOriginY[1]) / kCellHeight;
        for (int c = 1; c <= 9; ++c) {
            for (int r = 1; r <= 9; ++r) {
                const int x = gx + c - 1;
                const int y = gy + r - 1;
                // Example: X 0, Y 0 gives 1; X 0, Y 1 gives (3 + 0 + 0) % 9 + 1 = 4; X 0, Y 3
                // gives (0 + 1 + 0) % 9 + 1 = 2. The digit depends only on X and Y, so two copies
                // at the same diamond position get the same digit.
                board.cellValue[g][c][r] =
                    static_cast<std::uint8_t>((3 * (y % 3) + y / 3 + x) % 9 + 1);
            }
        }
    }
    return board;
}

Board RelabelledSolvedBoard(std::uint64_t seed) {
    RandomSource random(seed);
    // map[0] stays 0, so any empty cell would stay empty after the renaming.
    int map[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Fisher–Yates shuffle over slots 1..9 only: j = Random(i) + 1 picks a slot among 1..i, and i
    // stops at 2 because slot 1 has nothing left to swap with.
    for (int i = 9; i >= 2; --i) {
        const int j = random.Random(i) + 1;
        std::swap(map[i], map[j]);
    }
    Board board = PatternSolvedBoard();
    // Renames every stored copy through the same map, so copies that were equal stay equal.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                board.cellValue[g][c][r] = static_cast<std::uint8_t>(map[board.cellValue[g][c][r]]);
    return board;
}

namespace {

// Draws once per distinct cell, so a shared cell is kept or dropped as a whole. Random(100) >=
// percent skips the cell: percent 0 keeps nothing and percent 100 keeps every cell.
Board Thinned(const Board& solved, int percent, std::uint64_t seed, bool asClues) {
    RandomSource random(seed);
    Board board;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                // Lower copies get no draw of their own; SyncSharedBoxes fills them from their
                // upper copies below.
                if (IsLowerCopy(g, c, r)) continue;
                if (random.Random(100) >= percent) continue;
                board.cellValue[g][c][r] = solved.cellValue[g][c][r];
                if (asClues) board.clueValue[g][c][r] = solved.cellValue[g][c][r];
            }
    SyncSharedBoxes(board);
    return board;
}

} // namespace

Board PuzzleFrom(const Board& solved, int percent, std::uint64_t seed) {
    return Thinned(solved, percent, seed, true);
}

Board PlayerFilledFrom(const Board& solved, int percent, std::uint64_t seed) {
    return Thinned(solved, percent, seed, false);
}

// Writes cellValue only, so the cell's clue is left unchanged.
void SetBoth(Board& board, int grid, int column, int row, int value) {
    board.cellValue[grid][column][row] = static_cast<std::uint8_t>(value);
    const CellRef other = OtherCopy(grid, column, row);
    if (other.grid != 0)
        board.cellValue[other.grid][other.column][other.row] = static_cast<std::uint8_t>(value);
}

std::uint64_t Digest(const Board& board) {
    // The 64-bit FNV-1a offset basis and prime.
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](const std::uint8_t* bytes) {
        // 1000 bytes cover the full 10x10x10 array, including the unused index-0 slices, so stray
        // bytes there also change the digest.
        for (int i = 0; i < 1000; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    mix(&board.cellValue[0][0][0]);
    mix(&board.clueValue[0][0][0]);
    return hash;
}

bool SharedCopiesEqual(const Board& board) {
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const CellRef o = OtherCopy(g, c, r);
                // Each shared pair is compared twice, once from each side, which costs time but
                // does not change the result.
                if (o.grid == 0) continue;
                if (board.cellValue[g][c][r] != board.cellValue[o.grid][o.column][o.row])
                    return false;
                if (board.clueValue[g][c][r] != board.clueValue[o.grid][o.column][o.row])
                    return false;
            }
    return true;
}

bool KeepsInvariants(const Board& board) {
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int value = board.cellValue[g][c][r], clue = board.clueValue[g][c][r];
                // The values are unsigned bytes, so only the upper bound needs a check.
                if (value > 9 || clue > 9 || (clue != 0 && value != clue)) return false;
            }
    return SharedCopiesEqual(board);
}

std::vector<CellRef> OpenCells(const Board& board) {
    std::vector<CellRef> cells;
    for (int g = 1; g <= kGrids; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (!IsLowerCopy(g, c, r) && board.clueValue[g][c][r] == 0 &&
                    board.cellValue[g][c][r] == 0)
                    cells.push_back({g, c, r});
    return cells;
}

} // namespace rg::fixtures
