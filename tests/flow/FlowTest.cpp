// The game flow without a screen: a pad entry draws only what changed, the status and beep after
// a move, the finish read from the status, the session rules, the commands, and moves that revert.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "BoardDrawing.h"
#include "FlowFixture.h"
#include "Menu.h"
#include "Panels.h"
#include "Solver.h"

namespace rg::flowtest {
namespace {

using Mode = GameFlow::Mode;

Board Solution() {
    Board solved = Puzzle();
    RunSolverPasses(solved);
    return solved;
}

int SolvedValue(const CellRef& cell) {
    static const Board solved = Solution();
    return solved.cellValue[cell.grid][cell.column][cell.row];
}

// The ground of a cell: one pixel clear of its lines, one more on the right
// and bottom of a box.
Rect Ground(const CellRef& cell) {
    const int x0 = gridOriginX[cell.grid] + (cell.column - 1) * kCellWidth + 1;
    const int y0 = gridOriginY[cell.grid] + (cell.row - 1) * kCellHeight + 1;
    return {x0, y0, x0 + 26 - (cell.column % 3 == 0), y0 + 20 - (cell.row % 3 == 0)};
}

// The grid whose pixels hold the fill, and the cell of that grid, or grid 0
// when the fill lies outside the board.
CellRef CellOf(const uitest::FillCall& fill) {
    for (int g = 1; g <= kGrids; ++g)
        if (fill.x1 >= gridOriginX[g] && fill.x2 < gridOriginX[g] + kGridWidth &&
            fill.y1 >= gridOriginY[g] && fill.y2 < gridOriginY[g] + kGridHeight)
            return {g, (fill.x1 - gridOriginX[g]) / kCellWidth + 1,
                    (fill.y1 - gridOriginY[g]) / kCellHeight + 1};
    return {};
}

// The upper copy of a cell (the one whose record the drawing keeps).
CellRef Upper(const CellRef& cell) {
    if (!IsLowerCopy(cell.grid, cell.column, cell.row)) return cell;
    return OtherCopy(cell.grid, cell.column, cell.row);
}

CellRef FirstOpenSharedCell(const Board& board) {
    for (const CellRef& cell : OpenCells(board))
        if (OtherCopy(cell.grid, cell.column, cell.row).grid != 0) return cell;
    return {};
}

// A value entered with the pad into a shared cell: the pad's picture put
// back, then one ground and one digit drawn for the two copies, and nothing
// else on the board; the flow decided one move, a value for that cell.
TEST(Flow, APadEntryDrawsOnlyTheCellItChanged) {
    FlowGame game;
    game.StartLoop(Puzzle());
    const CellRef cell = FirstOpenSharedCell(game.board);
    ASSERT_NE(cell.grid, 0);
    const int value = SolvedValue(cell);
    game.Click(FlowGame::CellCentre(cell));
    ASSERT_TRUE(game.flow.PadOpen());
    const Point square = FlowGame::PadSquare(cell, value);
    game.flow.MouseMoved(square.x, square.y);
    game.surface.Clear();
    game.calls.moves.clear();
    game.Click(square);
    ASSERT_FALSE(game.flow.PadOpen());

    ASSERT_EQ(game.surface.picturesPut.size(), 1u); // the board under the pad
    std::vector<uitest::FillCall> onBoard;
    for (const uitest::FillCall& fill : game.surface.fills)
        if (CellOf(fill).grid != 0) onBoard.push_back(fill);
    ASSERT_EQ(onBoard.size(), 1u);
    EXPECT_EQ(onBoard[0], (uitest::FillCall{Ground(cell).x1, Ground(cell).y1, Ground(cell).x2,
                                            Ground(cell).y2, kWhite, kWhite}));
    const Rect ground = Ground(cell);
    const auto digit = game.surface.At(ground.x1 + 7, ground.y1 - 1);
    ASSERT_EQ(digit.size(), 1u);
    EXPECT_EQ(digit[0].text, std::to_string(value));
    ASSERT_EQ(game.calls.moves.size(), 1u);
    const auto* entry = std::get_if<SetValueMove>(&game.calls.moves[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->cell, cell);
    EXPECT_EQ(entry->value, value);
    EXPECT_EQ(game.calls.results[0].cells.size(), 2u); // both copies
}

// With the marks shown, an entry draws the entered cell and the cells whose
// marks it changed, each once, and no other; the record then matches what a
// whole drawing would show.
TEST(Flow, WithMarksShownAnEntryDrawsTheCellsWhoseMarksChanged) {
    FlowGame game;
    game.flow.MenuEvent(Command::ToggleCandidates);
    game.StartLoop(Puzzle());
    const CellRef cell = OpenCells(game.board)[7];
    const DrawState before = game.flow.Shown();
    game.surface.Clear();
    game.EnterWithPad(cell, SolvedValue(cell));
    const DrawState& after = game.flow.Shown();

    std::set<std::tuple<int, int, int>> changed, drawn;
    for (int g = 1; g <= kGrids; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (!(before.cells[g][c][r] == after.cells[g][c][r])) changed.insert({g, c, r});
    for (const uitest::FillCall& fill : game.surface.fills) {
        // Grounds and mark places are one colour; the pad's squares, drawn
        // over the board too, have a black border.
        const CellRef at = CellOf(fill);
        if (at.grid == 0 || fill.pen != fill.fill) continue;
        const CellRef upper = Upper(at);
        drawn.insert({upper.grid, upper.column, upper.row});
    }
    EXPECT_GT(changed.size(), 1u);
    EXPECT_EQ(drawn, changed);
    for (int g = 1; g <= kGrids; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                if (IsLowerCopy(g, c, r)) continue;
                ASSERT_EQ(after.cells[g][c][r], CellToShow(game.board, game.state, g, c, r));
            }
    EXPECT_LT(drawn.size(), 60u);
}

// A board put in place from outside: the redraw draws every distinct cell
// once, the shared copies' pixels once.
TEST(Flow, RedrawBoardDrawsEveryDistinctCellOnce) {
    FlowGame game;
    game.board = Puzzle();
    game.surface.Clear();
    game.flow.RedrawBoard();
    std::set<std::tuple<int, int, int>> grounds;
    int fills = 0;
    for (const uitest::FillCall& fill : game.surface.fills) {
        const CellRef at = CellOf(fill);
        if (at.grid == 0 || !(fill == uitest::FillCall{Ground(at).x1, Ground(at).y1, Ground(at).x2,
                                                       Ground(at).y2, fill.pen, fill.fill}))
            continue;
        ++fills;
        const CellRef upper = Upper(at);
        grounds.insert({upper.grid, upper.column, upper.row});
    }
    EXPECT_EQ(fills, kCellsDistinct);
    EXPECT_EQ(grounds.size(), static_cast<std::size_t>(kCellsDistinct));
}

// The status after each move is decided in the core; the line shows its
// text, and the flow beeps once for an entry that breaks the rule, not for
// one that does not nor for a mark.
TEST(Flow, TheStatusLineAndTheBeepFollowTheDecision) {
    FlowGame game;
    game.StartLoop(Puzzle());
    EXPECT_EQ(game.state.status, BoardStatus::Clean);
    const int beepsAtStart = game.host.beeps;

    const CellRef cell = OpenCells(game.board).front();
    game.Click(FlowGame::CellCentre(cell));
    game.Type(static_cast<char>('0' + SolvedValue(cell)));
    EXPECT_EQ(game.state.status, BoardStatus::Clean);
    EXPECT_EQ(game.host.beeps, beepsAtStart);

    // The solution's digit of one open cell typed into another open cell of
    // the same row, column or box of the same grid: a repeated digit.
    const std::vector<CellRef> open = OpenCells(game.board);
    CellRef first{}, second{};
    for (const CellRef& a : open)
        for (const CellRef& b : open)
            if (first.grid == 0 && a.grid == b.grid && a.row == b.row && a.column != b.column) {
                first = a;
                second = b;
            }
    ASSERT_NE(first.grid, 0);
    game.EnterWithPad(first, SolvedValue(first));
    ASSERT_EQ(game.state.status, BoardStatus::Clean);
    game.surface.Clear();
    game.EnterWithPad(second, SolvedValue(first));
    EXPECT_EQ(game.state.status, BoardStatus::Conflict);
    EXPECT_EQ(game.host.beeps, beepsAtStart + 1);
    const auto status = game.surface.At(statusTextPlace.x, statusTextPlace.y);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].text, statusConflictText);

    // A mark is no change of values: no status update, no beep.
    const CellRef empty = OpenCells(game.board).front();
    game.Click(FlowGame::CellCentre(empty), MouseButton::Right);
    game.Type('4');
    EXPECT_TRUE(game.board.candidateFlag[empty.grid][empty.column][empty.row][4]);
    EXPECT_EQ(game.host.beeps, beepsAtStart + 1);

    // Erased again, the board is clean; the line says so, without a beep.
    game.Click(FlowGame::CellCentre(second), MouseButton::Right);
    EXPECT_EQ(game.state.status, BoardStatus::Clean);
    EXPECT_EQ(game.host.beeps, beepsAtStart + 1);
    EXPECT_EQ(game.surface.At(statusTextPlace.x, statusTextPlace.y).back().text, statusCleanText);
}

// A timed game ends when its board is solved, read from the status: the
// clock's final time goes to the hall of fame and the loop ends. An untimed
// solved board does not end the loop.
TEST(Flow, TheFinishReadsTheStatus) {
    for (const bool timed : {true, false}) {
        SCOPED_TRACE(timed);
        FlowGame game;
        game.host.now = 100.0;
        if (timed) {
            game.flow.MenuEvent(Command::StartNewGame);
            ASSERT_TRUE(game.state.timedGame);
        } else {
            game.StartLoop(Puzzle());
        }
        Board solution = game.board;
        RunSolverPasses(solution);
        ASSERT_EQ(DigitTally(solution)[0], 0);
        const std::vector<CellRef> open = OpenCells(game.board);
        // All but the last open cell filled as a player would have.
        for (std::size_t i = 0; i + 1 < open.size(); ++i)
            fixtures::SetBoth(game.board, open[i].grid, open[i].column, open[i].row,
                              solution.cellValue[open[i].grid][open[i].column][open[i].row]);
        game.flow.RedrawBoard();
        EXPECT_NE(game.state.status, BoardStatus::Solved);
        game.host.now = 163.25;
        const CellRef last = open.back();
        game.EnterWithPad(last, solution.cellValue[last.grid][last.column][last.row]);
        EXPECT_EQ(game.state.status, BoardStatus::Solved);
        if (timed) {
            ASSERT_EQ(game.calls.champions.size(), 1u);
            EXPECT_DOUBLE_EQ(game.calls.champions[0], 63.25);
            EXPECT_EQ(game.state.finishTime, "00:01:03.3");
            EXPECT_EQ(game.flow.CurrentMode(), Mode::Idle);
            EXPECT_FALSE(game.state.timedGame);
            EXPECT_EQ(game.host.clockText, " 99:99:99");
        } else {
            EXPECT_TRUE(game.calls.champions.empty());
            EXPECT_EQ(game.flow.CurrentMode(), Mode::Playing);
        }
    }
}

// The session rules, owned by the flow: every way of leaving or
// disqualifying a timed game ends its timing (and the clock shows
// " 99:99:99"); input that does neither keeps it.
TEST(Flow, TheFlowEndsTheTimingOnEachOccasion) {
    struct Occasion {
        const char* name;
        std::function<void(FlowGame&)> act;
        bool ends;
    };
    const Occasion occasions[] = {
        {"L with a slot chosen, no file",
         [](FlowGame& g) {
             g.dialogs.slotAnswers = {1};
             g.Key('L');
         },
         true},
        {"Laden with a slot chosen",
         [](FlowGame& g) {
             g.dialogs.slotAnswers = {2};
             const Rect& laden = playButtonHitAreas[kButtonLaden].area;
             g.Click(laden.x1, laden.y1);
         },
         true},
        {"L cancelled", [](FlowGame& g) { g.Key('L'); }, false},
        {"M", [](FlowGame& g) { g.Key('M'); }, true},
        {"K then O",
         [](FlowGame& g) {
             g.Key('K');
             g.Key('O');
         },
         true},
        {"O alone", [](FlowGame& g) { g.Key('O'); }, false},
        {"Escape", [](FlowGame& g) { g.Key(kKeyEscape, 27); }, true},
        {"Abbruch",
         [](FlowGame& g) {
             const Rect& abort = playButtonHitAreas[kButtonAbbruch].area;
             g.Click(abort.x1, abort.y1);
         },
         true},
        {"an entry",
         [](FlowGame& g) {
             const CellRef cell = OpenCells(g.board).front();
             g.Click(FlowGame::CellCentre(cell));
             g.Type('5');
         },
         false},
        {"a mark",
         [](FlowGame& g) {
             const CellRef cell = OpenCells(g.board).front();
             g.Click(FlowGame::CellCentre(cell), MouseButton::Right);
             g.Type('5');
         },
         false},
        {"N", [](FlowGame& g) { g.Key('N'); }, false},
    };
    for (const Occasion& occasion : occasions) {
        SCOPED_TRACE(occasion.name);
        FlowGame game;
        game.flow.MenuEvent(Command::StartNewGame);
        ASSERT_TRUE(game.state.timedGame);
        ASSERT_EQ(game.host.clockText, " 00:00:00");
        occasion.act(game);
        game.host.EndPauses();
        EXPECT_EQ(game.state.timedGame, !occasion.ends);
        if (occasion.ends) {
            EXPECT_EQ(game.host.clockText, " 99:99:99");
            EXPECT_FALSE(game.flow.Tick()); // the ticker stops
        }
    }
    // A puzzle file holds the marks of its puzzles: reading one switches the
    // automatic marks off, so a new game started with them shown is timed.
    FlowGame game;
    game.flow.MenuEvent(Command::ToggleCandidates);
    ASSERT_TRUE(game.state.showCandidates);
    game.flow.MenuEvent(Command::StartNewGame);
    EXPECT_FALSE(game.state.showCandidates);
    EXPECT_TRUE(game.state.timedGame);
}

// Every command item of the menu names a command; the dispatch runs each
// with the menu locked and unlocked again when it does not enter a loop; an
// id no command has is ignored. The check marks follow the options.
TEST(Flow, EveryMenuCommandIsACommandAndTheChecksFollowTheOptions) {
    std::vector<int> ids;
    std::function<void(const MenuNode&)> collect = [&](const MenuNode& node) {
        if (node.kind == MenuNode::Kind::Command) ids.push_back(node.id);
        for (const MenuNode& child : node.children) collect(child);
    };
    for (const MenuNode& node : BuildMenu(MenuDefinition())) collect(node);
    std::multiset<int> commandIds;
    for (const Command command : AllCommands()) commandIds.insert(CommandId(command));
    EXPECT_EQ(std::multiset<int>(ids.begin(), ids.end()), commandIds);
    for (const int id : ids) {
        SCOPED_TRACE(id);
        const std::optional<Command> command = CommandFromId(id);
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(CommandId(*command), id);
        FlowGame game;
        game.dialogs.answers = {2}; // "Spiel beenden?": NEIN
        game.flow.MenuEvent(*command);
        const bool loop = game.flow.CurrentMode() != Mode::Idle;
        EXPECT_EQ(game.host.menuEnabled, !loop);
        EXPECT_EQ(game.host.quits, 0);
    }
    for (const int unknown : {0, 2, 9, 15, 23, 98, 100}) {
        FlowGame game;
        const int refreshes = game.host.refreshes;
        game.flow.MenuEvent(unknown);
        EXPECT_FALSE(CommandFromId(unknown).has_value());
        EXPECT_EQ(game.host.refreshes, refreshes);
        EXPECT_TRUE(game.calls.moves.empty());
    }

    FlowGame game;
    game.flow.MenuEvent(Command::ChooseSchwer);
    game.flow.MenuEvent(Command::UseLetters);
    game.flow.MenuEvent(Command::ToggleSymmetry);
    game.flow.MenuEvent(Command::ToggleCandidates);
    const std::map<int, bool> expected{{30, false}, {31, false}, {32, true},
                                       {33, false}, {40, false}, {41, true},
                                       {44, true},  {45, false}, {75, true}};
    EXPECT_EQ(game.host.menuChecks, expected);
    EXPECT_EQ(game.state.difficulty, 2);
}

// The moves the flow applies while a game is played (entries, marks, a
// restart, the solver, computed marks, a load) carry what they replaced:
// reverted newest first they give back the board the loop started with.
TEST(Flow, TheMovesOfAGameRevertToItsStart) {
    FlowGame game;
    game.StartLoop(Puzzle());
    const Board start = game.board;
    const GameState startState = game.state;
    game.calls.results.clear();
    const std::vector<CellRef> open = OpenCells(game.board);
    game.EnterWithPad(open[0], SolvedValue(open[0]));
    game.Click(FlowGame::CellCentre(open[1]));
    game.Type('3');
    game.Click(FlowGame::CellCentre(open[2]), MouseButton::Right);
    game.Type('7');
    game.Key('M');
    game.Click(FlowGame::CellCentre(open[3]));
    game.Type('2');
    game.Key('N');
    game.EnterWithPad(open[4], SolvedValue(open[4]));
    game.Key('M');
    game.Key('K');
    game.Key('O');
    ASSERT_GT(game.calls.results.size(), 8u);
    for (auto it = game.calls.results.rbegin(); it != game.calls.results.rend(); ++it)
        RevertMove(game.board, game.state, *it);
    EXPECT_EQ(std::memcmp(game.board.cellValue, start.cellValue, sizeof start.cellValue), 0);
    EXPECT_EQ(std::memcmp(game.board.clueValue, start.clueValue, sizeof start.clueValue), 0);
    EXPECT_EQ(
        std::memcmp(game.board.candidateFlag, start.candidateFlag, sizeof start.candidateFlag), 0);
    EXPECT_EQ(OptionsOf(game.state), OptionsOf(startState));
    EXPECT_EQ(game.state.status, startState.status);
}

} // namespace
} // namespace rg::flowtest
