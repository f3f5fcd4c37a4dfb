// The next logical step from the player's position, and the values compared with the solution.
#include "Hint.h"

#include <algorithm>
#include <array>

namespace rg {

namespace {

// The singles in the order in which the rater tries them.
constexpr std::array<Technique, 3> kSingles = {Technique::BoxSingle, Technique::HiddenSingle,
                                               Technique::NakedSingle};

// A digit as the board shows it: 1..9, or A..I with letters shown.
std::string Shown(int digit, bool showDigits) {
    // Counts up from '0' for digits or from '@', the character just before 'A', for letters, so
    // digit 3 shows as "3" or as "C".
    return std::string(1, static_cast<char>((showDigits ? '0' : '@') + digit));
}

std::string CellText(const CellRef& cell) {
    return "Gitter " + std::to_string(cell.grid) + ", Zeile " + std::to_string(cell.row) +
           ", Spalte " + std::to_string(cell.column);
}

// The verdicts other than one solution, after the prefix ("Tipp: " or
// "Prüfen: "); the first line fits after either.
std::string VerdictText(std::string_view prefix, SolutionCount solutions) {
    // A Unique verdict adds nothing and returns the bare prefix; both callers in this file come
    // here only with one of the other verdicts.
    std::string text(prefix);
    switch (solutions) {
    case SolutionCount::None:
        return text + "Das Brett hat keine\nLösung.";
    case SolutionCount::Multiple:
        return text + "Das Brett hat keine\neindeutige Lösung.";
    case SolutionCount::BudgetExhausted:
        return text + "Die Suche nach der\nLösung dauert zu lange.";
    case SolutionCount::Unique:
        break;
    }
    return text;
}

std::string PlacementText(const Hint& hint, bool showDigits) {
    const std::string digit = Shown(hint.digit, showDigits);
    // The technique is above NakedSingle only when an elimination came before the single, so the
    // title of that elimination heads the text in place of the single's own wording.
    if (hint.technique > Technique::NakedSingle)
        return std::string("Tipp (") + TechniqueTitle(hint.technique) + "): " + digit + "\n" +
               CellText(hint.cell);
    // A naked single is named by its cell; the article follows what is shown, "die" before a digit
    // and "das" before a letter.
    if (hint.single == Technique::NakedSingle)
        return "Tipp: Nur " + std::string(showDigits ? "die " : "das ") + digit + " passt in\n" +
               CellText(hint.cell);
    // Box and hidden singles name the unit in which the digit has its only place, not the cell.
    std::string text = "Tipp: Einzige Stelle für " + digit + "\n";
    const HintUnit& unit = hint.unit;
    switch (unit.kind) {
    case UnitKind::Box:
        text += "im Block in Gitter " + std::to_string(unit.grid);
        // otherGrid is nonzero only for a shared box, which SingleHint fills from the lower copy's
        // grid, so such a box names both grids.
        if (unit.otherGrid != 0) text += " und " + std::to_string(unit.otherGrid);
        return text;
    case UnitKind::Row:
        return text + "in Gitter " + std::to_string(unit.grid) + ", Zeile " +
               std::to_string(unit.index);
    case UnitKind::Column:
        break;
    }
    return text + "in Gitter " + std::to_string(unit.grid) + ", Spalte " +
           std::to_string(unit.index);
}

// An exhausted budget outranks any count reached so far; callers count up to two, so any count of
// two or more means Multiple.
SolutionCount Verdict(const CountResult& count) {
    if (count.budgetExhausted) return SolutionCount::BudgetExhausted;
    return count.count == 0   ? SolutionCount::None
           : count.count == 1 ? SolutionCount::Unique
                              : SolutionCount::Multiple;
}

// The givens and the values of one position: a given cell holds its given.
CellDigits Position(const Shape& shape, const CellDigits& givens, const CellDigits& values) {
    // A given wins over a value in the same cell, so a value typed over a given never counts.
    CellDigits position{};
    for (int cell = 0; cell < shape.cellTotal; ++cell)
        position[cell] = givens[cell] != 0 ? givens[cell] : values[cell];
    return position;
}

// True when every cell holds a digit and no unit repeats one.
bool SolvedPosition(const Shape& shape, const CellDigits& position) {
    // A full position is checked by building a LogicSolver from it: placing a digit that a peer
    // already holds fails in Place and marks the contradiction.
    for (int cell = 0; cell < shape.cellTotal; ++cell)
        if (position[cell] == 0) return false;
    return !LogicSolver(shape, position).Contradiction();
}

// The placement a single makes, with the unit that left it one place.
Hint SingleHint(const Shape& shape, const SingleStep& step, Technique single, Technique hardest) {
    Hint hint;
    hint.kind = HintKind::Placement;
    hint.cell = shape.position[step.cell];
    hint.digit = step.digit;
    hint.single = single;
    // Whichever is harder grades the step: a HiddenSingle found after a NakedPair elimination
    // reports NakedPair.
    hint.technique = std::max(hardest, single);
    // A naked single comes with unit -1, leaving the default HintUnit with grid 0.
    if (step.unit >= 0) {
        const Unit& unit = shape.units[step.unit];
        hint.unit = {unit.kind, unit.grid, unit.index,
                     unit.kind == UnitKind::Box ? shape.lower[step.cell].grid : 0};
    }
    return hint;
}

// From the position, easiest technique first: a single of the position is
// the step; otherwise the easiest elimination that finds something is made
// and the singles are looked for again, the hardest elimination so far
// being what the step needed.
Hint LogicalStep(const Shape& shape, const CellDigits& position, const CellDigits& solution) {
    // The solver starts from the player's values as well; NextHint calls this only after every
    // value has matched the solution.
    LogicSolver solver(shape, position);
    Technique hardest = Technique::None;
    while (!solver.Contradiction()) {
        // Each round tries the singles in rater order and returns the first one found, so no
        // elimination is made while a single is open.
        for (Technique single : kSingles)
            if (const std::optional<SingleStep> step = solver.FindSingle(single)) {
                // The techniques keep the solution; a digit against it
                // would mean a fault in one of them, never shown as a hint.
                if (step->digit != solution[step->cell]) return Hint{};
                return SingleHint(shape, *step, single, hardest);
            }
        bool progressed = false;
        // Tries the eliminations in enum order, from Pointing up to but not including Guessing,
        // and stops at the first that removes anything; the round then starts again with the
        // singles.
        for (int t = static_cast<int>(Technique::Pointing);
             t < static_cast<int>(Technique::Guessing) && !progressed; ++t)
            if (solver.Apply(static_cast<Technique>(t)) > 0) {
                hardest = std::max(hardest, static_cast<Technique>(t));
                progressed = true;
            }
        // Nothing removed and no single: the default Hint, of kind Stuck, is returned, as it is
        // when a contradiction ends the loop.
        if (!progressed) break;
    }
    return Hint{}; // stuck
}

} // namespace

CellDigits GivensOf(const Board& board) {
    const CellDigits clues = CluesOf(board);
    return FilledCount(clues) > 0 ? clues : ValuesOf(board);
}

const char* TechniqueTitle(Technique technique) {
    // Indexed by the technique's enum value, so the entries follow the order of Technique from
    // None to Guessing.
    static constexpr const char* kTitles[kTechniqueCount] = {
        "keine",          "Einer im Block",    "Verdeckter Einer", "Nackter Einer",
        "Zeiger",         "Linie-Block",       "Nacktes Paar",     "Verdecktes Paar",
        "Nacktes Tripel", "Verdecktes Tripel", "X-Wing",           "Schwertfisch",
        "Qualle",         "Fisch über Gitter", "XY-Flügel",        "XYZ-Flügel",
        "W-Flügel",       "Einfache Färbung",  "X-Kette",          "XY-Kette",
        "Raten",
    };
    return kTitles[static_cast<int>(technique)];
}

std::string HintText(const Hint& hint, bool showDigits) {
    switch (hint.kind) {
    case HintKind::Placement:
        return PlacementText(hint, showDigits);
    case HintKind::Solved:
        return std::string(hintSolvedText);
    case HintKind::NoUniqueSolution:
        return VerdictText("Tipp: ", hint.solutions);
    case HintKind::WrongValue:
        return (hint.wrongCount == 1
                    ? std::string("Tipp: Eine falsche Zahl.")
                    : "Tipp: " + std::to_string(hint.wrongCount) + " falsche Zahlen.") +
               "\n\"Prüfen\" zeigt sie rot.";
    case HintKind::Stuck:
        break;
    }
    return std::string(hintStuckText);
}

// The order matters: a full board that keeps the rule reads as solved before its givens are
// counted; only a unique solution allows checking values, and only a position without wrong values
// gets a logical step.
Hint NextHint(const Shape& shape, const CellDigits& givens, const CellDigits& values,
              bool showDigits, std::int64_t nodeBudget) {
    Hint hint;
    const CellDigits position = Position(shape, givens, values);
    if (SolvedPosition(shape, position)) {
        hint.kind = HintKind::Solved;
    } else if (const CountResult count = CountSolutions(shape, givens, 2, nodeBudget);
               Verdict(count) != SolutionCount::Unique) {
        hint.kind = HintKind::NoUniqueSolution;
        hint.solutions = Verdict(count);
    } else {
        // Every filled cell is compared, givens included; a given is part of the givens the
        // solution was counted from and so agrees with it.
        for (int cell = 0; cell < shape.cellTotal; ++cell)
            hint.wrongCount += position[cell] != 0 && position[cell] != count.solution[cell];
        if (hint.wrongCount > 0)
            hint.kind = HintKind::WrongValue;
        else
            hint = LogicalStep(shape, position, count.solution);
    }
    // The text is composed last, once for whichever kind was reached.
    hint.text = HintText(hint, showDigits);
    return hint;
}

Hint NextHint(const Board& board, bool showDigits, std::int64_t nodeBudget) {
    return NextHint(Diamond(), GivensOf(board), ValuesOf(board), showDigits, nodeBudget);
}

// The count comes before the solved check, so solutions carries the givens' verdict even when the
// board reads as all right.
ValuesCheck CheckValues(const Board& board, std::int64_t nodeBudget) {
    ValuesCheck check;
    const CellDigits givens = GivensOf(board), values = ValuesOf(board);
    const CellDigits position = Position(Diamond(), givens, values);
    const CountResult count = CountSolutions(givens, 2, nodeBudget);
    check.solutions = Verdict(count);
    if (SolvedPosition(Diamond(), position)) {
        check.text = checkAllRightText;
        return check;
    }
    if (check.solutions != SolutionCount::Unique) {
        check.text = VerdictText("Prüfen: ", check.solutions);
        return check;
    }
    // Visits each distinct cell once, so wrongCount counts a shared cell once while both of its
    // copies are marked.
    for (int cell = 0; cell < kCellsDistinct; ++cell) {
        // Givens, empty cells and correct values are skipped; only a player value that differs is
        // wrong.
        if (givens[cell] != 0 || values[cell] == 0 || values[cell] == count.solution[cell])
            continue;
        ++check.wrongCount;
        const CellRef upper = CellPosition(cell), lower = LowerPosition(cell);
        check.wrongCells.Add(upper.grid, upper.column, upper.row);
        // Grid 0 for the lower copy means the cell has no second copy.
        if (lower.grid != 0) check.wrongCells.Add(lower.grid, lower.column, lower.row);
    }
    check.text = check.wrongCount == 0   ? std::string(checkAllRightText)
                 : check.wrongCount == 1 ? std::string("Prüfen: Eine falsche Zahl,\nrot markiert.")
                                         : "Prüfen: " + std::to_string(check.wrongCount) +
                                               " falsche Zahlen,\nrot markiert.";
    return check;
}

} // namespace rg
