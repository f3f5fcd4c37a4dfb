// The four shipped puzzle files: form, one solution, symmetry, and the difficulty each promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "DiamondCells.h"
#include "ExactSolver.h"
#include "Generator.h"
#include "Shuffle.h"
#include "Solver.h"
#include "Status.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

fs::path PuzzleFile(int difficulty) {
    return fs::path(RG_DATA_DIR) / puzzleFileName[difficulty];
}

struct Shipped {
    Board board;
    PuzzleProperties properties;
};

// All sixteen puzzles, read and inspected once.
const std::vector<std::vector<Shipped>>& AllShipped() {
    static const std::vector<std::vector<Shipped>> all = [] {
        std::vector<std::vector<Shipped>> files(kDifficulties);
        for (int d = 0; d < kDifficulties; ++d)
            for (int slot = 0; slot < 4; ++slot) {
                Shipped s;
                GameState state;
                if (LoadBoardSlot(s.board, state, PuzzleFile(d), slot) !=
                    LoadOutcome::LoadedWithCandidates)
                    ADD_FAILURE() << PuzzleFile(d) << " slot " << slot << " not read";
                s.properties = InspectPuzzle(s.board);
                files[d].push_back(s);
            }
        return files;
    }();
    return all;
}

TEST(ShippedPuzzles, FilesHoldFourPuzzlesAsCluesWithoutCandidates) {
    for (int d = 0; d < kDifficulties; ++d) {
        SCOPED_TRACE(puzzleFileName[d]);
        ASSERT_EQ(fs::file_size(PuzzleFile(d)), static_cast<std::uintmax_t>(kBoardFileSize));
        std::ifstream in(PuzzleFile(d), std::ios::binary);
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        for (int i = kCandidateOffset; i < kBoardFileSize; ++i) ASSERT_EQ(bytes[i], 0) << i;
        for (int slot = 0; slot < 4; ++slot) {
            // Value block equals clue block byte for byte: every clue is also
            // the cell's value, and no other cell holds a value.
            EXPECT_TRUE(std::equal(bytes.begin() + 2000 * slot, bytes.begin() + 2000 * slot + 1000,
                                   bytes.begin() + 2000 * slot + 1000))
                << slot;
            const Board& board = AllShipped()[d][slot].board;
            EXPECT_TRUE(fixtures::SharedCopiesEqual(board)) << slot;
            EXPECT_GT(ClueCount(board), 0) << slot;
        }
        for (int i = 0; i < kFillerSize; ++i) {
            EXPECT_GE(bytes[kFillerOffset + i], 1);
            EXPECT_LE(bytes[kFillerOffset + i], 9);
        }
    }
}

TEST(ShippedPuzzles, EachHasOneSolutionASymmetricPatternAndMeetsItsDifficulty) {
    for (int d = 0; d < kDifficulties; ++d)
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(std::string(puzzleFileName[d]) + " slot " + std::to_string(slot));
            const PuzzleProperties& p = AllShipped()[d][slot].properties;
            EXPECT_TRUE(p.ruleOk);
            EXPECT_TRUE(p.symmetric);
            EXPECT_EQ(p.solutions, SolutionCount::Unique);
            EXPECT_TRUE(MeetsTarget(p, static_cast<Difficulty>(d)));
            EXPECT_TRUE(p.rating.complete);
            EXPECT_NE(p.rating.hardest, Technique::Guessing);
        }
}

// The game's own solve run, with its status decision, on each puzzle as
// shipped and after shuffles as a new game makes them: Leicht to Schwer end
// "Brett gelöst!!! ", Extrem ends unsolved with the alert.
TEST(ShippedPuzzles, TheGamesSolverFillsLeichtToSchwerAndStopsOnExtrem) {
    for (int d = 0; d < kDifficulties; ++d)
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(std::string(puzzleFileName[d]) + " slot " + std::to_string(slot));
            const bool solvable = d != static_cast<int>(Difficulty::Extrem);
            for (int shuffle = 0; shuffle <= 4; ++shuffle) {
                Board board = AllShipped()[d][slot].board;
                if (shuffle > 0) {
                    RandomSource random(100 * d + 10 * slot + shuffle);
                    ShuffleBoard(board, shuffle % 2 == 1, random);
                }
                GameState state;
                const SolverResult result = RunSolver(board, state);
                EXPECT_EQ(result.solved, solvable) << "shuffle " << shuffle;
                EXPECT_EQ(state.boardSolved, solvable) << "shuffle " << shuffle;
                EXPECT_LE(result.passes, 15);
                if (shuffle == 0) {
                    EXPECT_EQ(result.passes, AllShipped()[d][slot].properties.solverPasses);
                }
            }
        }
}

TEST(ShippedPuzzles, DifficultyRisesFromFileToFile) {
    const auto minMax = [](int d, auto get) {
        int lo = get(AllShipped()[d][0].properties), hi = lo;
        for (const Shipped& s : AllShipped()[d]) {
            lo = std::min(lo, get(s.properties));
            hi = std::max(hi, get(s.properties));
        }
        return std::pair{lo, hi};
    };
    const auto score = [](const PuzzleProperties& p) { return p.rating.score; };
    const auto hardest = [](const PuzzleProperties& p) {
        return static_cast<int>(p.rating.hardest);
    };
    const auto clues = [](const PuzzleProperties& p) { return p.clues; };
    const auto passes = [](const PuzzleProperties& p) { return p.solverPasses; };
    for (int d = 0; d + 1 < kDifficulties; ++d) {
        SCOPED_TRACE(puzzleFileName[d]);
        EXPECT_LT(minMax(d, score).second, minMax(d + 1, score).first);
        EXPECT_LE(minMax(d, hardest).second, minMax(d + 1, hardest).first);
    }
    // Leicht to Schwer: clearly fewer clues (at least 30 between the files),
    // more passes of the game's solver, and many of them for Schwer.
    for (int d = 0; d + 1 <= static_cast<int>(Difficulty::Schwer); ++d) {
        SCOPED_TRACE(puzzleFileName[d]);
        EXPECT_LE(minMax(d + 1, clues).second + 30, minMax(d, clues).first);
        EXPECT_LT(minMax(d, passes).second, minMax(d + 1, passes).first);
    }
    EXPECT_GE(minMax(static_cast<int>(Difficulty::Schwer), passes).first, 8);
    EXPECT_GT(minMax(static_cast<int>(Difficulty::Extrem), hardest).first,
              static_cast<int>(Technique::NakedSingle));
}

// The ladder the labels promise, checked with the rater and the exact
// solver: Leicht by hidden singles in boxes alone (290 clues or more),
// Mittel by hidden singles with more passes of the game's solver, Schwer by
// singles with the game's own solve command ending "Brett gelöst!!! " and the
// fewest clues of the four, Extrem only with a fish, wing, colouring or
// chain and never a guess; every puzzle unique and symmetric, and the ratings
// (hardest technique, then score) rising strictly from level to level.
TEST(ShippedPuzzles, MeetTheLadder) {
    const auto all = [](int d) -> const std::vector<Shipped>& { return AllShipped()[d]; };
    const auto maxOf = [&all](int d, auto get) {
        int most = get(all(d)[0].properties);
        for (const Shipped& s : all(d)) most = std::max(most, get(s.properties));
        return most;
    };
    const auto passes = [](const PuzzleProperties& p) { return p.solverPasses; };
    const auto clues = [](const PuzzleProperties& p) { return p.clues; };
    for (int d = 0; d < kDifficulties; ++d)
        for (int slot = 0; slot < 4; ++slot) {
            SCOPED_TRACE(std::string(puzzleFileName[d]) + " slot " + std::to_string(slot));
            const Shipped& s = all(d)[slot];
            const PuzzleProperties& p = s.properties;
            const CountResult count = CountSolutions(CluesOf(s.board), 2);
            EXPECT_EQ(count.count, 1);
            EXPECT_FALSE(count.budgetExhausted);
            EXPECT_TRUE(p.symmetric);
            EXPECT_TRUE(p.rating.complete);
            const Technique hardest = p.rating.hardest;
            switch (static_cast<Difficulty>(d)) {
            case Difficulty::Leicht:
                EXPECT_EQ(hardest, Technique::BoxSingle);
                EXPECT_GE(p.clues, 290);
                break;
            case Difficulty::Mittel:
                EXPECT_EQ(hardest, Technique::HiddenSingle);
                EXPECT_GT(p.solverPasses, maxOf(0, passes));
                break;
            case Difficulty::Schwer: {
                EXPECT_GE(hardest, Technique::HiddenSingle);
                EXPECT_LE(hardest, Technique::NakedSingle);
                Board board = s.board;
                GameState state;
                SolveBoard(board, state);
                EXPECT_EQ(state.statusText, statusSolvedText);
                EXPECT_LT(p.clues, TargetFor(Difficulty::Mittel).minClues);
                break;
            }
            case Difficulty::Extrem:
                EXPECT_GE(hardest, Technique::XWing);
                EXPECT_LT(hardest, Technique::Guessing);
                EXPECT_EQ(p.rating.uses[static_cast<int>(Technique::Guessing)], 0);
                break;
            }
        }
    EXPECT_LT(maxOf(static_cast<int>(Difficulty::Schwer), clues),
              std::min({all(0)[0].properties.clues, all(1)[0].properties.clues}));
    for (int d = 0; d + 1 < kDifficulties; ++d)
        for (const Shipped& easier : all(d))
            for (const Shipped& harder : all(d + 1)) {
                const Rating& a = easier.properties.rating;
                const Rating& b = harder.properties.rating;
                EXPECT_TRUE(a.hardest < b.hardest || (a.hardest == b.hardest && a.score < b.score))
                    << puzzleFileName[d] << " " << TechniqueName(a.hardest) << " " << a.score
                    << " vs " << TechniqueName(b.hardest) << " " << b.score;
            }
}

TEST(ShippedPuzzles, FourDifferentPuzzlesPerFile) {
    for (int d = 0; d < kDifficulties; ++d)
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < i; ++j)
                EXPECT_NE(CluesOf(AllShipped()[d][i].board), CluesOf(AllShipped()[d][j].board))
                    << puzzleFileName[d] << " slots " << j << " and " << i;
}

} // namespace
} // namespace rg
