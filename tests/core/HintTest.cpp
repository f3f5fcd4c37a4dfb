// The player's hint and check: singles and eliminations on positions built for them, the verdicts,
// whole puzzles played by hints alone, the wrong values of a board, and that every text fits.
#include "Hint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "CluesLine.h"
#include "Layout.h"
#include "SolverBoards.h"

namespace rg {
namespace {

// --- A literal reading of a position, independent of the logic solver ---

// The digit fits the empty cell: no cell that shares a unit with it holds it.
bool Fits(const Shape& shape, const CellDigits& position, int cell, int digit) {
    if (position[cell] != 0) return false;
    for (std::int16_t peer : shape.PeersOf(cell))
        if (position[peer] == digit) return false;
    return true;
}

// The cells of the unit where the digit fits; none when the unit holds it.
std::vector<int> Places(const Shape& shape, const CellDigits& position, const Unit& unit,
                        int digit) {
    std::vector<int> places;
    for (std::int16_t cell : unit.cells)
        if (Fits(shape, position, cell, digit)) places.push_back(cell);
    return places;
}

// Some digit of some unit of the kinds asked for has exactly one place.
bool AnyUnitSingle(const Shape& shape, const CellDigits& position, bool boxes, bool lines) {
    for (const Unit& unit : shape.Units()) {
        if ((unit.kind == UnitKind::Box ? boxes : lines) == false) continue;
        for (int d = 1; d <= 9; ++d)
            if (Places(shape, position, unit, d).size() == 1) return true;
    }
    return false;
}

std::vector<int> DigitsFitting(const Shape& shape, const CellDigits& position, int cell) {
    std::vector<int> digits;
    for (int d = 1; d <= 9; ++d)
        if (Fits(shape, position, cell, d)) digits.push_back(d);
    return digits;
}

bool AnyNakedSingle(const Shape& shape, const CellDigits& position) {
    for (int cell = 0; cell < shape.cellTotal; ++cell)
        if (position[cell] == 0 && DigitsFitting(shape, position, cell).size() == 1) return true;
    return false;
}

const Unit* FindUnit(const Shape& shape, const HintUnit& u) {
    for (const Unit& unit : shape.Units())
        if (unit.kind == u.kind && unit.grid == u.grid && unit.index == u.index) return &unit;
    return nullptr;
}

// A placement checked against the position it was given for: the cell is
// empty, the digit is the solution's, and the step is what the technique
// says: a single the literal reading finds, no earlier kind of single
// present; after an elimination, no single of any kind present.
void ExpectSound(const Shape& shape, const CellDigits& position, const CellDigits& solution,
                 const Hint& hint) {
    ASSERT_EQ(hint.kind, HintKind::Placement) << hint.text;
    const int cell = shape.index[hint.cell.grid][hint.cell.column][hint.cell.row];
    ASSERT_GE(cell, 0);
    EXPECT_EQ(shape.position[cell], hint.cell) << "not addressed by its upper copy";
    EXPECT_EQ(position[cell], 0);
    EXPECT_EQ(hint.digit, solution[cell]) << hint.text;
    if (hint.technique > Technique::NakedSingle) {
        EXPECT_FALSE(AnyUnitSingle(shape, position, true, true)) << hint.text;
        EXPECT_FALSE(AnyNakedSingle(shape, position)) << hint.text;
        return;
    }
    ASSERT_EQ(hint.technique, hint.single);
    if (hint.single == Technique::NakedSingle) {
        EXPECT_FALSE(AnyUnitSingle(shape, position, true, true)) << hint.text;
        EXPECT_EQ(DigitsFitting(shape, position, cell), std::vector<int>{hint.digit});
        return;
    }
    const Unit* unit = FindUnit(shape, hint.unit);
    ASSERT_NE(unit, nullptr) << hint.text;
    EXPECT_EQ(unit->kind == UnitKind::Box, hint.single == Technique::BoxSingle) << hint.text;
    EXPECT_EQ(Places(shape, position, *unit, hint.digit), std::vector<int>{cell}) << hint.text;
    if (hint.single == Technique::HiddenSingle) {
        EXPECT_FALSE(AnyUnitSingle(shape, position, true, false)) << hint.text;
    }
}

CellDigits Parse(const Shape& shape, const std::string& line) {
    std::string error;
    const std::optional<CellDigits> digits = ParseCluesLine(shape, line, error);
    EXPECT_TRUE(digits) << error;
    return digits.value_or(CellDigits{});
}

Board Shipped(const std::string& file, int slot) {
    Board board;
    EXPECT_NE(LoadBoardSlot(board, std::string(RG_DATA_DIR) + "/" + file, slot),
              LoadOutcome::Missing);
    return board;
}

// The pattern board's digits as clues, the listed cells (any copy) empty.
Board PatternWithHoles(std::initializer_list<CellRef> holes) {
    Board board = BoardFromClues(ValuesOf(fixtures::PatternSolvedBoard()));
    for (const CellRef& hole : holes) {
        for (const CellRef& p : {hole, OtherCopy(hole.grid, hole.column, hole.row)})
            if (p.grid != 0) board.clueValue[p.grid][p.column][p.row] = 0;
        fixtures::SetBoth(board, hole.grid, hole.column, hole.row, 0);
    }
    return board;
}

int Cell(const Hint& hint) {
    return CellIndex(hint.cell.grid, hint.cell.column, hint.cell.row);
}

// Characters (not bytes) of each line of a text.
std::vector<int> LineLengths(const std::string& text) {
    std::vector<int> lengths{0};
    for (unsigned char c : text)
        if (c == '\n')
            lengths.push_back(0);
        else if ((c & 0xC0) != 0x80)
            ++lengths.back();
    return lengths;
}

// A text fits the help panel: one line of up to 26 characters where the
// one-line text stands, or two lines of up to 27 each.
void ExpectFitsPanel(const std::string& text) {
    const std::vector<int> lengths = LineLengths(text);
    ASSERT_LE(lengths.size(), 2u) << text;
    for (int length : lengths)
        EXPECT_LE(length, lengths.size() == 1 ? helpOneLineLimit : helpLineLimit) << text;
}

// --- Singles ---

struct SingleCase {
    const char* name;
    const Shape* shape;
    CellDigits givens;
    bool showDigits;
    Technique single;
    CellRef cell;
    int digit;
    HintUnit unit;
    std::string text;
};

std::vector<SingleCase> SingleCases() {
    const Shape* classic = &ClassicShape();
    const Shape* diamond = &DiamondShape();
    const CellDigits oneHole = CluesOf(PatternWithHoles({{5, 8, 4}}));
    // Grid 2's bottom-right box is grid 5's top-left one: its cell (7, 7)
    // is grid 5's (1, 1).
    const CellDigits sharedHole = CluesOf(PatternWithHoles({{5, 1, 1}}));
    const CellDigits rowSingle =
        Parse(*classic, ".89.7132..2159.....4.8.2.19934685.7.1.62...5..5....4."
                        "641.7......973...68.65.2..47");
    const CellDigits columnSingle = Parse(*classic, ".6237.1..78.516.321.....67.945.6.82..7.82..1."
                                                    "21894..67.9..5..4...7.3.2.642.68.75.");
    const CellDigits nakedSingle = Parse(*classic, ".341.29.75...7......74....6.1...7.25.7.5.4618."
                                                   "56...7....8..9.42925.438.1.4.28....");
    return {
        {"box single",
         diamond,
         oneHole,
         true,
         Technique::BoxSingle,
         {5, 8, 4},
         7,
         {UnitKind::Box, 5, 8, 0},
         "Tipp: Einzige Stelle für 7\nim Block in Gitter 5"},
        {"box single, letters",
         diamond,
         oneHole,
         false,
         Technique::BoxSingle,
         {5, 8, 4},
         7,
         {UnitKind::Box, 5, 8, 0},
         "Tipp: Einzige Stelle für G\nim Block in Gitter 5"},
        {"box single in a shared box",
         diamond,
         sharedHole,
         true,
         Technique::BoxSingle,
         {2, 7, 7},
         8,
         {UnitKind::Box, 2, 9, 5},
         "Tipp: Einzige Stelle für 8\nim Block in Gitter 2 und 5"},
        {"hidden single in a row",
         classic,
         rowSingle,
         true,
         Technique::HiddenSingle,
         {1, 1, 1},
         6,
         {UnitKind::Row, 1, 1, 0},
         "Tipp: Einzige Stelle für 6\nin Gitter 1, Zeile 1"},
        {"hidden single in a column",
         classic,
         columnSingle,
         true,
         Technique::HiddenSingle,
         {1, 2, 3},
         3,
         {UnitKind::Column, 1, 2, 0},
         "Tipp: Einzige Stelle für 3\nin Gitter 1, Spalte 2"},
        {"naked single",
         classic,
         nakedSingle,
         true,
         Technique::NakedSingle,
         {1, 2, 7},
         6,
         {},
         "Tipp: Nur die 6 passt in\nGitter 1, Zeile 7, Spalte 2"},
        {"naked single, letters",
         classic,
         nakedSingle,
         false,
         Technique::NakedSingle,
         {1, 2, 7},
         6,
         {},
         "Tipp: Nur das F passt in\nGitter 1, Zeile 7, Spalte 2"},
    };
}

TEST(NextHint, ReportsTheSingleThatIsTheNextStep) {
    for (const SingleCase& k : SingleCases()) {
        SCOPED_TRACE(k.name);
        const Shape& shape = *k.shape;
        const CountResult count = CountSolutions(shape, k.givens, 2);
        ASSERT_EQ(count.count, 1);
        const Hint hint = NextHint(shape, k.givens, CellDigits{}, k.showDigits);
        ExpectSound(shape, k.givens, count.solution, hint);
        EXPECT_EQ(hint.single, k.single);
        EXPECT_EQ(hint.technique, k.single);
        EXPECT_EQ(hint.cell, k.cell);
        EXPECT_EQ(hint.digit, k.digit);
        EXPECT_EQ(hint.solutions, SolutionCount::Unique);
        if (k.single != Technique::NakedSingle) {
            EXPECT_EQ(hint.unit.kind, k.unit.kind);
            EXPECT_EQ(hint.unit.grid, k.unit.grid);
            EXPECT_EQ(hint.unit.index, k.unit.index);
            EXPECT_EQ(hint.unit.otherGrid, k.unit.otherGrid);
        }
        EXPECT_EQ(hint.text, k.text);
        EXPECT_EQ(HintText(hint, k.showDigits), k.text);
    }
}

// The same positions given as player values over the clues of the board
// (a board whose clues were partly filled in by the player) give the same
// hint: values and clues form one position.
TEST(NextHint, BuildsOnThePlayersValuesAsOnClues) {
    const Board puzzle = Shipped("schwer.rgt", 1);
    const CountResult count = CountSolutions(CluesOf(puzzle), 2);
    ASSERT_EQ(count.count, 1);
    Board played = puzzle;
    CellDigits asClues = CluesOf(puzzle);
    int entered = 0;
    for (int cell = 0; cell < kCellsDistinct && entered < 120; ++cell)
        if (asClues[cell] == 0 && cell % 3 == 0) {
            asClues[cell] = count.solution[cell];
            const CellRef p = CellPosition(cell);
            fixtures::SetBoth(played, p.grid, p.column, p.row, count.solution[cell]);
            ++entered;
        }
    const Hint fromValues = NextHint(played, true);
    const Hint fromClues = NextHint(BoardFromClues(asClues), true);
    ExpectSound(Diamond(), asClues, count.solution, fromValues);
    EXPECT_EQ(fromValues.cell, fromClues.cell);
    EXPECT_EQ(fromValues.digit, fromClues.digit);
    EXPECT_EQ(fromValues.text, fromClues.text);
    // Candidate marks play no part.
    for (int g = 1; g <= kGrids; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) played.candidateFlag[g][c][r][fromValues.digit] = false;
    EXPECT_EQ(NextHint(played, true).text, fromValues.text);
}

// --- Eliminations before the single ---

// Puzzles played by hints alone from the start: each hint whose step needs
// an elimination, as "step technique gGcCrR=digit" (step counted from 0).
struct EliminationCase {
    const char* name;
    const Shape* shape;
    std::string puzzle;
    std::vector<std::string> eliminations;
    std::string firstText;
    HintKind end; // the hint after the last placement
};

// Follows the hints from the givens while they place digits, checking each;
// returns the last hint (not a placement) and fills the values played.
Hint PlayByHints(const Shape& shape, const CellDigits& givens, CellDigits& values,
                 std::vector<std::string>* eliminations = nullptr,
                 std::string* firstEliminationText = nullptr) {
    const CountResult count = CountSolutions(shape, givens, 2);
    EXPECT_EQ(count.count, 1);
    const auto failures = [] {
        return ::testing::UnitTest::GetInstance()
            ->current_test_info()
            ->result()
            ->total_part_count();
    };
    const int failuresBefore = failures();
    for (int step = 0;; ++step) {
        const Hint hint = NextHint(shape, givens, values, true);
        if (hint.kind != HintKind::Placement) return hint;
        CellDigits position = values;
        for (int cell = 0; cell < shape.cellTotal; ++cell)
            if (givens[cell] != 0) position[cell] = givens[cell];
        ExpectSound(shape, position, count.solution, hint);
        ExpectFitsPanel(hint.text);
        if (failures() != failuresBefore) return hint;
        if (hint.technique > Technique::NakedSingle && eliminations) {
            if (eliminations->empty() && firstEliminationText) *firstEliminationText = hint.text;
            eliminations->push_back(
                std::to_string(step) + " " + TechniqueName(hint.technique) + " g" +
                std::to_string(hint.cell.grid) + "c" + std::to_string(hint.cell.column) + "r" +
                std::to_string(hint.cell.row) + "=" + std::to_string(hint.digit));
        }
        values[shape.index[hint.cell.grid][hint.cell.column][hint.cell.row]] =
            static_cast<std::uint8_t>(hint.digit);
    }
}

TEST(NextHint, MakesTheEliminationsASingleWaitsFor) {
    const Shape* classic = &ClassicShape();
    const std::vector<EliminationCase> cases = {
        {"pairs, an x-chain, a swordfish and a w-wing, then stuck",
         classic,
         "5...8.2....1..9........5.79.8...3......1..4.82..4..5......7..6.1.9.......46...8..",
         {"6 naked-pair g1c3r5=5", "7 naked-pair g1c3r4=4", "8 x-chain g1c3r6=7",
          "12 pointing g1c7r8=7", "16 swordfish g1c1r4=9", "19 w-wing g1c7r2=3"},
         "Tipp (Nacktes Paar): 5\nGitter 1, Zeile 5, Spalte 3",
         HintKind::Stuck},
        {"pointing, a pair, an xy-wing",
         classic,
         "9..12.....1..6...4...7...8.6.52....3.7.....4.......82.....1........47.9.2.46...3.",
         {"14 pointing g1c5r5=3", "15 pointing g1c5r3=5", "35 naked-pair g1c3r2=3",
          "36 xy-wing g1c3r1=8"},
         "Tipp (Zeiger): 3\nGitter 1, Zeile 5, Spalte 5",
         HintKind::Solved},
        {"xyz-wing, hidden pairs, xy-wing",
         classic,
         "..72..914........5.2.19......2...7865..6..2...3...........1..9....3......46..8..7",
         {"7 xyz-wing g1c4r9=9", "8 xyz-wing g1c5r9=2", "10 hidden-pair g1c5r4=3",
          "11 hidden-pair g1c4r4=5", "12 hidden-pair g1c1r4=4", "13 naked-pair g1c3r7=3",
          "15 pointing g1c2r7=5", "29 xy-wing g1c9r3=8"},
         "Tipp (XYZ-Flügel): 9\nGitter 1, Zeile 9, Spalte 4",
         HintKind::Solved},
        {"jellyfish, then simple colouring",
         classic,
         "..51........9.3....98..5.24.5....2....9..83.527.....8..........1...6...8..2.3.67.",
         {"23 jellyfish g1c2r9=8", "25 simple-colouring g1c6r6=1"},
         "Tipp (Qualle): 8\nGitter 1, Zeile 9, Spalte 2",
         HintKind::Solved},
        {"w-wing",
         classic,
         "....6.1.3..74.5.....6....4.29...6.1....5.....6...7..5.7.2........8..7..6...95.3..",
         {"26 w-wing g1c2r7=3"},
         "Tipp (W-Flügel): 3\nGitter 1, Zeile 7, Spalte 2",
         HintKind::Solved},
        {"pointing, xy-chains",
         classic,
         "5......1..7...2.4...38.6..........57.9..8.3...1...5.2...........21.7....48.1..63.",
         {"10 pointing g1c9r6=8", "11 xy-chain g1c7r6=9", "12 naked-pair g1c3r6=4",
          "13 xy-chain g1c4r2=3"},
         "Tipp (Zeiger): 8\nGitter 1, Zeile 6, Spalte 9",
         HintKind::Solved},
    };
    for (const EliminationCase& k : cases) {
        SCOPED_TRACE(k.name);
        CellDigits values{};
        std::vector<std::string> found;
        std::string firstText;
        const Hint last =
            PlayByHints(*k.shape, Parse(*k.shape, k.puzzle), values, &found, &firstText);
        EXPECT_EQ(found, k.eliminations);
        EXPECT_EQ(firstText, k.firstText);
        EXPECT_EQ(last.kind, k.end) << last.text;
    }
}

// On the diamond: a shipped Extrem puzzle played by hints alone, its first
// step that needs more than singles (a pointing) and its last (an XY-chain).
TEST(NextHint, FindsTheFirstEliminationOfAnExtremPuzzle) {
    CellDigits values{};
    std::vector<std::string> found;
    std::string firstText;
    const Hint last =
        PlayByHints(Diamond(), CluesOf(Shipped("extrem.rgt", 0)), values, &found, &firstText);
    EXPECT_EQ(last.kind, HintKind::Solved);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "28 pointing g2c6r4=9");
    EXPECT_EQ(firstText, "Tipp (Zeiger): 9\nGitter 2, Zeile 4, Spalte 6");
    EXPECT_EQ(found.back().substr(found.back().find(' ')), " xy-chain g6c3r9=5");
}

// --- Whole puzzles by hints alone ---

// A shipped Leicht and Extrem puzzle, through the board: every hint is the
// solution's digit for an empty cell that is no clue; written into both
// copies it leads to the solved board, which the last hint reports.
TEST(NextHint, SolvesShippedPuzzlesByHintsAlone) {
    for (const auto& [file, slot] : {std::pair{"leicht.rgt", 0}, std::pair{"extrem.rgt", 3}}) {
        SCOPED_TRACE(file);
        Board board = Shipped(file, slot);
        const CountResult count = CountSolutions(CluesOf(board), 2);
        ASSERT_EQ(count.count, 1);
        int placed = 0;
        std::array<int, kTechniqueCount> used{};
        Hint hint = NextHint(board, placed % 2 == 0);
        for (; hint.kind == HintKind::Placement; hint = NextHint(board, placed % 2 == 0)) {
            const CellRef p = hint.cell;
            ASSERT_EQ(board.cellValue[p.grid][p.column][p.row], 0) << hint.text;
            ASSERT_EQ(board.clueValue[p.grid][p.column][p.row], 0) << hint.text;
            ASSERT_EQ(hint.digit, count.solution[Cell(hint)]) << hint.text;
            ExpectSound(Diamond(), ValuesOf(board), count.solution, hint);
            ExpectFitsPanel(hint.text);
            fixtures::SetBoth(board, p.grid, p.column, p.row, hint.digit);
            ++used[static_cast<int>(hint.technique)];
            ++placed;
        }
        EXPECT_EQ(hint.kind, HintKind::Solved);
        EXPECT_EQ(hint.text, hintSolvedText);
        EXPECT_EQ(ValuesOf(board), count.solution);
        EXPECT_EQ(placed, kCellsDistinct - FilledCount(CluesOf(board)));
        if (std::string(file) == "extrem.rgt") {
            EXPECT_GT(used[static_cast<int>(Technique::NakedSingle)], 0);
            EXPECT_GT(used[static_cast<int>(Technique::Pointing)], 0);
            EXPECT_GT(used[static_cast<int>(Technique::SimpleColouring)], 0);
        }
    }
}

// Where the techniques run dry the hint says so and guesses nothing: a
// classic puzzle and a diamond thinned to a minimum of clues.
TEST(NextHint, SaysSoWhereOnlyAGuessWouldGoOn) {
    struct Case {
        const char* name;
        const Shape* shape;
        std::string puzzle;
        int steps; // hints before logic runs dry
    };
    const Case cases[] = {
        {"classic", &ClassicShape(),
         "5...8.2....1..9........5.79.8...3......1..4.82..4..5......7..6.1.9.......46...8..", 20},
        {"diamond", &DiamondShape(),
         "..2.86....4.....9.....7.3..5......4..64..7......1....3.......8....21..3....4......"
         "..4.....2.......86...3.....15....6....5..7.........7.....2......1.......26........"
         ".7.......6...4...7...3.5...8...93.....7.....6..........6......5.8........8..52.9.4"
         ".3....71...............6...2.7....9...3.4.............5....6.128..4..85.....7...."
         "...6.......9.....7..8........7..6.7.1..8.....91.....3.....2...83..........9.8...."
         "4.......469.31.....5..9.5..........8..7.5......6.1.7..........72......9........8."
         ".3.....3........5...1.7.7.13.........65...8..5.6.........8.......9.......1..468.9"
         "53............2.6...4..3...6......4.9....1..8...6..",
         99},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CellDigits values{};
        const Hint last = PlayByHints(*k.shape, Parse(*k.shape, k.puzzle), values);
        EXPECT_EQ(last.kind, HintKind::Stuck);
        EXPECT_EQ(last.text, hintStuckText);
        EXPECT_EQ(FilledCount(values), k.steps);
    }
}

// --- Boards the hint cannot build on ---

// The clues of the Leicht puzzle, thinned cell by cell until a second
// solution appears.
Board TwoSolutionBoard() {
    CellDigits clues = CluesOf(Shipped("leicht.rgt", 0));
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        if (clues[cell] == 0) continue;
        clues[cell] = 0;
        if (ClassifySolutions(clues) == SolutionCount::Multiple) break;
    }
    return BoardFromClues(clues);
}

TEST(NextHint, TellsWhyThereIsNoStep) {
    const Board puzzle = Shipped("leicht.rgt", 0);
    const CountResult count = CountSolutions(CluesOf(puzzle), 2);
    ASSERT_EQ(count.count, 1);
    // Two player values that keep the rule but differ from the solution:
    // the first empty cells, each given a digit that fits and is wrong.
    Board wrong = puzzle;
    int wrongValues = 0;
    for (int cell = 0; cell < kCellsDistinct && wrongValues < 2; ++cell) {
        const CellRef p = CellPosition(cell);
        if (wrong.cellValue[p.grid][p.column][p.row] != 0) continue;
        for (int d = 1; d <= 9; ++d)
            if (d != count.solution[cell] &&
                fixtures::DigitFits(wrong, p.grid, p.column, p.row, d)) {
                fixtures::SetBoth(wrong, p.grid, p.column, p.row, d);
                ++wrongValues;
                break;
            }
    }
    ASSERT_EQ(wrongValues, 2);
    // One wrong value in the first open cell (it may repeat a digit).
    const CellDigits clues = CluesOf(puzzle);
    int open = 0;
    while (clues[open] != 0) ++open;
    Board oneWrong = puzzle;
    const CellRef first = CellPosition(open);
    fixtures::SetBoth(oneWrong, first.grid, first.column, first.row, count.solution[open] % 9 + 1);

    const Board solvedByClues = BoardFromClues(ValuesOf(fixtures::PatternSolvedBoard()));
    const Board solvedByPlayer = fixtures::PlayerFilledFrom(fixtures::PatternSolvedBoard(), 100, 1);
    // The solution filled in, two player values of one row swapped: full,
    // the rule broken.
    Board fullWithConflict = BoardFromClues(count.solution);
    for (int g = 1; g <= kGrids; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                fullWithConflict.clueValue[g][c][r] = puzzle.clueValue[g][c][r];
    bool swapped = false;
    for (int g = 1; g <= kGrids && !swapped; ++g)
        for (int r = 1; r <= 9 && !swapped; ++r)
            for (int c = 1; c <= 8 && !swapped; ++c) {
                const int a = CellIndex(g, c, r), b = CellIndex(g, c + 1, r);
                if (clues[a] != 0 || clues[b] != 0) continue;
                fixtures::SetBoth(fullWithConflict, g, c, r, count.solution[b]);
                fixtures::SetBoth(fullWithConflict, g, c + 1, r, count.solution[a]);
                swapped = true;
            }
    ASSERT_TRUE(swapped);
    Board clashingClues;
    fixtures::SetBoth(clashingClues, 5, 1, 5, 4);
    fixtures::SetBoth(clashingClues, 5, 9, 5, 4);
    clashingClues.clueValue[5][1][5] = clashingClues.clueValue[5][9][5] = 4;

    struct Case {
        const char* name;
        Board board;
        std::int64_t budget;
        HintKind kind;
        SolutionCount solutions;
        std::string text;
    };
    const Case cases[] = {
        {"empty board", Board{}, kDefaultNodeBudget, HintKind::NoUniqueSolution,
         SolutionCount::Multiple, "Tipp: Das Brett hat keine\neindeutige Lösung."},
        {"two solutions", TwoSolutionBoard(), kDefaultNodeBudget, HintKind::NoUniqueSolution,
         SolutionCount::Multiple, "Tipp: Das Brett hat keine\neindeutige Lösung."},
        {"clues that clash", clashingClues, kDefaultNodeBudget, HintKind::NoUniqueSolution,
         SolutionCount::None, "Tipp: Das Brett hat keine\nLösung."},
        {"count out of budget", Shipped("extrem.rgt", 1), 1, HintKind::NoUniqueSolution,
         SolutionCount::BudgetExhausted, "Tipp: Die Suche nach der\nLösung dauert zu lange."},
        {"two wrong values", wrong, kDefaultNodeBudget, HintKind::WrongValue, SolutionCount::Unique,
         "Tipp: 2 falsche Zahlen.\n\"Prüfen\" zeigt sie rot."},
        {"one wrong value", oneWrong, kDefaultNodeBudget, HintKind::WrongValue,
         SolutionCount::Unique, "Tipp: Eine falsche Zahl.\n\"Prüfen\" zeigt sie rot."},
        {"full, the rule broken", fullWithConflict, kDefaultNodeBudget, HintKind::WrongValue,
         SolutionCount::Unique, "Tipp: 2 falsche Zahlen.\n\"Prüfen\" zeigt sie rot."},
        {"solved by the clues", solvedByClues, kDefaultNodeBudget, HintKind::Solved,
         SolutionCount::Unique, std::string(hintSolvedText)},
        // No clue at all: the values are the givens, so a full board of
        // values is solved, whatever else it might have been.
        {"solved by the player, no clues", solvedByPlayer, kDefaultNodeBudget, HintKind::Solved,
         SolutionCount::Unique, std::string(hintSolvedText)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Hint hint = NextHint(k.board, true, k.budget);
        EXPECT_EQ(hint.kind, k.kind);
        EXPECT_EQ(hint.solutions, k.solutions);
        EXPECT_EQ(hint.text, k.text);
        EXPECT_EQ(hint.digit, 0);
        EXPECT_EQ(hint.cell, CellRef{});
    }
}

// Values typed into a board without clues are its puzzle: the hint goes on
// from them; with too few of them there is no unique solution to go on to.
TEST(NextHint, TakesTheValuesAsTheGivensOfABoardWithoutClues) {
    const Board puzzle = Shipped("mittel.rgt", 2);
    Board typed = puzzle;
    for (int g = 1; g <= kGrids; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) typed.clueValue[g][c][r] = 0;
    EXPECT_EQ(GivensOf(typed), CluesOf(puzzle));
    EXPECT_EQ(GivensOf(puzzle), CluesOf(puzzle));
    EXPECT_EQ(NextHint(typed, true).text, NextHint(puzzle, true).text);
    EXPECT_EQ(NextHint(typed, true).kind, HintKind::Placement);
    Board few;
    fixtures::SetBoth(few, 5, 5, 5, 3);
    EXPECT_EQ(NextHint(few, true).kind, HintKind::NoUniqueSolution);
}

// --- Texts ---

TEST(HintText, EveryTextFitsTheHelpPanel) {
    std::vector<std::string> texts;
    for (bool showDigits : {true, false}) {
        for (int t = static_cast<int>(Technique::BoxSingle);
             t < static_cast<int>(Technique::Guessing); ++t) {
            Hint hint;
            hint.kind = HintKind::Placement;
            hint.cell = {9, 9, 9};
            hint.digit = 9;
            hint.technique = static_cast<Technique>(t);
            hint.single = t <= static_cast<int>(Technique::NakedSingle) ? hint.technique
                                                                        : Technique::NakedSingle;
            for (UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Box}) {
                hint.unit = {kind, 8, 9, kind == UnitKind::Box ? 9 : 0};
                texts.push_back(HintText(hint, showDigits));
            }
        }
        for (HintKind kind : {HintKind::Solved, HintKind::Stuck}) {
            Hint hint;
            hint.kind = kind;
            texts.push_back(HintText(hint, showDigits));
        }
        for (SolutionCount s :
             {SolutionCount::None, SolutionCount::Multiple, SolutionCount::BudgetExhausted}) {
            Hint hint;
            hint.kind = HintKind::NoUniqueSolution;
            hint.solutions = s;
            texts.push_back(HintText(hint, showDigits));
        }
        for (int wrong : {1, 2, 99, kCellsDistinct}) {
            Hint hint;
            hint.kind = HintKind::WrongValue;
            hint.wrongCount = wrong;
            texts.push_back(HintText(hint, showDigits));
        }
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ExpectFitsPanel(text);
        EXPECT_TRUE(text.starts_with("Tipp: ") || text.starts_with("Tipp (")) << text;
    }
    // The check's texts, every verdict and count.
    for (const char* text :
         {"Prüfen: Alles richtig.", "Prüfen: Eine falsche Zahl,\nrot markiert.",
          "Prüfen: 621 falsche Zahlen,\nrot markiert.", "Prüfen: Das Brett hat keine\nLösung.",
          "Prüfen: Das Brett hat keine\neindeutige Lösung.",
          "Prüfen: Die Suche nach der\nLösung dauert zu lange."})
        ExpectFitsPanel(text);
    // Every technique has a name of its own, short enough for "Tipp (...): 9".
    for (int t = 0; t < kTechniqueCount; ++t) {
        const std::string title = TechniqueTitle(static_cast<Technique>(t));
        EXPECT_LE(LineLengths("Tipp (" + title + "): 9")[0], helpLineLimit) << title;
        for (int u = 0; u < t; ++u) EXPECT_NE(title, TechniqueTitle(static_cast<Technique>(u)));
    }
    EXPECT_STREQ(TechniqueTitle(Technique::XWing), "X-Wing");
    EXPECT_STREQ(TechniqueTitle(Technique::Swordfish), "Schwertfisch");
}

// --- The check ---

TEST(CheckValues, FindsTheWrongValuesInBothCopiesOfASharedCell) {
    const Board puzzle = Shipped("schwer.rgt", 2);
    const CountResult count = CountSolutions(CluesOf(puzzle), 2);
    ASSERT_EQ(count.count, 1);
    // Three player values in shared cells that differ from the solution (one
    // repeats a digit of its row, the check does not mind), two right ones,
    // and a right one in a cell of one grid only.
    Board board = puzzle;
    std::vector<int> wrongCells, rightCells;
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        if (CluesOf(puzzle)[cell] != 0) continue;
        const bool shared = LowerPosition(cell).grid != 0;
        const CellRef p = CellPosition(cell);
        if (shared && wrongCells.size() < 3) {
            fixtures::SetBoth(board, p.grid, p.column, p.row, count.solution[cell] % 9 + 1);
            wrongCells.push_back(cell);
        } else if (shared ? rightCells.size() < 2 : rightCells.size() == 2) {
            fixtures::SetBoth(board, p.grid, p.column, p.row, count.solution[cell]);
            rightCells.push_back(cell);
        }
    }
    ASSERT_EQ(wrongCells.size(), 3u);
    ASSERT_EQ(rightCells.size(), 3u);
    const ValuesCheck check = CheckValues(board);
    EXPECT_EQ(check.solutions, SolutionCount::Unique);
    EXPECT_EQ(check.wrongCount, 3);
    EXPECT_EQ(check.wrongCells.Count(), 6);
    for (int cell : wrongCells) {
        const CellRef up = CellPosition(cell), low = LowerPosition(cell);
        EXPECT_TRUE(check.wrongCells.Contains(up.grid, up.column, up.row));
        EXPECT_TRUE(check.wrongCells.Contains(low.grid, low.column, low.row));
    }
    EXPECT_EQ(check.text, "Prüfen: 3 falsche Zahlen,\nrot markiert.");

    // Putting them right leaves nothing to mark.
    for (int cell : wrongCells) {
        const CellRef p = CellPosition(cell);
        fixtures::SetBoth(board, p.grid, p.column, p.row, count.solution[cell]);
    }
    const ValuesCheck right = CheckValues(board);
    EXPECT_TRUE(right.wrongCells.Empty());
    EXPECT_EQ(right.wrongCount, 0);
    EXPECT_EQ(right.text, checkAllRightText);

    // One wrong value in a cell of one grid: one stored cell.
    const int single = rightCells.back();
    const CellRef p = CellPosition(single);
    fixtures::SetBoth(board, p.grid, p.column, p.row, count.solution[single] % 9 + 1);
    const ValuesCheck one = CheckValues(board);
    EXPECT_EQ(one.wrongCount, 1);
    EXPECT_EQ(one.wrongCells.Count(), 1);
    EXPECT_TRUE(one.wrongCells.Contains(p.grid, p.column, p.row));
    EXPECT_EQ(one.text, "Prüfen: Eine falsche Zahl,\nrot markiert.");
}

TEST(CheckValues, GivesTheVerdictWhereNoUniqueSolutionExists) {
    Board solvedTwoWays = fixtures::PlayerFilledFrom(fixtures::PatternSolvedBoard(), 100, 1);
    solvedTwoWays.clueValue[5][5][5] = solvedTwoWays.cellValue[5][5][5]; // one clue only
    struct Case {
        const char* name;
        Board board;
        std::int64_t budget;
        SolutionCount solutions;
        std::string text;
    };
    const Case cases[] = {
        {"empty", Board{}, kDefaultNodeBudget, SolutionCount::Multiple,
         "Prüfen: Das Brett hat keine\neindeutige Lösung."},
        {"two solutions", TwoSolutionBoard(), kDefaultNodeBudget, SolutionCount::Multiple,
         "Prüfen: Das Brett hat keine\neindeutige Lösung."},
        {"out of budget", Shipped("extrem.rgt", 1), 1, SolutionCount::BudgetExhausted,
         "Prüfen: Die Suche nach der\nLösung dauert zu lange."},
        // A full board that keeps the rule is right, whatever its one clue
        // would also allow.
        {"solved, one clue", solvedTwoWays, kDefaultNodeBudget, SolutionCount::Multiple,
         std::string(checkAllRightText)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ValuesCheck check = CheckValues(k.board, k.budget);
        EXPECT_EQ(check.solutions, k.solutions);
        EXPECT_TRUE(check.wrongCells.Empty());
        EXPECT_EQ(check.wrongCount, 0);
        EXPECT_EQ(check.text, k.text);
    }
}

} // namespace
} // namespace rg
