// The puzzle generator: symmetric clue patterns with one solution, steered to a difficulty.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "Board.h"
#include "ExactSolver.h"
#include "RandomSource.h"
#include "Rater.h"

namespace rg {

// The difficulties of the four puzzle files, in the game's order 0..3.
enum class Difficulty { Leicht, Mittel, Schwer, Extrem };
inline constexpr int kDifficulties = 4;

// "leicht", "mittel", "schwer", "extrem": the tool's spelling and the stem
// of the puzzle file's name.
const char* DifficultyName(Difficulty difficulty);
std::optional<Difficulty> ParseDifficulty(std::string_view name);

// What a puzzle of a difficulty must show: the ladder. Leicht needs nothing
// but hidden singles in boxes; Mittel hidden singles in rows and columns too,
// and more passes of the game's solver; Schwer any singles, with as few clues
// as the generator reaches; Extrem at least one step of a fish, wing,
// colouring or chain, never a guess. The windows do not overlap and rise
// from Leicht to Extrem: fewer clues, more passes of the game's solver, a
// harder technique or, with the same one, a higher score.
struct DifficultyTarget {
    int minClues, maxClues;
    // Leicht to Schwer: the game's solver fills the board within its passes
    // (minPasses..maxPasses of them, counted as the solver counts them), and
    // singles fill it in at most kMaxSinglesDepth rounds, so that it still
    // does so after any shuffle. Extrem: the game's solver stops unsolved.
    bool solvedBySolver;
    int minPasses, maxPasses;
    int minScore, maxScore;           // rating score
    Technique minHardest, maxHardest; // hardest technique needed; never guessing
};
const DifficultyTarget& TargetFor(Difficulty difficulty);

// The game's solver runs at most 15 passes; a puzzle whose singles need at
// most this many rounds is filled by it in every orientation.
inline constexpr int kMaxSinglesDepth = 15;

// The measured properties of a board's puzzle (its clues).
struct PuzzleProperties {
    bool ruleOk = false;    // the clues break no rule
    bool symmetric = false; // the clue pattern is its own image under the half turn
    int clues = 0;
    SolutionCount solutions = SolutionCount::None;
    bool solverSolved = false; // the game's solver, run on the clues, fills the board
    int solverPasses = 0;      // its passes
    std::optional<int> singlesDepth;
    Rating rating;
};
PuzzleProperties InspectPuzzle(const Board& board);

// Every requirement of the difficulty: rule kept, symmetric, one solution,
// and the target's windows, the game's solver included.
bool MeetsTarget(const PuzzleProperties& properties, Difficulty difficulty);

// Attempts per puzzle before the generator gives up; each draws a new
// solution. Far more than any difficulty has needed.
inline constexpr int kAttemptsPerPuzzle = 200;

// One puzzle of the difficulty: clues stored as clues and as values, both
// copies of every shared cell, no candidate marks. A random full solution is
// thinned by removing clues in pairs of mirror images under the half turn,
// keeping exactly one solution and the difficulty's reasoning; the result
// passes MeetsTarget (checked with the game's own solver). The same random
// state gives the same puzzle. Nothing when no attempt within a fixed number
// succeeds, or when cancel (if given) is set meanwhile; it is looked at
// between removals, so a cancel takes effect within a fraction of a second.
std::optional<Board> GeneratePuzzle(Difficulty difficulty, RandomSource& random,
                                    const std::atomic<bool>* cancel = nullptr);

// One attempt at a puzzle: a random full solution from
// RandomSource(attemptSeed), thinned for the difficulty as GeneratePuzzle
// does; nothing when the result misses the target, or when stop() (asked
// between removals) says so.
std::optional<Board> AttemptPuzzle(Difficulty difficulty, std::uint64_t attemptSeed,
                                   const std::function<bool()>& stop = {});

// The seeds of a run: puzzle `index` of a run from `seed` has the seed
// PuzzleSeed(seed, index), and its attempt k the seed AttemptSeed(that, k).
// The puzzle is its first attempt that succeeds. So a run gives the same
// puzzles in the same order however many threads share the attempts.
std::uint64_t PuzzleSeed(std::uint64_t seed, int index);
std::uint64_t AttemptSeed(std::uint64_t puzzleSeed, int attempt);

struct GenerateOptions {
    int jobs = 1; // worker threads (at least one)
    const std::atomic<bool>* cancel = nullptr;
    // Called after each finished puzzle with the number done so far, from
    // the thread that finished it, one call at a time.
    std::function<void(int done, int total)> progress;
};

enum class GenerateStatus { Done, Failed, Cancelled };
struct GenerateResult {
    GenerateStatus status = GenerateStatus::Failed;
    std::vector<Board> puzzles; // all `count` of them when Done, in order, no two alike
};

// `count` puzzles of the difficulty from `seed` (PuzzleSeed per puzzle,
// AttemptSeed per attempt). The worker threads take attempts, spread over
// the puzzles still open, and give up an attempt as soon as an earlier one
// of its puzzle has succeeded, so that the last puzzles do not leave a
// thread idle. A puzzle equal to an earlier one of the run is made again
// from the next unused index, so the puzzles differ and the result depends
// on the seed and the count alone.
GenerateResult GeneratePuzzles(Difficulty difficulty, std::uint64_t seed, int count,
                               const GenerateOptions& options = {});

// The four puzzles of a puzzle file, different from each other, from a seed
// drawn from random.
std::optional<std::array<Board, 4>> GeneratePuzzleSet(Difficulty difficulty, RandomSource& random);

} // namespace rg
