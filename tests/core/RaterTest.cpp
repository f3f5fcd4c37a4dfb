// The difficulty rater: each technique on a position built for it, and whole ratings of puzzles.
#include "Rater.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "CluesLine.h"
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
        // Digit 1 of grid 5's centre box only in its middle cell.
        {Technique::BoxSingle,
         [](LogicSolver& s) {
             for (int c = 4; c <= 6; ++c)
                 for (int r = 4; r <= 6; ++r)
                     if (c != 5 || r != 5) s.Remove(At(5, c, r), DigitBit(1));
         },
         {{At(5, 5, 5), Digits({1})}, {At(5, 5, 1), Without({1})}, {At(5, 1, 5), Without({1})}}},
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

// Positions on real puzzles with one solution: the rater steps from the
// givens, easiest technique first, to the first position where nothing
// easier than the case's technique helps; the case may then take out a few
// more candidates by hand (never the solution's digit). There the technique,
// and nothing easier, makes progress, and it removes exactly the candidates
// listed, none of them the solution's digit. Cells are named r<row>c<column>
// on a classic 9x9 and g<grid>c<column>r<row> (the upper copy) on the diamond.
struct PositionCase {
    Technique technique;
    const Shape* shape;
    std::string puzzle;
    std::vector<std::string> removals; // taken out by hand, as "g1c4r9-2"
    std::string eliminations;          // what the technique removes, in cell order
};

std::string CellName(const Shape& shape, int cell) {
    const CellRef p = shape.position[cell];
    if (shape.gridCount == 1) return "r" + std::to_string(p.row) + "c" + std::to_string(p.column);
    return "g" + std::to_string(p.grid) + "c" + std::to_string(p.column) + "r" +
           std::to_string(p.row);
}

std::vector<PositionCase> PositionCases() {
    const Shape* classic = &ClassicShape();
    return {
        {Technique::XWing,
         classic,
         ".1...38..5.4...12.92...7...2...4..36.......1...7.65........1.....572....6....93..",
         {},
         "r5c9-4 r7c2-4 r7c8-4 r7c9-4"},
        {Technique::Swordfish,
         classic,
         "5...8.2....1..9........5.79.8...3......1..4.82..4..5......7..6.1.9.......46...8..",
         {},
         "r2c5-6 r3c5-6 r4c5-6 r5c5-6"},
        {Technique::Jellyfish,
         classic,
         "..51........9.3....98..5.24.5....2....9..83.527.....8..........1...6...8..2.3.67.",
         {},
         "r4c8-4 r7c2-4 r7c8-4 r9c2-4"},
        {Technique::XYWing,
         classic,
         "9..12.....1..6...4...7...8.6.52....3.7.....4.......82.....1........47.9.2.46...3.",
         {},
         "r1c2-8 r8c3-8"},
        {Technique::XYZWing,
         classic,
         "..72..914........5.2.19......2...7865..6..2...3...........1..9....3......46..8..7",
         {},
         "r7c7-5 r8c7-5"},
        {Technique::WWing,
         classic,
         "....6.1.3..74.5.....6....4.29...6.1....5.....6...7..5.7.2........8..7..6...95.3..",
         {},
         "r7c6-3"},
        {Technique::SimpleColouring,
         classic,
         "8.1...726....2.89.......1...5.41.........6.3.....874.9286.........7.8...4.....5..",
         {},
         "r1c2-3 r1c4-9 r1c5-3 r3c3-3 r3c3-9 r7c7-3 r9c2-9 r9c4-3 r9c6-9"},
        {Technique::XChain,
         classic,
         "5......1..7...2.4...38.6..........57.9..8.3...1...5.2...........21.7....48.1..63.",
         {},
         "r4c4-6"},
        {Technique::XYChain,
         classic,
         "5......1..7...2.4...38.6..........57.9..8.3...1...5.2...........21.7....48.1..63.",
         {},
         "r6c7-4"},
        // Digit 2 kept in grid 1's row 9 and grid 5's row 1 only where they
        // run through the boxes those grids share with grids 2 and 3: grid
        // 2's column 8 and grid 3's column 3 hold both pairs, so 2 leaves the
        // rest of those two columns, in four grids.
        {Technique::CrossGridFish,
         &DiamondShape(),
         "85.........9.87........9..4...9..3...6......84.162..5...............1...3...9...."
         "....95......9..71.8....9......4..9.1...67........3...9..6..........5..1...6..3..."
         "..2...65..61.2....7.45.........7.3..............31.......6.9...3..629.5.........."
         "..7...6.991...8.7.....6..5....4.3....39...................1.......29.......5.4..."
         "....37..........2.....2..........1...........92.7.9....6..8.....5.6...713.4...5.."
         ".........2......9....453..27.8.32.....9.4.........68.9....5.43..85......4........"
         "2..6......7.....4.....25...8.9..4......8....4..8.92..5............53.....5.7....."
         ".8..417.63......4...7..9...1..8........41.3.........67",
         {"g1c4r9-2", "g1c6r9-2", "g1c8r9-2", "g2c7r7-2", "g5c6r1-2", "g3c1r7-2"},
         "g1c2r7-2 g1c9r7-2 g2c8r5-2 g2c8r6-2 g2c8r8-2 g3c3r6-2 g3c3r8-2 g3c3r9-2"},
    };
}

// The easiest technique that changes the position, or Guessing when none does.
Technique EasiestHelping(const LogicSolver& s) {
    for (int t = 1; t + 1 < kTechniqueCount; ++t) {
        LogicSolver copy = s;
        if (copy.Apply(static_cast<Technique>(t)) > 0) return static_cast<Technique>(t);
    }
    return Technique::Guessing;
}

void ExpectKeepsSolution(const LogicSolver& s, const CellDigits& solution) {
    for (int cell = 0; cell < s.GetShape().cellTotal; ++cell)
        ASSERT_NE(s.Candidates(cell) & DigitBit(solution[cell]), 0)
            << CellName(s.GetShape(), cell) << " lost " << int(solution[cell]);
}

TEST(RaterTechniques, EachMakesTheOnlyProgressOnItsPositionAndKeepsTheSolution) {
    for (const PositionCase& k : PositionCases()) {
        SCOPED_TRACE(TechniqueName(k.technique));
        const Shape& shape = *k.shape;
        std::string error;
        const std::optional<CellDigits> givens = ParseCluesLine(shape, k.puzzle, error);
        ASSERT_TRUE(givens) << error;
        const CountResult count = CountSolutions(shape, *givens, 2);
        ASSERT_EQ(count.count, 1);
        const CellDigits& solution = count.solution;

        // To the first position where the technique is the easiest that
        // helps, or (for a case that removes candidates by hand) where
        // nothing easier does.
        LogicSolver s(shape, *givens);
        for (Technique next = EasiestHelping(s);
             k.removals.empty() ? next != k.technique : next < k.technique;
             next = EasiestHelping(s)) {
            ASSERT_NE(next, Technique::Guessing) << "the position never comes";
            s.Apply(next);
        }
        for (const std::string& removal : k.removals) {
            int found = -1;
            for (int cell = 0; cell < shape.cellTotal; ++cell)
                if (removal.substr(0, removal.find('-')) == CellName(shape, cell)) found = cell;
            ASSERT_GE(found, 0) << removal;
            const int digit = removal.back() - '0';
            ASSERT_NE(solution[found], digit) << removal;
            ASSERT_TRUE(s.Remove(found, DigitBit(digit))) << removal;
        }
        ExpectKeepsSolution(s, solution);
        ASSERT_FALSE(s.Full());

        for (int easier = 1; easier < static_cast<int>(k.technique); ++easier) {
            LogicSolver copy = s;
            EXPECT_EQ(copy.Apply(static_cast<Technique>(easier)), 0)
                << TechniqueName(static_cast<Technique>(easier));
        }
        LogicSolver after = s;
        EXPECT_GT(after.Apply(k.technique), 0);
        EXPECT_FALSE(after.Contradiction());
        std::string removed;
        for (int cell = 0; cell < shape.cellTotal; ++cell) {
            ASSERT_EQ(after.Candidates(cell) & ~s.Candidates(cell), 0) << "added to a cell";
            const std::uint16_t gone = s.Candidates(cell) & ~after.Candidates(cell);
            for (int d = 1; d <= 9; ++d)
                if (gone & DigitBit(d)) {
                    EXPECT_NE(solution[cell], d) << CellName(shape, cell) << " lost its digit";
                    removed += (removed.empty() ? "" : " ") + CellName(shape, cell) + "-" +
                               std::to_string(d);
                }
        }
        EXPECT_EQ(removed, k.eliminations);
    }
}

// Every step of the rater on many puzzles leaves every cell its solution's
// digit: a classic 9x9 sweep (minimal puzzles, where the harder techniques
// turn up) and the shipped Extrem diamonds.
TEST(RaterTechniques, NoStepEverTakesTheSolutionsDigit) {
    std::array<int, kTechniqueCount> used{};
    const auto walk = [&used](const Shape& shape, const CellDigits& givens,
                              const CellDigits& solution) {
        LogicSolver s(shape, givens);
        for (Technique next = EasiestHelping(s); next != Technique::Guessing && !s.Full();
             next = EasiestHelping(s)) {
            s.Apply(next);
            ++used[static_cast<int>(next)];
            ExpectKeepsSolution(s, solution);
            if (::testing::Test::HasFatalFailure()) return;
        }
    };
    const Shape& classic = ClassicShape();
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        RandomSource random(seed);
        const std::optional<CellDigits> solution = RandomSolution(classic, random);
        ASSERT_TRUE(solution);
        std::vector<int> order(81);
        for (int cell = 0; cell < 81; ++cell) order[cell] = cell;
        for (int i = 80; i > 0; --i) std::swap(order[i], order[random.Random(i + 1)]);
        CellDigits givens = *solution;
        for (int cell : order) {
            CellDigits thinner = givens;
            thinner[cell] = 0;
            if (ClassifySolutions(classic, thinner) == SolutionCount::Unique) givens = thinner;
        }
        SCOPED_TRACE("classic seed " + std::to_string(seed));
        walk(classic, givens, *solution);
        if (HasFatalFailure()) return;
    }
    for (int slot = 0; slot < 4; ++slot) {
        Board board;
        GameState state;
        ASSERT_NE(LoadBoardSlot(board, state, std::string(RG_DATA_DIR) + "/extrem.rgt", slot),
                  LoadOutcome::Missing);
        const CellDigits givens = CluesOf(board);
        const CountResult count = CountSolutions(givens, 2);
        ASSERT_EQ(count.count, 1);
        SCOPED_TRACE("extrem.rgt slot " + std::to_string(slot));
        walk(Diamond(), givens, count.solution);
        if (HasFatalFailure()) return;
    }
    for (Technique t : {Technique::XWing, Technique::XYWing, Technique::SimpleColouring,
                        Technique::XChain, Technique::XYChain})
        EXPECT_GT(used[static_cast<int>(t)], 0) << TechniqueName(t);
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
