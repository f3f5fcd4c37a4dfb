// The puzzle generator: reproducible symmetric puzzles that meet their target, and the check.
#include "Generator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

#include "BoardFixtures.h"
#include "DiamondCells.h"
#include "Solver.h"

namespace rg {
namespace {

// Returns false at the first set flag it finds. It scans every index from 0 to 9 on all four axes,
// so a stray mark at an index-0 position also counts.
bool NoCandidates(const Board& board) {
    for (int g = 0; g <= 9; ++g)
        for (int c = 0; c <= 9; ++c)
            for (int r = 0; r <= 9; ++r)
                for (int d = 0; d <= 9; ++d)
                    if (board.candidateFlag[g][c][r][d]) return false;
    return true;
}

// The form of a shipped puzzle: clues stored as clues and as values, both
// copies, nothing outside the board's index range, no candidate marks.
void ExpectPuzzleForm(const Board& board) {
    EXPECT_TRUE(fixtures::SharedCopiesEqual(board));
    EXPECT_TRUE(NoCandidates(board));
    // The loops include index 0 on each axis, so cells outside the board are checked as well as
    // the board itself.
    for (int g = 0; g <= 9; ++g)
        for (int c = 0; c <= 9; ++c)
            for (int r = 0; r <= 9; ++r) {
                // Each cell's value must equal its clue, so a puzzle carries no digit beyond its
                // clues. ASSERT_EQ leaves ExpectPuzzleForm at the first mismatch, so only the
                // first bad cell is reported and the calling test goes on.
                ASSERT_EQ(board.cellValue[g][c][r], board.clueValue[g][c][r]);
                if (g == 0 || c == 0 || r == 0) {
                    ASSERT_EQ(board.clueValue[g][c][r], 0);
                }
            }
}

// The name of each difficulty must parse back to the same difficulty. Names are the lowercase file
// spellings, such as "extrem". The capitalised spelling "Leicht" and the empty string both parse
// to nothing.
TEST(Generator, NamesTheDifficultiesAsTheFiles) {
    for (int d = 0; d < kDifficulties; ++d) {
        const Difficulty difficulty = static_cast<Difficulty>(d);
        EXPECT_EQ(ParseDifficulty(DifficultyName(difficulty)), difficulty);
    }
    EXPECT_STREQ(DifficultyName(Difficulty::Extrem), "extrem");
    EXPECT_FALSE(ParseDifficulty("Leicht"));
    EXPECT_FALSE(ParseDifficulty(""));
}

// Neighbouring difficulties are compared pairwise. The easier score window ends below the harder
// one, and the required hardest technique never drops.
TEST(Generator, TargetWindowsRiseWithoutOverlap) {
    for (int d = 0; d + 1 < kDifficulties; ++d) {
        const DifficultyTarget& easier = TargetFor(static_cast<Difficulty>(d));
        const DifficultyTarget& harder = TargetFor(static_cast<Difficulty>(d + 1));
        EXPECT_LT(easier.maxScore, harder.minScore) << d;
        EXPECT_LE(easier.minHardest, harder.minHardest) << d;
        // Only levels the solver finishes have clue and pass windows to compare. Extrem has
        // solvedBySolver false, so the last pair is skipped here.
        if (harder.solvedBySolver) { // Leicht to Schwer: fewer clues, more passes
            EXPECT_LT(harder.maxClues, easier.minClues) << d;
            EXPECT_LT(easier.maxPasses, harder.minPasses) << d;
        }
    }
    // Extrem must need more than naked singles, and Schwer may allow at most 15 solver passes.
    EXPECT_FALSE(TargetFor(Difficulty::Extrem).solvedBySolver);
    EXPECT_GT(TargetFor(Difficulty::Extrem).minHardest, Technique::NakedSingle);
    EXPECT_LE(TargetFor(Difficulty::Schwer).maxPasses, 15);
}

// Leicht, Mittel and Schwer are each checked for reproducibility, for the shipped form, for their
// own target, for symmetry, for a unique solution, and for being finished by the game's own solver
// passes.
TEST(Generator, SameSeedSamePuzzleAndItMeetsItsTarget) {
    for (Difficulty difficulty : {Difficulty::Leicht, Difficulty::Mittel, Difficulty::Schwer}) {
        SCOPED_TRACE(DifficultyName(difficulty));
        // Two sources share seed 21 to prove the same seed gives the same puzzle. Seed 22 shows
        // that another seed gives a different one.
        RandomSource first(21), second(21), other(22);
        const std::optional<Board> a = GeneratePuzzle(difficulty, first);
        const std::optional<Board> b = GeneratePuzzle(difficulty, second);
        const std::optional<Board> c = GeneratePuzzle(difficulty, other);
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(fixtures::Digest(*a), fixtures::Digest(*b));
        EXPECT_NE(fixtures::Digest(*a), fixtures::Digest(*c));
        ExpectPuzzleForm(*a);
        const PuzzleProperties p = InspectPuzzle(*a);
        EXPECT_TRUE(MeetsTarget(p, difficulty));
        EXPECT_TRUE(p.symmetric);
        EXPECT_EQ(p.solutions, SolutionCount::Unique);
        // The game's solver itself fills the board.
        Board board = *a;
        // board is a copy, so whatever the solver passes write into it leaves *a as generated.
        EXPECT_TRUE(RunSolverPasses(board).solved);
    }
}

// Extrem's rating must be complete, with its hardest technique strictly between NakedSingle and
// Guessing. The plain solver passes must fail to finish it, which matches its solvedBySolver being
// false.
TEST(Generator, ExtremNeedsMoreThanSinglePositionsButNoGuess) {
    RandomSource random(5);
    const std::optional<Board> puzzle = GeneratePuzzle(Difficulty::Extrem, random);
    ASSERT_TRUE(puzzle);
    ExpectPuzzleForm(*puzzle);
    const PuzzleProperties p = InspectPuzzle(*puzzle);
    EXPECT_TRUE(MeetsTarget(p, Difficulty::Extrem));
    EXPECT_TRUE(p.symmetric);
    EXPECT_EQ(p.solutions, SolutionCount::Unique);
    EXPECT_TRUE(p.rating.complete);
    EXPECT_GT(p.rating.hardest, Technique::NakedSingle);
    EXPECT_LT(p.rating.hardest, Technique::Guessing);
    Board board = *puzzle;
    EXPECT_FALSE(RunSolverPasses(board).solved);
}

// Each of the four Leicht puzzles must meet its target. The inner loop compares each clue set with
// every earlier one, which makes six comparisons in all.
TEST(Generator, APuzzleSetHoldsFourDifferentPuzzles) {
    RandomSource random(3);
    const std::optional<std::array<Board, 4>> set = GeneratePuzzleSet(Difficulty::Leicht, random);
    ASSERT_TRUE(set);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(MeetsTarget(InspectPuzzle((*set)[i]), Difficulty::Leicht)) << i;
        // Puzzles are compared by their clues alone.
        for (int j = 0; j < i; ++j) EXPECT_NE(CluesOf((*set)[i]), CluesOf((*set)[j])) << i << j;
    }
}

// A run's puzzles depend on the seed and their place alone: one thread or
// three, the same puzzles in the same order, each the first of its attempts
// that succeeds; progress counts each once.
TEST(Generator, RunsGiveTheSamePuzzlesWithAnyNumberOfJobs) {
    // Collects every (done, total) pair the three-job run reports.
    std::vector<std::pair<int, int>> reported;
    GenerateOptions three;
    three.jobs = 3;
    three.progress = [&reported](int done, int total) { reported.emplace_back(done, total); };
    // Seed 77 and five puzzles, once with three jobs and once with the default options.
    const GenerateResult parallel = GeneratePuzzles(Difficulty::Leicht, 77, 5, three);
    const GenerateResult single = GeneratePuzzles(Difficulty::Leicht, 77, 5);
    ASSERT_EQ(parallel.status, GenerateStatus::Done);
    ASSERT_EQ(single.status, GenerateStatus::Done);
    ASSERT_EQ(parallel.puzzles.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fixtures::Digest(parallel.puzzles[i]), fixtures::Digest(single.puzzles[i])) << i;
        std::optional<Board> alone;
        // Rebuilds puzzle i without a run. Attempts k = 0, 1, … up to kAttemptsPerPuzzle each use
        // AttemptSeed(PuzzleSeed(77, i), k), and the loop stops at the first success. The run must
        // give that same board, whatever the scheduling.
        for (int k = 0; !alone && k < kAttemptsPerPuzzle; ++k)
            alone = AttemptPuzzle(Difficulty::Leicht, AttemptSeed(PuzzleSeed(77, i), k));
        ASSERT_TRUE(alone);
        EXPECT_EQ(fixtures::Digest(*alone), fixtures::Digest(single.puzzles[i])) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(CluesOf(single.puzzles[i]), CluesOf(single.puzzles[j]));
    }
    // Progress comes exactly once per puzzle and in order: (1,5), (2,5), … (5,5), even with three
    // jobs.
    ASSERT_EQ(reported.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(reported[i], std::make_pair(i + 1, 5));
    // The seeds differ by place, by run seed and by attempt. Otherwise two places or two attempts
    // could repeat a board.
    EXPECT_NE(PuzzleSeed(77, 0), PuzzleSeed(77, 1));
    EXPECT_NE(PuzzleSeed(77, 0), PuzzleSeed(78, 0));
    EXPECT_NE(AttemptSeed(PuzzleSeed(77, 0), 0), AttemptSeed(PuzzleSeed(77, 0), 1));
    // An attempt told to stop gives nothing.
    EXPECT_FALSE(AttemptPuzzle(Difficulty::Leicht, 5, [] { return true; }));
    // A request for zero puzzles still ends as Done.
    EXPECT_EQ(GeneratePuzzles(Difficulty::Leicht, 77, 0).status, GenerateStatus::Done);
}

// A cancel flag set while the run goes (here by the first report) stops it:
// no puzzles, status Cancelled; set before the start, nothing is made.
TEST(Generator, ACancelledRunGivesNoPuzzles) {
    // The progress callback sets the shared flag at its first call, so cancellation arrives after
    // one Extrem puzzle is finished.
    std::atomic<bool> cancel{false};
    GenerateOptions options;
    options.cancel = &cancel;
    int reports = 0;
    options.progress = [&](int, int) {
        ++reports;
        cancel = true;
    };
    // The whole run is dropped: the status is Cancelled and even the finished puzzle is not
    // returned. reports staying 1 shows that no further progress follows the cancel.
    const GenerateResult stopped = GeneratePuzzles(Difficulty::Extrem, 5, 4, options);
    EXPECT_EQ(stopped.status, GenerateStatus::Cancelled);
    EXPECT_TRUE(stopped.puzzles.empty());
    EXPECT_EQ(reports, 1);

    // cancel is still true here, so a single generation started with the flag already set returns
    // nothing.
    RandomSource random(1);
    EXPECT_FALSE(GeneratePuzzle(Difficulty::Leicht, random, &cancel));
}

// Each requirement on its own turns a puzzle that meets its target into one
// that does not.
TEST(Generator, MeetsTargetRejectsEachShortfall) {
    // A Mittel puzzle that meets its target is the baseline. Each fault below breaks exactly one
    // requirement.
    RandomSource random(8);
    const std::optional<Board> puzzle = GeneratePuzzle(Difficulty::Mittel, random);
    ASSERT_TRUE(puzzle);
    const PuzzleProperties good = InspectPuzzle(*puzzle);
    ASSERT_TRUE(MeetsTarget(good, Difficulty::Mittel));
    const DifficultyTarget& target = TargetFor(Difficulty::Mittel);
    // Fifteen faults in all. Numeric ones step one past a window edge, such as maxClues + 1 or
    // minPasses - 1. The rest flip a flag, give too deep or no singles depth, set Guessing as the
    // hardest technique, or mark the rating incomplete.
    const std::vector<std::function<void(PuzzleProperties&)>> faults = {
        [](PuzzleProperties& p) { p.ruleOk = false; },
        [](PuzzleProperties& p) { p.symmetric = false; },
        [](PuzzleProperties& p) { p.solutions = SolutionCount::Multiple; },
        [](PuzzleProperties& p) { p.solutions = SolutionCount::BudgetExhausted; },
        [&](PuzzleProperties& p) { p.clues = target.maxClues + 1; },
        [&](PuzzleProperties& p) { p.clues = target.minClues - 1; },
        [](PuzzleProperties& p) { p.solverSolved = false; },
        [&](PuzzleProperties& p) { p.solverPasses = target.maxPasses + 1; },
        [&](PuzzleProperties& p) { p.solverPasses = target.minPasses - 1; },
        [](PuzzleProperties& p) { p.singlesDepth = kMaxSinglesDepth + 1; },
        [](PuzzleProperties& p) { p.singlesDepth.reset(); },
        [&](PuzzleProperties& p) { p.rating.score = target.maxScore + 1; },
        [&](PuzzleProperties& p) { p.rating.score = target.minScore - 1; },
        [](PuzzleProperties& p) { p.rating.hardest = Technique::Guessing; },
        [](PuzzleProperties& p) { p.rating.complete = false; },
    };
    // Each fault acts on a fresh copy of good, so exactly one requirement fails per check.
    for (std::size_t i = 0; i < faults.size(); ++i) {
        PuzzleProperties p = good;
        faults[i](p);
        EXPECT_FALSE(MeetsTarget(p, Difficulty::Mittel)) << "fault " << i;
    }
    // The same puzzle is no puzzle of another difficulty.
    for (Difficulty other : {Difficulty::Leicht, Difficulty::Schwer, Difficulty::Extrem})
        EXPECT_FALSE(MeetsTarget(good, other)) << DifficultyName(other);

    // A clue taken without its mirror image breaks the symmetry.
    Board lopsided = *puzzle;
    // Takes the first clue whose mirror is a different cell and removes only that clue. A
    // self-mirrored cell is skipped, because removing it would keep the symmetry.
    const CellDigits clues = CluesOf(lopsided);
    for (int cell = 0; cell < kCellsDistinct; ++cell)
        if (clues[cell] != 0 && MirrorCell(cell) != cell) {
            CellDigits fewer = clues;
            fewer[cell] = 0;
            lopsided = BoardFromClues(fewer);
            break;
        }
    EXPECT_FALSE(InspectPuzzle(lopsided).symmetric);
}

} // namespace
} // namespace rg
