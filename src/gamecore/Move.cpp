// Applying and reverting moves: the one place where the board and the options change.
#include "Move.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace rg {
namespace {

// Overloaded merges the lambdas into one visitor, so std::visit calls the lambda whose parameter
// matches the alternative the Move holds; in Validate, the trailing generic lambda takes the moves
// that carry nothing to check.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Validate calls this before Write touches anything, so a throw leaves the board and the state
// exactly as they were.
void Require(bool condition, const char* what) {
    if (!condition) throw std::out_of_range(what);
}

// Index 0 is never a cell: column 0, row 0 or grid 0 all fail, as does grid kGrids + 1.
bool OnBoard(const CellRef& cell) {
    return cell.grid >= 1 && cell.grid <= kGrids && cell.column >= 1 && cell.column <= 9 &&
           cell.row >= 1 && cell.row <= 9;
}

// Calls action for the cell and, for a shared cell, its other copy.
template <typename Action> void ForBothCopies(const CellRef& cell, Action action) {
    action(cell.grid, cell.column, cell.row);
    // OtherCopy reports grid 0 when the cell has no second copy; then the action runs once, on the
    // named copy only.
    const CellRef other = OtherCopy(cell.grid, cell.column, cell.row);
    if (other.grid != 0) action(other.grid, other.column, other.row);
}

// Everything a move may be handed is checked before anything is written.
void Validate(const Board& board, const Move& move) {
    std::visit(
        Overloaded{
            [&board](const SetValueMove& m) {
                // Value 0 is allowed and empties the cell.
                Require(OnBoard(m.cell) && m.value >= 0 && m.value <= 9, "SetValueMove");
                // A clue cell keeps its clue as its value.
                Require(board.clueValue[m.cell.grid][m.cell.column][m.cell.row] == 0,
                        "SetValueMove on a clue");
            },
            [](const SetClueMove& m) {
                Require(OnBoard(m.cell) && m.value >= 0 && m.value <= 9, "SetClueMove");
            },
            [](const AddMarkMove& m) {
                Require(OnBoard(m.cell) && m.digit >= 0 && m.digit <= 9, "AddMarkMove");
            },
            [](const ToggleMarkMove& m) {
                // Unlike AddMarkMove, a toggle accepts only the marks 1..9.
                Require(OnBoard(m.cell) && m.digit >= 1 && m.digit <= 9, "ToggleMarkMove");
            },
            [](const ClearCellMarksMove& m) { Require(OnBoard(m.cell), "ClearCellMarksMove"); },
            [](const SetMarksMove& m) { Require(m.computed != nullptr, "SetMarksMove"); },
            [](const ShuffleMove& m) { Require(m.shuffled != nullptr, "ShuffleMove"); },
            [](const LoadMove& m) { Require(m.loaded != nullptr, "LoadMove"); },
            [](const PlaceDigitsMove& m) {
                // Every placement is checked before any is written, so one out-of-range placement
                // rejects the whole move.
                for (const Placement& p : m.placements)
                    Require(OnBoard({p.grid, p.column, p.row}) && p.digit >= 1 && p.digit <= 9,
                            "PlaceDigitsMove");
            },
            [](const SetOptionMove& m) {
                // Only the difficulty has a range; a switch option takes any int, which Write
                // reads as value != 0.
                Require(m.option != GameOption::Difficulty || (m.value >= 0 && m.value <= 3),
                        "SetOptionMove");
            },
            [](const auto&) {},
        },
        move);
}

// Values, clues and marks are taken as whole arrays; the options in GameState are left as they
// stand.
void TakeWholeBoard(Board& board, const Board& from) {
    std::memcpy(board.cellValue, from.cellValue, sizeof board.cellValue);
    std::memcpy(board.clueValue, from.clueValue, sizeof board.clueValue);
    std::memcpy(board.candidateFlag, from.candidateFlag, sizeof board.candidateFlag);
}

void ClearAllMarks(Board& board) {
    // Every flag is cleared, index 0 and every grid included.
    std::fill_n(&board.candidateFlag[0][0][0][0], 10000, false);
}

// Write relies on Validate having passed. It does not decide the status; ApplyMove does that right
// after.
void Write(Board& board, GameState& state, const Move& move) {
    std::visit(Overloaded{
                   [&](const SetValueMove& m) {
                       ForBothCopies(m.cell, [&](int g, int c, int r) {
                           board.cellValue[g][c][r] = static_cast<std::uint8_t>(m.value);
                       });
                   },
                   [&](const SetClueMove& m) {
                       // The clue and the value take the same number, so 0 empties both in each
                       // copy.
                       ForBothCopies(m.cell, [&](int g, int c, int r) {
                           board.cellValue[g][c][r] = board.clueValue[g][c][r] =
                               static_cast<std::uint8_t>(m.value);
                       });
                   },
                   [&](const AddMarkMove& m) {
                       ForBothCopies(m.cell, [&](int g, int c, int r) {
                           board.candidateFlag[g][c][r][m.digit] = true;
                       });
                       // As the pad's mark input always did: every lower copy takes
                       // the marks of its upper copy.
                       CopySharedCandidates(board);
                   },
                   [&](const ToggleMarkMove& m) {
                       // The new flag is read once, from the named copy, so both copies end with
                       // the same mark. If the upper copy has it and the lower does not, both end
                       // cleared.
                       const bool set =
                           !board.candidateFlag[m.cell.grid][m.cell.column][m.cell.row][m.digit];
                       ForBothCopies(m.cell, [&](int g, int c, int r) {
                           board.candidateFlag[g][c][r][m.digit] = set;
                       });
                   },
                   [&](const ClearCellMarksMove& m) {
                       ForBothCopies(m.cell, [&](int g, int c, int r) {
                           for (int d = 1; d <= 9; ++d) board.candidateFlag[g][c][r][d] = false;
                       });
                   },
                   [&](const ClearMarksMove&) { ClearAllMarks(board); },
                   [&](const MergeMarksMove&) { MergeSharedCandidates(board); },
                   [&](const SetMarksMove& m) {
                       std::memcpy(board.candidateFlag, m.computed->candidateFlag,
                                   sizeof board.candidateFlag);
                       // After the merge, a shared cell keeps only the marks set in both copies of
                       // `computed`.
                       MergeSharedCandidates(board);
                   },
                   [&](const RestartMove&) { ResetToClues(board); },
                   [&](const ClearBoardMove&) { ClearBoard(board); },
                   [&](const ShuffleMove& m) { TakeWholeBoard(board, *m.shuffled); },
                   [&](const LoadMove& m) {
                       TakeWholeBoard(board, *m.loaded);
                       // The board comes in whole. Only a file whose marks were read switches
                       // automatic marks off.
                       if (m.candidatesRead) state.showCandidates = false;
                   },
                   [&](const PlaceDigitsMove& m) {
                       for (const Placement& p : m.placements)
                           ForBothCopies({p.grid, p.column, p.row}, [&](int g, int c, int r) {
                               board.cellValue[g][c][r] = static_cast<std::uint8_t>(p.digit);
                           });
                   },
                   [&](const ToggleCandidatesMove&) {
                       // The flag flip and the clearing form one move, so one revert brings back
                       // both the flag and the old marks.
                       state.showCandidates = !state.showCandidates;
                       ClearAllMarks(board);
                   },
                   [&](const SetOptionMove& m) {
                       // This switch never changes showCandidates; that option changes only
                       // through ToggleCandidatesMove or LoadMove.
                       switch (m.option) {
                       case GameOption::Difficulty:
                           state.difficulty = m.value;
                           break;
                       case GameOption::ShowDigits:
                           state.showDigits = m.value != 0;
                           break;
                       case GameOption::KeepSymmetry:
                           state.keepSymmetry = m.value != 0;
                           break;
                       case GameOption::SameDigitHighlight:
                           state.sameDigitHighlight = m.value != 0;
                           break;
                       }
                   },
               },
               move);
}

// Only this one stored copy is written. For a shared cell, a MoveResult lists each changed copy
// separately, so each is put back.
void PutContent(Board& board, const CellRef& cell, const CellContent& content) {
    board.cellValue[cell.grid][cell.column][cell.row] = content.value;
    board.clueValue[cell.grid][cell.column][cell.row] = content.clue;
    std::copy(content.marks.begin(), content.marks.end(),
              board.candidateFlag[cell.grid][cell.column][cell.row]);
}

// Puts back the options a move changed from `from` to `to` (as `to` had
// them before), leaving every other option as it stands now: an undo of a
// value does not take back a later switch to letters.
void PutChangedOptions(GameState& state, const GameOptions& from, const GameOptions& to) {
    // Only options that differ between from and to are written. Example: the move turned
    // keepSymmetry off, then letters were chosen later. Reverting puts keepSymmetry back on and
    // leaves showDigits false.
    if (from.difficulty != to.difficulty) state.difficulty = to.difficulty;
    if (from.showDigits != to.showDigits) state.showDigits = to.showDigits;
    if (from.keepSymmetry != to.keepSymmetry) state.keepSymmetry = to.keepSymmetry;
    if (from.showCandidates != to.showCandidates) state.showCandidates = to.showCandidates;
    if (from.sameDigitHighlight != to.sameDigitHighlight)
        state.sameDigitHighlight = to.sameDigitHighlight;
}

} // namespace

CellContent ContentOf(const Board& board, const CellRef& cell) {
    // Index 0 of the marks is copied too, so a change to that flag alone still counts as a changed
    // cell.
    CellContent content;
    content.value = board.cellValue[cell.grid][cell.column][cell.row];
    content.clue = board.clueValue[cell.grid][cell.column][cell.row];
    const bool* marks = board.candidateFlag[cell.grid][cell.column][cell.row];
    std::copy(marks, marks + 10, content.marks.begin());
    return content;
}

GameOptions OptionsOf(const GameState& state) {
    return {state.difficulty, state.showDigits, state.keepSymmetry, state.showCandidates,
            state.sameDigitHighlight};
}

bool MoveResult::ChangedValues() const {
    // Marks are ignored here: a move that only toggles marks returns false.
    return std::any_of(cells.begin(), cells.end(), [](const CellChange& change) {
        return change.before.value != change.after.value || change.before.clue != change.after.clue;
    });
}

namespace {

// True when two arrays of one shape hold the same bytes.
template <typename Array> bool SameBytes(const Array& now, const Array& then) {
    // Compares raw bytes, so the arrays must be of one type and shape; a bool's bytes here are 0
    // or 1.
    return std::memcmp(&now, &then, sizeof now) == 0;
}

} // namespace

MoveResult ApplyMove(Board& board, GameState& state, const Move& move) {
    // Validation comes first so that a throw leaves nothing half written.
    Validate(board, move);
    MoveResult result;
    result.optionsBefore = OptionsOf(state);
    result.statusBefore = state.status;
    // A full copy taken before the write; the diff below compares it with the board as settled.
    const Board before = board;
    Write(board, state, move);
    // Settling brings the shared copies in step before the diff. A lower copy overwritten by its
    // upper copy therefore shows up as a change and is reverted too.
    SettleStatus(board, state);
    // Most moves touch a few grids: a grid (or column) whose bytes are all
    // as before holds no changed cell.
    const auto gridSame = [&](int g) {
        // A grid equal byte for byte in all three arrays is skipped whole, cell by cell comparison
        // included.
        return SameBytes(board.cellValue[g], before.cellValue[g]) &&
               SameBytes(board.clueValue[g], before.clueValue[g]) &&
               SameBytes(board.candidateFlag[g], before.candidateFlag[g]);
    };
    const auto columnSame = [&](int g, int c) {
        return SameBytes(board.cellValue[g][c], before.cellValue[g][c]) &&
               SameBytes(board.clueValue[g][c], before.clueValue[g][c]) &&
               SameBytes(board.candidateFlag[g][c], before.candidateFlag[g][c]);
    };
    // Grid, column, row order is the order in which result.cells lists the changes.
    for (int g = 1; g <= kGrids; ++g) {
        if (gridSame(g)) continue;
        for (int c = 1; c <= 9; ++c) {
            if (columnSame(g, c)) continue;
            for (int r = 1; r <= 9; ++r) {
                const CellRef cell{g, c, r};
                const CellContent old = ContentOf(before, cell), now = ContentOf(board, cell);
                // Example: SetValueMove with 5 on a shared cell whose copies held 0 yields two
                // entries, one for each copy, each with value 0 before and 5 after.
                if (old != now) result.cells.push_back({cell, old, now});
            }
        }
    }
    // Taken after Write, so optionsAfter differs from optionsBefore only where a SetOptionMove or
    // a marks toggle changed something.
    result.optionsAfter = OptionsOf(state);
    result.statusAfter = state.status;
    return result;
}

void RevertMove(Board& board, GameState& state, const MoveResult& result) {
    // Each cell gets its whole prior content back. Reverting newest first means every `before`
    // meets the board exactly as that move left it.
    for (const CellChange& change : result.cells) PutContent(board, change.cell, change.before);
    // The arguments run after then before, so each option this move changed returns to its old
    // value.
    PutChangedOptions(state, result.optionsAfter, result.optionsBefore);
    // The board is now as it was, shared copies included: the status is
    // decided on it as it stands.
    DecideStatus(board, state);
}

void ReapplyMove(Board& board, GameState& state, const MoveResult& result) {
    // The mirror of RevertMove: each cell takes what the move wrote, and options go from before to
    // after. Oldest first keeps each `after` consistent.
    for (const CellChange& change : result.cells) PutContent(board, change.cell, change.after);
    PutChangedOptions(state, result.optionsBefore, result.optionsAfter);
    DecideStatus(board, state);
}

} // namespace rg
