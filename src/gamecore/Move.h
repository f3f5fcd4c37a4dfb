// Moves: every change of the board and of the game's options as a value, applied in one place,
// reporting what it replaced so that it can be reverted exactly.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "Board.h"
#include "GameState.h"
#include "Status.h"

namespace rg {

// A cell is named by the copy the board click finds (for a shared cell the
// upper copy); a move on a cell writes both of its copies.
struct SetValueMove { // a player value 0..9 (0 empties the cell) in a cell without a clue
    CellRef cell;
    int value = 0;
};
struct SetClueMove { // own board: clue and value 1..9; 0 empties value and clue
    CellRef cell;
    int value = 0;
};
struct AddMarkMove { // one mark 0..9 (0: a flag nothing reads); then every lower copy's marks
                     // become those of its upper copy
    CellRef cell;
    int digit = 0;
};
struct ToggleMarkMove { // one mark 1..9 of an empty cell set when clear, cleared when set, in
                        // both copies (as the upper copy had it)
    CellRef cell;
    int digit = 1;
};
struct ClearCellMarksMove { // the nine marks of one cell
    CellRef cell;
};
struct ClearMarksMove {}; // every candidate mark
struct MergeMarksMove {}; // both copies of a shared cell keep only the marks set in both
struct SetMarksMove {     // the marks of `computed` replace every mark, then merged
    std::shared_ptr<const Board> computed;
};
struct RestartMove {};    // every mark cleared, every cell that is not a clue emptied
struct ClearBoardMove {}; // every value, clue and mark cleared
struct ShuffleMove {      // the shuffled board replaces the board
    std::shared_ptr<const Board> shuffled;
};
struct LoadMove { // a board read from a file replaces the board
    std::shared_ptr<const Board> loaded;
    bool candidatesRead = false; // the file's marks were read: automatic marks go off
};
struct PlaceDigitsMove { // the solver's placements, each into every copy of its cell
    std::vector<Placement> placements;
};
struct ToggleCandidatesMove {}; // showCandidates flipped, every mark cleared

// The options the menu sets.
enum class GameOption { Difficulty, ShowDigits, KeepSymmetry, SameDigitHighlight };
struct SetOptionMove {
    GameOption option = GameOption::Difficulty;
    int value = 0; // the difficulty 0..3, or 0 / 1 for a switch
};

using Move =
    std::variant<SetValueMove, SetClueMove, AddMarkMove, ToggleMarkMove, ClearCellMarksMove,
                 ClearMarksMove, MergeMarksMove, SetMarksMove, RestartMove, ClearBoardMove,
                 ShuffleMove, LoadMove, PlaceDigitsMove, ToggleCandidatesMove, SetOptionMove>;

// What one stored cell holds.
struct CellContent {
    std::uint8_t value = 0;
    std::uint8_t clue = 0;
    std::array<bool, 10> marks{};
    friend bool operator==(const CellContent&, const CellContent&) = default;
};

struct CellChange {
    CellRef cell;
    CellContent before;
    CellContent after;
};

// The options a move may change.
struct GameOptions {
    int difficulty = 0;
    bool showDigits = true;
    bool keepSymmetry = true;
    bool showCandidates = false;
    bool sameDigitHighlight = true;
    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

// What a move changed: every stored cell (both copies of a shared one) in
// grid, column, row order, the options, and the status before and after.
struct MoveResult {
    std::vector<CellChange> cells;
    GameOptions optionsBefore;
    GameOptions optionsAfter;
    BoardStatus statusBefore = BoardStatus::Clean;
    BoardStatus statusAfter = BoardStatus::Clean;

    bool ChangedSomething() const { return !cells.empty() || optionsBefore != optionsAfter; }
    // True when the move wrote a value or clue, not only marks.
    bool ChangedValues() const;
};

// Applies the move: writes the board and the options, brings the shared
// copies in step (the upper copy wins), then decides the status (tally,
// clue count, boardSolved, status). A cell outside 1..9 or a value, clue or
// digit outside its range is a programming error and throws
// std::out_of_range; the board is then unchanged.
MoveResult ApplyMove(Board& board, GameState& state, const Move& move);

// Puts back exactly what the move replaced (cells and options) and decides
// the status again. Moves are reverted newest first.
void RevertMove(Board& board, GameState& state, const MoveResult& result);

// Makes a reverted move again: puts back what it wrote (cells and options)
// and decides the status again. Moves are made again oldest first.
void ReapplyMove(Board& board, GameState& state, const MoveResult& result);

// The content of one stored cell, and the options of a state.
CellContent ContentOf(const Board& board, const CellRef& cell);
GameOptions OptionsOf(const GameState& state);

} // namespace rg
