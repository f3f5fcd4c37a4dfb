// The difficulty rater: each technique on a position built for it, and whole ratings of puzzles.
#include "Rater.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "BoardFixtures.h"
#include "ExactSolver.h"
#include "SinglesDepth.h"

namespace rg {
namespace {

int At(int grid, int column, int row) {
    return CellIndex(grid, column, row);
}

std::uint16_t Digits(std::initializer_list<int> digits) {
    std::uint16_t mask = 0;
    for (int d : digits) mask |= DigitBit(d);
    return mask;
}

std::uint16_t Without(std::initializer_list<int> digits) {
    return static_cast<std::uint16_t>(kAllDigits & ~Digits(digits));
}

// Leaves the cell only the given digits.
void Keep(LogicSolver& s, int cell, std::uint16_t digits) {
    s.Remove(cell, static_cast<std::uint16_t>(kAllDigits & ~digits));
}

// Leaves a digit in a row of grid 5 only in the given columns.
void RowOnlyIn(LogicSolver& s, int row, int digit, std::initializer_list<int> columns) {
    for (int c = 1; c <= 9; ++c)
        if (std::find(columns.begin(), columns.end(), c) == columns.end())
            s.Remove(At(5, c, row), DigitBit(digit));
}

struct Change {
    int cell;
    std::uint16_t candidates; // what the cell must hold afterwards
};

// A position on an otherwise open board where the technique, and no easier
// one, finds something; the cells listed must end up exactly as given.
struct Case {
    Technique technique;
    std::function<void(LogicSolver&)> setUp;
    std::vector<Change> after;
};

const std::uint16_t kAll = kAllDigits;

std::vector<Case> Cases() {
    return {
        {Technique::HiddenSingle,
         [](LogicSolver& s) { RowOnlyIn(s, 5, 1, {3}); },
         {{At(5, 3, 5), Digits({1})}, {At(5, 3, 1), Without({1})}}},
        {Technique::NakedSingle,
         [](LogicSolver& s) { Keep(s, At(5, 5, 5), Digits({7})); },
         {{At(5, 5, 5), Digits({7})}, {At(5, 5, 9), Without({7})}}},
        // Digit 2 of the centre box only in its middle row: not elsewhere in row 5.
        {Technique::Pointing,
         [](LogicSolver& s) {
             for (int c = 4; c <= 6; ++c)
                 for (int r : {4, 6}) s.Remove(At(5, c, r), DigitBit(2));
         },
         {{At(5, 1, 5), Without({2})},
          {At(5, 9, 5), Without({2})},
          {At(5, 5, 5), kAll},
          {At(5, 5, 1), kAll}}},
        // Digit 3 of grid 1's row 7 only where it runs through the box shared
        // with grid 2: not elsewhere in that box, nor in grid 2's row 1.
        {Technique::Claiming,
         [](LogicSolver& s) {
             for (int c = 4; c <= 9; ++c) s.Remove(At(1, c, 7), DigitBit(3));
         },
         {{At(1, 2, 8), Without({3})},
          {At(2, 1, 1), Without({3})},
          {At(2, 6, 1), Without({3})},
          {At(2, 8, 1), kAll},
          {At(2, 1, 2), kAll}}},
        {Technique::NakedPair,
         [](LogicSolver& s) {
             Keep(s, At(5, 1, 5), Digits({4, 5}));
             Keep(s, At(5, 2, 5), Digits({4, 5}));
         },
         {{At(5, 9, 5), Without({4, 5})},
          {At(5, 1, 4), Without({4, 5})},
          {At(5, 1, 5), Digits({4, 5})},
          {At(5, 1, 1), kAll}}},
        {Technique::HiddenPair,
         [](LogicSolver& s) {
             RowOnlyIn(s, 5, 6, {4, 8});
             RowOnlyIn(s, 5, 7, {4, 8});
         },
         {{At(5, 4, 5), Digits({6, 7})},
          {At(5, 8, 5), Digits({6, 7})},
          {At(5, 5, 5), Without({6, 7})}}},
        {Technique::NakedTriple,
         [](LogicSolver& s) {
             Keep(s, At(5, 1, 5), Digits({1, 2}));
             Keep(s, At(5, 5, 5), Digits({2, 3}));
             Keep(s, At(5, 9, 5), Digits({1, 3}));
         },
         {{At(5, 3, 5), Without({1, 2, 3})}, {At(5, 5, 5), Digits({2, 3})}, {At(5, 5, 4), kAll}}},
        {Technique::HiddenTriple,
         [](LogicSolver& s) {
             for (int d : {1, 2, 3}) RowOnlyIn(s, 5, d, {1, 5, 9});
         },
         {{At(5, 1, 5), Digits({1, 2, 3})}, {At(5, 9, 5), Digits({1, 2, 3})}, {At(5, 1, 4), kAll}}},
        // Rows 2 and 8 of grid 5 run through its shared corner boxes.
        {Technique::XWing,
         [](LogicSolver& s) {
             RowOnlyIn(s, 2, 8, {2, 8});
             RowOnlyIn(s, 8, 8, {2, 8});
         },
         {{At(5, 2, 5), Without({8})},
          {At(5, 8, 9), Without({8})},
          {At(5, 2, 2), kAll},
          {At(5, 5, 5), kAll}}},
        {Technique::Swordfish,
         [](LogicSolver& s) {
             RowOnlyIn(s, 1, 9, {1, 5});
             RowOnlyIn(s, 5, 9, {5, 9});
             RowOnlyIn(s, 9, 9, {1, 9});
         },
         {{At(5, 1, 3), Without({9})},
          {At(5, 5, 7), Without({9})},
          {At(5, 9, 2), Without({9})},
          {At(5, 4, 3), kAll}}},
        {Technique::Jellyfish,
         [](LogicSolver& s) {
             RowOnlyIn(s, 1, 5, {1, 4});
             RowOnlyIn(s, 3, 5, {4, 7});
             RowOnlyIn(s, 7, 5, {7, 5});
             RowOnlyIn(s, 9, 5, {5, 1});
         },
         {{At(5, 1, 5), Without({5})},
          {At(5, 7, 2), Without({5})},
          {At(5, 4, 8), Without({5})},
          {At(5, 2, 5), kAll}}},
    };
}

TEST(RaterTechniques, EachFindsItsPatternWhereNoEasierOneHelps) {
    for (const Case& k : Cases()) {
        SCOPED_TRACE(TechniqueName(k.technique));
        LogicSolver s(CellDigits{});
        k.setUp(s);
        std::vector<std::uint16_t> before(kCellsDistinct);
        for (int cell = 0; cell < kCellsDistinct; ++cell) before[cell] = s.Candidates(cell);
        for (int easier = static_cast<int>(Technique::HiddenSingle);
             easier < static_cast<int>(k.technique); ++easier)
            EXPECT_EQ(s.Apply(static_cast<Technique>(easier)), 0)
                << TechniqueName(static_cast<Technique>(easier));
        for (int cell = 0; cell < kCellsDistinct; ++cell)
            ASSERT_EQ(s.Candidates(cell), before[cell]) << "an easier technique changed " << cell;
        EXPECT_GT(s.Apply(k.technique), 0);
        EXPECT_FALSE(s.Contradiction());
        for (const Change& change : k.after)
            EXPECT_EQ(s.Candidates(change.cell), change.candidates)
                << "cell " << change.cell << " " << CellPosition(change.cell).grid << " "
                << CellPosition(change.cell).column << " " << CellPosition(change.cell).row;
        // A second look finds nothing new of the same kind.
        if (k.technique != Technique::HiddenSingle && k.technique != Technique::NakedSingle) {
            EXPECT_EQ(s.Apply(k.technique), 0);
        }
    }
}

TEST(RaterTechniques, FindNothingOnAnOpenBoard) {
    LogicSolver s(CellDigits{});
    for (int t = static_cast<int>(Technique::HiddenSingle);
         t < static_cast<int>(Technique::Guessing); ++t)
        EXPECT_EQ(s.Apply(static_cast<Technique>(t)), 0)
            << TechniqueName(static_cast<Technique>(t));
}

TEST(RatePuzzle, NeedsNothingOnAFullBoardAndGuessesOnAnEmptyOne) {
    const CellDigits solved = ValuesOf(fixtures::RelabelledSolvedBoard(2));
    const Rating full = RatePuzzle(solved);
    EXPECT_EQ(full.hardest, Technique::None);
    EXPECT_EQ(full.score, 0);
    EXPECT_TRUE(full.complete);

    const Rating empty = RatePuzzle(CellDigits{});
    EXPECT_EQ(empty.hardest, Technique::Guessing);
    EXPECT_FALSE(empty.complete); // many solutions: nothing to guess towards
    EXPECT_EQ(empty.score, TechniqueWeight(Technique::Guessing));

    CellDigits clash{};
    clash[At(4, 1, 1)] = clash[At(4, 1, 9)] = 6;
    const Rating broken = RatePuzzle(clash);
    EXPECT_TRUE(broken.contradiction);
    EXPECT_FALSE(broken.complete);
}

// Puzzles with one solution of every kind: a random solution thinned in
// random order as long as singles still fill it, then by up to 40 more cells
// as long as the solution stays unique. The rating fills each board without
// ever contradicting the solution (so no technique took a digit of the
// solution away; the guesses place the solution's digits and would clash
// otherwise), singles suffice exactly when the rounds of singles fill the
// board, and the score is the sum of its parts.
TEST(RatePuzzle, SolvesUniquePuzzlesSoundlyAndAgreesWithTheSinglesRounds) {
    int guessed = 0, logical = 0, singlesOnly = 0;
    std::array<int, kTechniqueCount> uses{};
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        RandomSource random(seed);
        const std::optional<CellDigits> solution = RandomSolution(random);
        ASSERT_TRUE(solution);
        std::vector<int> order(kCellsDistinct);
        for (int cell = 0; cell < kCellsDistinct; ++cell) order[cell] = cell;
        for (int i = kCellsDistinct - 1; i > 0; --i)
            std::swap(order[i], order[random.Random(i + 1)]);
        CellDigits givens = *solution;
        for (int cell : order) {
            CellDigits thinner = givens;
            thinner[cell] = 0;
            if (SinglesDepth(thinner)) givens = thinner;
        }
        int tries = 0;
        for (int cell : order) {
            if (givens[cell] == 0 || ++tries > 40) continue;
            CellDigits thinner = givens;
            thinner[cell] = 0;
            if (ClassifySolutions(thinner) == SolutionCount::Unique) givens = thinner;
        }
        const Rating rating = RatePuzzle(givens);
        EXPECT_TRUE(rating.complete) << seed;
        EXPECT_FALSE(rating.contradiction) << seed;
        EXPECT_EQ(rating.placed, kCellsDistinct - FilledCount(givens)) << seed;
        const bool bySingles = rating.hardest <= Technique::NakedSingle;
        EXPECT_EQ(SinglesDepth(givens).has_value(), bySingles) << seed;
        EXPECT_EQ(SolvableWithoutGuessing(givens), rating.hardest != Technique::Guessing) << seed;
        int score = rating.placed;
        for (int t = 0; t < kTechniqueCount; ++t) {
            score += rating.uses[t] * TechniqueWeight(static_cast<Technique>(t));
            uses[t] += rating.uses[t];
        }
        EXPECT_EQ(rating.score, score) << seed;
        guessed += rating.hardest == Technique::Guessing;
        logical += !bySingles && rating.hardest != Technique::Guessing;
        singlesOnly += bySingles;

        // One more cell gone at a time until a second solution appears: the
        // rating then stops at the guess, unfinished.
        for (int cell : order) {
            if (givens[cell] == 0) continue;
            givens[cell] = 0;
            if (ClassifySolutions(givens) == SolutionCount::Multiple) break;
        }
        const Rating open = RatePuzzle(givens);
        EXPECT_EQ(open.hardest, Technique::Guessing) << seed;
        EXPECT_FALSE(open.complete) << seed;
    }
    EXPECT_GT(guessed, 0);
    EXPECT_GT(logical, 0);
    EXPECT_GT(singlesOnly, 0);
    for (Technique t : {Technique::Pointing, Technique::Claiming, Technique::NakedPair,
                        Technique::HiddenPair, Technique::NakedTriple, Technique::HiddenTriple})
        EXPECT_GT(uses[static_cast<int>(t)], 0) << TechniqueName(t);
}

TEST(RatePuzzle, NamesAndWeightsRiseWithTheTechniques) {
    EXPECT_STREQ(TechniqueName(Technique::HiddenSingle), "hidden-single");
    EXPECT_STREQ(TechniqueName(Technique::XWing), "x-wing");
    EXPECT_STREQ(TechniqueName(Technique::Guessing), "guessing");
    for (int t = 1; t < kTechniqueCount; ++t)
        EXPECT_LT(TechniqueWeight(static_cast<Technique>(t - 1)),
                  TechniqueWeight(static_cast<Technique>(t)));
}

} // namespace
} // namespace rg
