// Thins random full solutions in mirror pairs until a puzzle of the wanted difficulty remains.
#include "Generator.h"

#include <vector>

#include "SinglesDepth.h"
#include "Solver.h"

namespace rg {
namespace {

// The windows per difficulty. Clue counts: about half the cells for Leicht,
// 38 % for Mittel, as few as single positions allow for Schwer (within the
// rounds that keep the game's solver safe after a shuffle) and fewer still
// for Extrem. Passes and scores are where puzzles thinned to those counts
// land, with gaps between the difficulties; a puzzle outside its window is
// discarded and another one drawn.
constexpr DifficultyTarget kTargets[kDifficulties] = {
    // minClues maxClues solvedBySolver minPasses maxPasses minScore maxScore minHardest
    {290, 310, true, 2, 3, 0, 420, Technique::HiddenSingle},
    {226, 244, true, 4, 6, 430, 580, Technique::HiddenSingle},
    {150, 190, true, 8, 15, 600, 1000, Technique::HiddenSingle},
    {120, 175, false, 0, 0, 1050, 100000, Technique::Pointing},
};

constexpr const char* kNames[kDifficulties] = {"leicht", "mittel", "schwer", "extrem"};

// Attempts per puzzle before the generator gives up; each draws a new
// solution. Far more than any difficulty has needed.
constexpr int kMaxAttempts = 200;

// Half-turn orbits of the distinct cells: pairs, and the centre of grid 5 alone.
struct Orbit {
    int cell;
    int mirror; // -1 for the centre
};

std::vector<Orbit> ShuffledOrbits(RandomSource& random) {
    std::vector<Orbit> orbits;
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        const int mirror = MirrorCell(cell);
        if (mirror < cell) continue;
        orbits.push_back({cell, mirror == cell ? -1 : mirror});
    }
    // Fisher-Yates with the project's own bounded draw, so a seed gives the
    // same order with every standard library.
    for (int i = static_cast<int>(orbits.size()) - 1; i > 0; --i)
        std::swap(orbits[i], orbits[random.Random(i + 1)]);
    return orbits;
}

void Clear(CellDigits& digits, const Orbit& orbit) {
    digits[orbit.cell] = 0;
    if (orbit.mirror >= 0) digits[orbit.mirror] = 0;
}

bool Cleared(const CellDigits& digits, const Orbit& orbit) {
    return digits[orbit.cell] == 0;
}

SolverResult GameSolverOn(const CellDigits& clues) {
    Board board = BoardFromClues(clues);
    return RunSolverPasses(board);
}

// Removes orbits in the given order while keep() accepts the thinner puzzle
// and the clue count is above stopAt.
template <typename Keep>
void Thin(CellDigits& puzzle, const std::vector<Orbit>& orbits, int stopAt, Keep keep) {
    int clues = FilledCount(puzzle);
    for (const Orbit& orbit : orbits) {
        if (clues <= stopAt) return;
        if (Cleared(puzzle, orbit)) continue;
        CellDigits thinner = puzzle;
        Clear(thinner, orbit);
        if (!keep(thinner)) continue;
        puzzle = thinner;
        clues -= orbit.mirror >= 0 ? 2 : 1;
    }
}

std::optional<Board> Attempt(Difficulty difficulty, RandomSource& random) {
    const DifficultyTarget& target = TargetFor(difficulty);
    const std::optional<CellDigits> solution = RandomSolution(random);
    if (!solution) return std::nullopt;
    const std::vector<Orbit> orbits = ShuffledOrbits(random);
    CellDigits puzzle = *solution;

    // Single positions first: every removal keeps the puzzle within reach of
    // singles (and so with one solution). Leicht and Mittel stop at a clue
    // count drawn from their window, with the game's solver within its
    // passes; Schwer and Extrem go on while any removal is possible.
    if (difficulty == Difficulty::Leicht || difficulty == Difficulty::Mittel) {
        const int stopAt = target.minClues + 1 + random.Random(target.maxClues - target.minClues);
        Thin(puzzle, orbits, stopAt, [&](const CellDigits& p) {
            const std::optional<int> depth = SinglesDepth(p);
            if (!depth || *depth > kMaxSinglesDepth) return false;
            const SolverResult run = GameSolverOn(p);
            return run.solved && run.passes <= target.maxPasses;
        });
    } else if (difficulty == Difficulty::Schwer) {
        Thin(puzzle, orbits, 0, [](const CellDigits& p) {
            const std::optional<int> depth = SinglesDepth(p);
            return depth && *depth <= kMaxSinglesDepth;
        });
    } else {
        Thin(puzzle, orbits, 0, [](const CellDigits& p) { return SinglesDepth(p).has_value(); });
        // Beyond single positions: any removal that logic without guessing
        // still solves. The first one accepted leaves singles stuck for good,
        // as fewer clues never help them.
        Thin(puzzle, orbits, 0, [](const CellDigits& p) { return SolvableWithoutGuessing(p); });
    }

    Board board = BoardFromClues(puzzle);
    if (!MeetsTarget(InspectPuzzle(board), difficulty)) return std::nullopt;
    return board;
}

} // namespace

const char* DifficultyName(Difficulty difficulty) {
    return kNames[static_cast<int>(difficulty)];
}

std::optional<Difficulty> ParseDifficulty(std::string_view name) {
    for (int d = 0; d < kDifficulties; ++d)
        if (name == kNames[d]) return static_cast<Difficulty>(d);
    return std::nullopt;
}

const DifficultyTarget& TargetFor(Difficulty difficulty) {
    return kTargets[static_cast<int>(difficulty)];
}

PuzzleProperties InspectPuzzle(const Board& board) {
    PuzzleProperties p;
    const CellDigits clues = CluesOf(board);
    p.ruleOk = DigitsConsistent(clues);
    p.symmetric = true;
    for (int cell = 0; cell < kCellsDistinct; ++cell)
        if ((clues[cell] != 0) != (clues[MirrorCell(cell)] != 0)) p.symmetric = false;
    p.clues = FilledCount(clues);
    p.solutions = ClassifySolutions(clues);
    const SolverResult run = GameSolverOn(clues);
    p.solverSolved = run.solved;
    p.solverPasses = run.passes;
    p.singlesDepth = SinglesDepth(clues);
    p.rating = RatePuzzle(clues);
    return p;
}

bool MeetsTarget(const PuzzleProperties& p, Difficulty difficulty) {
    const DifficultyTarget& target = TargetFor(difficulty);
    if (!p.ruleOk || !p.symmetric || p.solutions != SolutionCount::Unique) return false;
    if (p.clues < target.minClues || p.clues > target.maxClues) return false;
    if (p.rating.score < target.minScore || p.rating.score > target.maxScore) return false;
    if (!p.rating.complete || p.rating.hardest == Technique::Guessing) return false;
    if (p.rating.hardest < target.minHardest) return false;
    if (!target.solvedBySolver) return !p.solverSolved;
    return p.solverSolved && p.solverPasses >= target.minPasses &&
           p.solverPasses <= target.maxPasses && p.singlesDepth &&
           *p.singlesDepth <= kMaxSinglesDepth;
}

std::optional<Board> GeneratePuzzle(Difficulty difficulty, RandomSource& random) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt)
        if (std::optional<Board> board = Attempt(difficulty, random)) return board;
    return std::nullopt;
}

std::optional<std::array<Board, 4>> GeneratePuzzleSet(Difficulty difficulty, RandomSource& random) {
    std::array<Board, 4> set;
    for (int slot = 0; slot < 4; ++slot) {
        // Another solution is drawn each time, so a repeat practically never
        // happens; the bound only keeps the loop finite.
        bool placed = false;
        for (int attempt = 0; attempt < kMaxAttempts && !placed; ++attempt) {
            std::optional<Board> board = GeneratePuzzle(difficulty, random);
            if (!board) return std::nullopt;
            placed = true;
            for (int other = 0; other < slot; ++other)
                if (CluesOf(set[other]) == CluesOf(*board)) placed = false;
            if (placed) set[slot] = *board;
        }
        if (!placed) return std::nullopt;
    }
    return set;
}

} // namespace rg
