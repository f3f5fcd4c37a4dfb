// Thins random full solutions in mirror pairs until a puzzle of the wanted difficulty remains.
#include "Generator.h"

#include <functional>

#include "SinglesDepth.h"
#include "Solver.h"

namespace rg {
namespace {

// The windows per difficulty. Clue counts: about half the cells for Leicht,
// 38 % for Mittel, as few as singles allow for Schwer (within the rounds
// that keep the game's solver safe after a shuffle) and fewer still for
// Extrem. Passes and scores are where puzzles thinned to those counts land,
// with gaps between the difficulties; a puzzle outside its window is
// discarded and another one drawn.
constexpr DifficultyTarget kTargets[kDifficulties] = {
    // minClues maxClues solvedBySolver minPasses maxPasses minScore maxScore minHardest maxHardest
    {290, 310, true, 2, 3, 0, 470, Technique::BoxSingle, Technique::BoxSingle},
    {226, 244, true, 4, 6, 480, 900, Technique::HiddenSingle, Technique::HiddenSingle},
    {130, 190, true, 8, 15, 920, 2000, Technique::HiddenSingle, Technique::NakedSingle},
    {120, 175, false, 0, 0, 2050, 100000, Technique::XWing, Technique::XYChain},
};

constexpr const char* kNames[kDifficulties] = {"leicht", "mittel", "schwer", "extrem"};

// Schwer: singles checks spent on exchanges after the first thinning (well
// under a second), see Exchange.
constexpr int kExchangeBudget = 6000;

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

void Restore(CellDigits& digits, const CellDigits& solution, const Orbit& orbit) {
    digits[orbit.cell] = solution[orbit.cell];
    if (orbit.mirror >= 0) digits[orbit.mirror] = solution[orbit.mirror];
}

bool Cleared(const CellDigits& digits, const Orbit& orbit) {
    return digits[orbit.cell] == 0;
}

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// Asked between removals whether to give up the attempt.
using Stop = std::function<bool()>;

SolverResult GameSolverOn(const CellDigits& clues) {
    Board board = BoardFromClues(clues);
    return RunSolverPasses(board);
}

// Removes orbits in the given order while keep() accepts the thinner puzzle
// and the clue count is above stopAt; false when stopped.
template <typename Keep>
bool Thin(CellDigits& puzzle, const std::vector<Orbit>& orbits, int stopAt, const Stop& stop,
          Keep keep) {
    int clues = FilledCount(puzzle);
    for (const Orbit& orbit : orbits) {
        if (clues <= stopAt) return true;
        if (stop && stop()) return false;
        if (Cleared(puzzle, orbit)) continue;
        CellDigits thinner = puzzle;
        Clear(thinner, orbit);
        if (!keep(thinner)) continue;
        puzzle = thinner;
        clues -= orbit.mirror >= 0 ? 2 : 1;
    }
    return true;
}

// A thinned puzzle where no single orbit can go may still lose clues by an
// exchange: one removed orbit comes back, and thinning again removes two or
// more others. Tried for every removed orbit in turn, keeping each exchange
// that ends with fewer clues and that better() accepts, until the budget of
// keep() calls is spent.
template <typename Keep, typename Better>
bool Exchange(CellDigits& puzzle, const CellDigits& solution, const std::vector<Orbit>& orbits,
              const Stop& stop, int budget, Keep keep, Better better) {
    int spent = 0;
    for (const Orbit& back : orbits) {
        if (spent >= budget) break;
        if (!Cleared(puzzle, back)) continue;
        CellDigits trial = puzzle;
        Restore(trial, solution, back);
        for (const Orbit& orbit : orbits) {
            if (stop && stop()) return false;
            if (&orbit == &back || Cleared(trial, orbit)) continue;
            CellDigits thinner = trial;
            Clear(thinner, orbit);
            ++spent;
            if (keep(thinner)) trial = thinner;
        }
        if (FilledCount(trial) < FilledCount(puzzle) && better(trial, puzzle)) puzzle = trial;
    }
    return true;
}

bool SinglesWithin(const CellDigits& puzzle, Singles kinds) {
    const std::optional<int> depth = SinglesDepth(puzzle, kinds);
    return depth && *depth <= kMaxSinglesDepth;
}

std::optional<Board> Attempt(Difficulty difficulty, RandomSource& random, const Stop& stop) {
    const DifficultyTarget& target = TargetFor(difficulty);
    const std::optional<CellDigits> solution = RandomSolution(random);
    if (!solution) return std::nullopt;
    const std::vector<Orbit> orbits = ShuffledOrbits(random);
    CellDigits puzzle = *solution;

    // Leicht and Mittel stop at a clue count drawn from their window, with
    // only the singles their level allows and the game's solver within its
    // passes. Schwer goes on while any singles fill the board, then tries
    // exchanges. Extrem goes on while singles, then any logic without
    // guessing, fill the board.
    bool finished = true;
    if (difficulty == Difficulty::Leicht || difficulty == Difficulty::Mittel) {
        const Singles kinds =
            difficulty == Difficulty::Leicht ? Singles::BoxHidden : Singles::Hidden;
        const int stopAt = target.minClues + 1 + random.Random(target.maxClues - target.minClues);
        finished = Thin(puzzle, orbits, stopAt, stop, [&](const CellDigits& p) {
            if (!SinglesWithin(p, kinds)) return false;
            const SolverResult run = GameSolverOn(p);
            return run.solved && run.passes <= target.maxPasses;
        });
    } else if (difficulty == Difficulty::Schwer) {
        const auto keep = [](const CellDigits& p) { return SinglesWithin(p, Singles::All); };
        if (!Thin(puzzle, orbits, 0, stop, keep)) return std::nullopt;
        // Exchanges rarely add more than a pass of the game's solver: a
        // puzzle two short of the window is dropped before the costly part.
        if (GameSolverOn(puzzle).passes < target.minPasses - 1) return std::nullopt;
        // An exchange may not take the passes below the window, nor, while
        // still below it, lower them.
        const auto better = [&target](const CellDigits& trial, const CellDigits& current) {
            const int now = GameSolverOn(current).passes;
            return GameSolverOn(trial).passes >= std::min(now, target.minPasses);
        };
        finished = Exchange(puzzle, *solution, orbits, stop, kExchangeBudget, keep, better);
    } else {
        finished = Thin(puzzle, orbits, 0, stop,
                        [](const CellDigits& p) { return SinglesDepth(p).has_value(); });
        // Beyond single positions: any removal that logic without guessing
        // still solves. The first one accepted leaves singles stuck for good,
        // as fewer clues never help them.
        finished = finished && Thin(puzzle, orbits, 0, stop,
                                    [](const CellDigits& p) { return SolvableWithoutGuessing(p); });
    }
    if (!finished) return std::nullopt;

    Board board = BoardFromClues(puzzle);
    if (!MeetsTarget(InspectPuzzle(board), difficulty)) return std::nullopt;
    return board;
}

// SplitMix64's finaliser: spreads neighbouring seeds over the whole range.
std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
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
    if (p.rating.hardest < target.minHardest || p.rating.hardest > target.maxHardest) return false;
    if (!target.solvedBySolver) return !p.solverSolved;
    return p.solverSolved && p.solverPasses >= target.minPasses &&
           p.solverPasses <= target.maxPasses && p.singlesDepth &&
           *p.singlesDepth <= kMaxSinglesDepth;
}

std::optional<Board> GeneratePuzzle(Difficulty difficulty, RandomSource& random,
                                    const std::atomic<bool>* cancel) {
    const Stop stop = [cancel] { return Cancelled(cancel); };
    for (int attempt = 0; attempt < kAttemptsPerPuzzle && !Cancelled(cancel); ++attempt)
        if (std::optional<Board> board = Attempt(difficulty, random, stop)) return board;
    return std::nullopt;
}

std::uint64_t PuzzleSeed(std::uint64_t seed, int index) {
    return Mix(seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(index) + 1));
}

std::uint64_t AttemptSeed(std::uint64_t puzzleSeed, int attempt) {
    return Mix(puzzleSeed ^ (0xD1B54A32D192ED03ull * (static_cast<std::uint64_t>(attempt) + 1)));
}

std::optional<Board> AttemptPuzzle(Difficulty difficulty, std::uint64_t attemptSeed,
                                   const std::function<bool()>& stop) {
    RandomSource random(attemptSeed);
    return Attempt(difficulty, random, stop);
}

std::optional<std::array<Board, 4>> GeneratePuzzleSet(Difficulty difficulty, RandomSource& random) {
    const std::uint64_t seed = (static_cast<std::uint64_t>(random.Random(1 << 30)) << 30) |
                               static_cast<std::uint64_t>(random.Random(1 << 30));
    const GenerateResult result = GeneratePuzzles(difficulty, seed, 4);
    if (result.status != GenerateStatus::Done) return std::nullopt;
    return std::array<Board, 4>{result.puzzles[0], result.puzzles[1], result.puzzles[2],
                                result.puzzles[3]};
}

} // namespace rg
