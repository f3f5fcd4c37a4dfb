// Moves: what each one writes into both copies, the status decided after it, what it reports,
// and that reverting puts back exactly what it replaced.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "Move.h"
#include "SessionRules.h"
#include "Shuffle.h"

namespace rg {
namespace {

// A game in progress: clues, a few player values, marks in some empty cells.
Board GameInProgress() {
    // The solved board is the source of every digit written below, so each player value and each
    // tested value agrees with the solution.
    const Board solved = fixtures::PatternSolvedBoard();
    Board board = fixtures::PuzzleFrom(solved, 40, 3);
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                // Cells already filled, clues included, and lower copies are skipped, so every
                // value or mark starts from an upper copy or an unshared cell and is mirrored from
                // there.
                if (board.cellValue[g][c][r] != 0 || IsLowerCopy(g, c, r)) continue;
                // The sums pick a fixed, spread-out set of cells: for an empty upper or unshared
                // cell, grid 1, column 2, row 2 gives 1 + 4 + 2 = 7 and gets its solution digit;
                // grid 1, column 1, row 3 gives 6 there, fails, but gives 1 + 1 + 3 = 5 below and
                // gets a mark.
                if ((g + 2 * c + r) % 7 == 0)
                    fixtures::SetBoth(board, g, c, r, solved.cellValue[g][c][r]);
                else if ((g + c + r) % 5 == 0) {
                    // One mark per chosen cell, at digit (c + r) % 9 + 1, which always lies in
                    // 1..9: column 1, row 3 marks digit 5. The "cell marks cleared" case relies on
                    // there being only one.
                    board.candidateFlag[g][c][r][(c + r) % 9 + 1] = true;
                    // The mark is copied to the other copy of a shared cell so both copies agree
                    // before any move, as SharedCopiesEqual later demands.
                    const CellRef other = OtherCopy(g, c, r);
                    if (other.grid != 0)
                        board.candidateFlag[other.grid][other.column][other.row][(c + r) % 9 + 1] =
                            true;
                }
            }
    return board;
}

// The first empty upper copy of a shared cell, and a player value's cell.
CellRef EmptySharedCell(const Board& board) {
    // Scans grid, then column, then row, so the same board always yields the same cell.
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (board.cellValue[g][c][r] == 0 && OtherCopy(g, c, r).grid != 0 &&
                    !IsLowerCopy(g, c, r))
                    return {g, c, r};
    // A default CellRef; callers test its grid against 0 to see that nothing was found.
    return {};
}

// Called with an upper copy, so the result is that cell's lower copy.
CellRef Lower(const CellRef& cell) {
    return OtherCopy(cell.grid, cell.column, cell.row);
}

// Linear search of the reported changes for one cell.
bool Listed(const MoveResult& result, const CellRef& cell) {
    for (const CellChange& change : result.cells)
        if (change.cell == cell) return true;
    return false;
}

// One table row: the name feeds SCOPED_TRACE, move builds the move from the board it will be
// applied to, and check inspects the outcome.
struct MoveCase {
    const char* name;
    std::function<Move(const Board&)> move;
    // What must hold after the move, on the board and state it produced.
    std::function<void(const Board& before, const Board& after, const GameState&)> check;
};

TEST(Move, EachMoveWritesBothCopiesDecidesTheStatusAndRevertsExactly) {
    const Board start = GameInProgress();
    // Taken from the unchanged start board, so every case that names it uses the same cell.
    const CellRef shared = EmptySharedCell(start);
    ASSERT_NE(shared.grid, 0);
    const Board solved = fixtures::PatternSolvedBoard();
    // The solution digit for that cell, so the value, clue and placement moves write a digit that
    // fits the solved pattern.
    const int digit = solved.cellValue[shared.grid][shared.column][shared.row];

    const MoveCase cases[] = {
        {"value into a shared cell",
         [&](const Board&) {
             // Written into the upper copy only; the check looks at the lower copy to prove the
             // move mirrored it.
             return SetValueMove{shared, digit};
         },
         [&](const Board&, const Board& after, const GameState&) {
             EXPECT_EQ(after.cellValue[shared.grid][shared.column][shared.row], digit);
             const CellRef lower = Lower(shared);
             EXPECT_EQ(after.cellValue[lower.grid][lower.column][lower.row], digit);
         }},
        {"clue into a shared cell",
         [&](const Board&) {
             // A clue also fills the cell's value, in the lower copy as well, as both expectations
             // below require.
             return SetClueMove{shared, digit};
         },
         [&](const Board&, const Board& after, const GameState&) {
             const CellRef lower = Lower(shared);
             EXPECT_EQ(after.clueValue[lower.grid][lower.column][lower.row], digit);
             EXPECT_EQ(after.cellValue[lower.grid][lower.column][lower.row], digit);
         }},
        {"mark",
         [&](const Board&) {
             return AddMarkMove{shared, 4};
         },
         [&](const Board&, const Board& after, const GameState&) {
             const CellRef lower = Lower(shared);
             EXPECT_TRUE(after.candidateFlag[lower.grid][lower.column][lower.row][4]);
         }},
        {"cell marks cleared",
         [&](const Board& board) {
             // Finds the first marked cell that has another copy; since GameInProgress gives each
             // marked cell one digit in both copies, clearing it removes exactly two flags. The
             // shared cell is the fallback when no such mark exists.
             for (int g = 1; g <= 9; ++g)
                 for (int c = 1; c <= 9; ++c)
                     for (int r = 1; r <= 9; ++r)
                         for (int d = 1; d <= 9; ++d)
                             if (board.candidateFlag[g][c][r][d] && OtherCopy(g, c, r).grid != 0)
                                 return Move{ClearCellMarksMove{{g, c, r}}};
             return Move{ClearCellMarksMove{shared}};
         },
         [&](const Board& before, const Board& after, const GameState&) {
             // Counts flags set at the start and unset after the move; flags newly set do not
             // count.
             int cleared = 0;
             for (int g = 1; g <= 9; ++g)
                 for (int c = 1; c <= 9; ++c)
                     for (int r = 1; r <= 9; ++r)
                         for (int d = 1; d <= 9; ++d)
                             cleared += before.candidateFlag[g][c][r][d] &&
                                        !after.candidateFlag[g][c][r][d];
             EXPECT_EQ(cleared, 2); // the one mark, in both copies
         }},
        {"every mark cleared", [](const Board&) { return ClearMarksMove{}; },
         [](const Board&, const Board& after, const GameState&) {
             // Reads candidateFlag as one contiguous block of 10000 flags, index 0 of every
             // dimension included, so no flag anywhere may remain.
             EXPECT_TRUE(std::all_of(&after.candidateFlag[0][0][0][0],
                                     &after.candidateFlag[0][0][0][0] + 10000,
                                     [](bool flag) { return !flag; }));
         }},
        {"restart", [](const Board&) { return RestartMove{}; },
         [](const Board&, const Board& after, const GameState& state) {
             // Slot 0 of the tally is expected to cover every distinct cell except the clues, the
             // same count the clear case below expects once no clue is left.
             EXPECT_EQ(state.counts.digitTally[0], kCellsDistinct - ClueCount(after));
         }},
        {"clear", [](const Board&) { return ClearBoardMove{}; },
         [](const Board&, const Board&, const GameState& state) {
             EXPECT_EQ(state.counts.digitTally[0], kCellsDistinct);
             EXPECT_EQ(state.counts.clueCount, 0);
         }},
        {"solver placements",
         [&](const Board&) {
             // One placement, given as grid, column, row and digit, into the upper copy of the
             // shared cell.
             return PlaceDigitsMove{{{shared.grid, shared.column, shared.row, digit}}};
         },
         [&](const Board&, const Board& after, const GameState&) {
             const CellRef lower = Lower(shared);
             EXPECT_EQ(after.cellValue[lower.grid][lower.column][lower.row], digit);
         }},
        {"shuffle result",
         [](const Board& board) {
             // The shuffle runs on a copy with a fixed seed, so the board handed to the move is
             // the same each run and the board being tested is untouched until the move is
             // applied.
             auto shuffled = std::make_shared<Board>(board);
             RandomSource random(9);
             ShuffleBoard(*shuffled, true, random);
             return ShuffleMove{shuffled};
         },
         [](const Board& before, const Board& after, const GameState& state) {
             EXPECT_EQ(ClueCount(after), ClueCount(before));
             EXPECT_EQ(state.counts.clueCount, ClueCount(before));
         }},
        {"load with marks",
         [&](const Board&) {
             // With the second argument true, loading a solved board switches candidate display
             // off and settles the status to Solved.
             return LoadMove{std::make_shared<Board>(solved), true};
         },
         [](const Board&, const Board&, const GameState& state) {
             EXPECT_FALSE(state.showCandidates);
             EXPECT_EQ(state.status, BoardStatus::Solved);
         }},
        {"load without marks",
         [&](const Board&) {
             // With false, showCandidates keeps the true the loop gave it before the move.
             return LoadMove{std::make_shared<Board>(solved), false};
         },
         [](const Board&, const Board&, const GameState& state) {
             EXPECT_TRUE(state.showCandidates);
         }},
        {"marks switched", [](const Board&) { return ToggleCandidatesMove{}; },
         [](const Board&, const Board&, const GameState& state) {
             // The loop starts every case with showCandidates true, so one toggle must turn it
             // off.
             EXPECT_FALSE(state.showCandidates);
         }},
        {"difficulty",
         [](const Board&) {
             return SetOptionMove{GameOption::Difficulty, 3};
         },
         [](const Board&, const Board&, const GameState& state) {
             EXPECT_EQ(state.difficulty, 3);
         }},
        {"letters",
         [](const Board&) {
             // ShowDigits set to 0 turns digit display off.
             return SetOptionMove{GameOption::ShowDigits, 0};
         },
         [](const Board&, const Board&, const GameState& state) {
             EXPECT_FALSE(state.showDigits);
         }},
    };
    // Every case starts from its own copy of the start board and a fresh, settled state, so cases
    // cannot affect one another.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = start;
        GameState state;
        // Set before settling so the toggle and load cases have a true value to change.
        state.showCandidates = true;
        // Settled before the snapshot, so stateBefore holds the status and counts that revert must
        // bring back.
        SettleStatus(board, state);
        const GameState stateBefore = state;
        const Move move = c.move(board);
        const MoveResult result = ApplyMove(board, state, move);
        // The check gets start as the before board, which equals the board as it stood before this
        // move.
        c.check(start, board, state);

        // The status is the one the core decides for the board as it now is.
        GameState decided = state;
        // DecideStatus run on a copy gives the reference: the status and counts the move left
        // behind must equal a fresh decision for the new board.
        DecideStatus(board, decided);
        EXPECT_EQ(state.status, decided.status);
        EXPECT_EQ(state.counts, decided.counts);
        EXPECT_EQ(result.statusAfter, state.status);
        EXPECT_TRUE(fixtures::SharedCopiesEqual(board));
        // Every changed cell is reported, both copies of a shared one.
        for (const CellChange& change : result.cells) {
            // Each reported change must carry the content from the start board and the content now
            // on the board.
            EXPECT_EQ(change.before, ContentOf(start, change.cell));
            EXPECT_EQ(change.after, ContentOf(board, change.cell));
            const CellRef other = OtherCopy(change.cell.grid, change.cell.column, change.cell.row);
            // Only value changes must name the other copy; a change to marks alone is not checked
            // here.
            if (other.grid != 0 && change.before.value != change.after.value) {
                EXPECT_TRUE(Listed(result, other));
            }
        }
        // Counts cells whose content differs between start and now, so a report that lists
        // unchanged cells or misses a changed one makes the sizes disagree.
        int changed = 0;
        for (int g = 1; g <= 9; ++g)
            for (int cl = 1; cl <= 9; ++cl)
                for (int r = 1; r <= 9; ++r)
                    changed += ContentOf(start, {g, cl, r}) != ContentOf(board, {g, cl, r});
        EXPECT_EQ(static_cast<std::size_t>(changed), result.cells.size());
        // Where a move changes no cell, as an option change may, cells is empty, yet
        // ChangedSomething must still be true.
        EXPECT_TRUE(result.ChangedSomething());

        // Reverting the single result must restore the board, and the options, status, counts and
        // solved flag of the settled state from before the move.
        RevertMove(board, state, result);
        EXPECT_TRUE(SameContent(board, start));
        EXPECT_EQ(OptionsOf(state), OptionsOf(stateBefore));
        EXPECT_EQ(state.status, stateBefore.status);
        EXPECT_EQ(state.counts, stateBefore.counts);
        EXPECT_EQ(state.boardSolved, stateBefore.boardSolved);
    }
}

// A long run of moves of every kind, reverted newest first, gives back the
// board it started from, byte for byte.
TEST(Move, AStreamOfMovesRevertsToTheStart) {
    const Board solved = fixtures::PatternSolvedBoard();
    Board board = GameInProgress();
    GameState state;
    // Settled first, so the start snapshot and the options come from a state with a decided
    // status.
    SettleStatus(board, state);
    const Board start = board;
    const GameOptions options = OptionsOf(state);
    // Fixed seed: the same 400 moves every run, which makes a failure repeatable.
    RandomSource random(5);
    std::vector<MoveResult> done;
    for (int i = 0; i < 400; ++i) {
        // Cells are numbered from 1 in each coordinate, hence the offset by one.
        const CellRef cell{1 + random.Random(9), 1 + random.Random(9), 1 + random.Random(9)};
        // A value move onto a clue cell is rejected, as the third test shows, so clue cells get a
        // clue move instead.
        const bool clue = board.clueValue[cell.grid][cell.column][cell.row] != 0;
        Move move;
        switch (random.Random(8)) {
        case 0:
            move = clue ? Move{SetClueMove{cell, random.Random(10)}}
                        : Move{SetValueMove{cell, random.Random(10)}};
            break;
        case 1:
            move = SetClueMove{cell, random.Random(10)};
            break;
        case 2:
            move = AddMarkMove{cell, random.Random(10)};
            break;
        case 3:
            move = ClearCellMarksMove{cell};
            break;
        case 4:
            // Places the solution digit; on a clue cell the placement is replaced by a
            // MergeMarksMove.
            move = PlaceDigitsMove{{{cell.grid, cell.column, cell.row,
                                     solved.cellValue[cell.grid][cell.column][cell.row]}}};
            if (clue) move = MergeMarksMove{};
            break;
        case 5:
            // Restart on one of ten outcomes of Random(10), a candidate toggle otherwise.
            move = random.Random(10) == 0 ? Move{RestartMove{}} : Move{ToggleCandidatesMove{}};
            break;
        case 6: {
            // The shuffle works on a copy of the current board; whether the second argument is
            // true is drawn at random too.
            auto shuffled = std::make_shared<Board>(board);
            ShuffleBoard(*shuffled, random.Random(2) == 0, random);
            move = ShuffleMove{shuffled};
            break;
        }
        default:
            // Random(4) keeps the difficulty below 4, the value the third test shows to be out of
            // range.
            move = SetOptionMove{GameOption::Difficulty, random.Random(4)};
            break;
        }
        // Every result is kept in order so the whole run can be undone.
        done.push_back(ApplyMove(board, state, move));
        // The index of the failing move goes into the message.
        ASSERT_TRUE(fixtures::SharedCopiesEqual(board)) << i;
    }
    // Newest first, because each result records content as it was just before its own move;
    // reverting in another order would restore content that later moves had already replaced.
    for (auto it = done.rbegin(); it != done.rend(); ++it) RevertMove(board, state, *it);
    EXPECT_TRUE(SameContent(board, start));
    EXPECT_EQ(OptionsOf(state), options);
}

// A move with a cell, value or digit out of range is a programming error:
// it throws and leaves board and state as they were.
TEST(Move, OutOfRangeMovesThrowAndChangeNothing) {
    Board board = GameInProgress();
    CellRef clueCell;
    // Searches column by column along row 5 of grid 5 for a clue, to build a value move onto a
    // clue cell.
    for (int c = 1; c <= 9 && clueCell.grid == 0; ++c)
        if (board.clueValue[5][c][5] != 0) clueCell = {5, c, 5};
    ASSERT_NE(clueCell.grid, 0);
    // One bad argument per entry: grid 0 and 10, column 10, value 10, a value onto a clue, clue
    // -1, mark 10, digit 0, null board pointers and difficulty 4.
    const Move bad[] = {
        SetValueMove{{0, 1, 1}, 1},     SetValueMove{{5, 10, 1}, 1},
        SetValueMove{{5, 1, 1}, 10},    SetValueMove{clueCell, 1},
        SetClueMove{{5, 5, 5}, -1},     AddMarkMove{{5, 5, 5}, 10},
        ClearCellMarksMove{{10, 1, 1}}, PlaceDigitsMove{{{5, 5, 5, 0}}},
        SetMarksMove{nullptr},          ShuffleMove{nullptr},
        LoadMove{nullptr, true},        SetOptionMove{GameOption::Difficulty, 4},
    };
    for (const Move& move : bad) {
        // A fresh settled state per move, so an earlier throw cannot hand a changed state to the
        // next move.
        GameState state;
        SettleStatus(board, state);
        const Board before = board;
        EXPECT_THROW(ApplyMove(board, state, move), std::out_of_range);
        // Only the board is compared: a throw must leave every cell as it was.
        EXPECT_TRUE(SameContent(board, before));
    }
}

// The session rules: a new game is timed from now and not finished; ending
// the timing says whether the game was timed; clearing the marks is a move.
TEST(Session, TimingStartsAndEndsAndMarksClearAsAMove) {
    GameState state;
    // Set first so the test can see StartTiming clear it.
    state.finishing = true;
    StartTiming(state, 42.5);
    EXPECT_TRUE(state.timedGame);
    EXPECT_FALSE(state.finishing);
    EXPECT_EQ(state.gameStartTime, 42.5);
    EXPECT_EQ(state.finishTime, "X");
    // Ending returns true only while a game is timed; the second call finds the timing already
    // ended.
    EXPECT_TRUE(EndTiming(state));
    EXPECT_FALSE(state.timedGame);
    EXPECT_FALSE(EndTiming(state));

    Board board = GameInProgress();
    const Board start = board;
    // The state from the timing steps is reused; settling fits its status and counts to the new
    // board.
    SettleStatus(board, state);
    const MoveResult cleared = ClearMarks(board, state);
    EXPECT_FALSE(cleared.cells.empty());
    // Only marks change, no values, yet the result lists the cells, so it can be reverted like any
    // move.
    EXPECT_FALSE(cleared.ChangedValues());
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (int d = 0; d <= 9; ++d) ASSERT_FALSE(board.candidateFlag[g][c][r][d]);
    RevertMove(board, state, cleared);
    EXPECT_TRUE(SameContent(board, start));
}

} // namespace
} // namespace rg
