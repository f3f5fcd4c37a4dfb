// The loops' key tables and the drawn buttons' hit areas, walked row by row through the game flow
// without a screen.
#include <gtest/gtest.h>

#include <string>

#include "FlowFixture.h"
#include "RuleCheck.h"
#include "SessionRules.h"
#include "Solver.h"

namespace rg::flowtest {
namespace {

using Mode = GameFlow::Mode;

// What a loop action did, seen from outside the flow.
enum Effect : unsigned {
    kNothing = 0,
    kLoadDialog = 1u << 0,
    kSaveDialog = 1u << 1,
    kPrint = 1u << 2,
    kRestart = 1u << 3,
    kHelp = 1u << 4,
    kLeave = 1u << 5,
    kArmed = 1u << 6,
    kSolve = 1u << 7,
    kMarks = 1u << 8,
    kShuffle = 1u << 9,
    kPad = 1u << 10,
    kHint = 1u << 12,    // the help panel names the next step
    kChecked = 1u << 13, // the help panel tells the check's verdict
    kPaused = 1u << 11,
};

unsigned EffectOf(LoopAction action) {
    switch (action) {
    case LoopAction::Load:
        return kLoadDialog;
    case LoopAction::Save:
        return kSaveDialog;
    case LoopAction::Print:
        return kPrint;
    case LoopAction::Restart:
        return kRestart;
    case LoopAction::Help:
        return kHelp;
    case LoopAction::Abort:
        return kLeave;
    case LoopAction::Arm:
        return kArmed;
    case LoopAction::Solve:
        return kSolve;
    case LoopAction::ToggleMarks:
        return kMarks;
    case LoopAction::Shuffle:
        return kShuffle;
    case LoopAction::Hint:
        return kHint;
    case LoopAction::Check:
        return kChecked;
    case LoopAction::Pause:
        return kPaused;
    }
    return kNothing;
}

// A loop on the Leicht puzzle with one player value, in digits or letters.
struct LoopGame : FlowGame {
    Board before;
    explicit LoopGame(Mode mode, bool digits = true) {
        if (!digits) flow.MenuEvent(Command::UseLetters);
        Board start = Puzzle();
        const CellRef player = OpenCells(start).front();
        Board solved = start;
        RunSolverPasses(solved);
        fixtures::SetBoth(start, player.grid, player.column, player.row,
                          solved.cellValue[player.grid][player.column][player.row]);
        StartLoop(start, mode == Mode::OwnBoard);
        before = board;
    }

    unsigned Seen(Mode mode) const {
        unsigned seen = kNothing;
        for (const auto& [loads, slot] : dialogs.slotQuestions)
            seen |= loads ? kLoadDialog : kSaveDialog;
        if (calls.prints > 0) seen |= kPrint;
        if (calls.buttonHelps > 0) seen |= kHelp;
        if (flow.CurrentMode() != mode) seen |= kLeave;
        if (state.armedKey == "K") seen |= kArmed;
        if (state.showCandidates) seen |= kMarks;
        if (flow.PadOpen()) seen |= kPad;
        if (state.helpText.rfind("Tipp", 0) == 0) seen |= kHint;
        if (state.helpText.rfind("Prüfen", 0) == 0) seen |= kChecked;
        if (state.paused) seen |= kPaused;
        Board reset = before;
        ResetToClues(reset);
        const std::uint64_t digest = fixtures::Digest(board);
        if (DigitTally(board)[0] == 0)
            seen |= kSolve;
        else if (digest == fixtures::Digest(reset) && digest != fixtures::Digest(before))
            seen |= kRestart;
        else if (digest != fixtures::Digest(before))
            seen |= kShuffle;
        return seen;
    }
};

struct TableCase {
    const char* loop;
    Mode mode;
    const LoopKey* rows;
    std::size_t count;
};

// Every row of both key tables, with its condition met and not met: met, the
// row's action runs and nothing else; not met, nothing happens.
TEST(LoopTables, EveryKeyRowRunsItsActionWhenItsConditionHolds) {
    const TableCase tables[] = {
        {"play", Mode::Playing, playLoopKeys.data(), playLoopKeys.size()},
        {"own board", Mode::OwnBoard, ownBoardLoopKeys.data(), ownBoardLoopKeys.size()},
    };
    for (const TableCase& table : tables)
        for (std::size_t i = 0; i < table.count; ++i) {
            const LoopKey& row = table.rows[i];
            SCOPED_TRACE(std::string(table.loop) + " key " + std::to_string(row.virtualKey));
            for (const bool conditionMet : {true, false}) {
                if (row.when == KeyCondition::Always && !conditionMet) continue;
                LoopGame game(table.mode, row.when != KeyCondition::DigitsShown || conditionMet);
                if (row.when == KeyCondition::EscapeNotConsumed && !conditionMet)
                    game.state.escapeConsumed = true;
                if (row.when == KeyCondition::TimedGame && conditionMet)
                    StartTiming(game.state, game.host.now);
                // O solves only when K armed it.
                if (row.action == LoopAction::Solve) game.Key('K');
                game.Key(row.virtualKey);
                const unsigned expected = conditionMet ? EffectOf(row.action) : kNothing;
                EXPECT_EQ(game.Seen(table.mode), expected) << "condition met " << conditionMet;
                if (row.when == KeyCondition::EscapeNotConsumed) {
                    // Consumed once: the flag is cleared, the next Escape aborts.
                    EXPECT_FALSE(game.state.escapeConsumed);
                }
                if (expected & kLeave) {
                    EXPECT_EQ(game.flow.CurrentMode(), Mode::Leaving);
                    game.host.EndPauses();
                    EXPECT_EQ(game.flow.CurrentMode(), Mode::Idle);
                    EXPECT_FALSE(game.state.ownBoardMode);
                    EXPECT_TRUE(game.host.menuEnabled);
                }
            }
        }
}

// Keys that no row names do nothing in either loop (Enter, Space and the
// digits play on the keyboard cursor's cell); the first matching row wins,
// so X shuffles only in the own-board loop.
TEST(LoopTables, KeysWithoutARowAreIgnored) {
    for (const Mode mode : {Mode::Playing, Mode::OwnBoard})
        for (const int key : {int{'Z'}, int{'E'}, int{'J'}, int{'Q'}, int{'V'},
                              mode == Mode::Playing ? int{'X'} : int{'F'}}) {
            SCOPED_TRACE(key);
            LoopGame game(mode);
            game.Key(key);
            EXPECT_EQ(game.Seen(mode), kNothing);
        }
}

// The hit areas as the loops' button tables give them (bounds inclusive).
struct DocumentedArea {
    int button;
    int x1, y1, x2, y2;
};
constexpr DocumentedArea kPlayAreas[] = {
    {kButtonLaden, 10, 46, 109, 72},    {kButtonSichern, 110, 46, 217, 72},
    {kButtonDrucken, 218, 46, 328, 72}, {kButtonNeustart, 10, 80, 109, 106},
    {kButtonHilfe, 110, 80, 217, 106},  {kButtonAbbruch, 250, 80, 328, 106},
};

TEST(LoopTables, HitAreasFromTheLayoutAreTheDocumentedOnes) {
    for (std::size_t i = 0; i < 6; ++i) {
        const DocumentedArea& documented = kPlayAreas[i];
        const ButtonHitArea& play = playButtonHitAreas[i];
        const ButtonHitArea& own = ownBoardButtonHitAreas[i];
        EXPECT_EQ(play.button, documented.button);
        EXPECT_EQ(play.area, (Rect{documented.x1, documented.y1, documented.x2, documented.y2}));
        EXPECT_EQ(own.area.x2, documented.button == kButtonAbbruch ? 376 : documented.x2);
        EXPECT_EQ(own.area.x1, documented.x1);
    }
    // The ground saved at start-up and put back after every command.
    EXPECT_EQ(buttonBarArea, (Rect{9, 45, 330, 106}));
    EXPECT_EQ(ownBoardAbortGround, (Rect{331, 79, 341, 106}));
}

// Every hit area, pressed at its four corners, runs its button's action;
// one pixel outside each edge it does not (a press there is a board click
// or nothing). The right button presses no button.
TEST(LoopTables, EveryButtonAnswersInsideItsHitAreaOnly) {
    for (const Mode mode : {Mode::Playing, Mode::OwnBoard}) {
        const auto& areas = mode == Mode::Playing ? playButtonHitAreas : ownBoardButtonHitAreas;
        for (const ButtonHitArea& hit : areas) {
            const Rect& a = hit.area;
            const unsigned expected = EffectOf(buttonActions[static_cast<std::size_t>(hit.button)]);
            const Point inside[] = {{a.x1, a.y1}, {a.x2, a.y1}, {a.x1, a.y2}, {a.x2, a.y2}};
            const Point outside[] = {
                {a.x1 - 1, a.y1}, {a.x2 + 1, a.y2}, {a.x1, a.y1 - 1}, {a.x2, a.y2 + 1}};
            for (const Point& at : inside) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << " button "
                                                << hit.button << " at " << at.x << "," << at.y);
                LoopGame game(mode);
                game.Click(at);
                EXPECT_EQ(game.Seen(mode), expected);
                LoopGame right(mode);
                right.Click(at, MouseButton::Right);
                EXPECT_EQ(right.Seen(mode) & ~unsigned{kPad}, kNothing);
            }
            for (const Point& at : outside) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << " button "
                                                << hit.button << " beside " << at.x << "," << at.y);
                LoopGame game(mode);
                game.Click(at);
                const unsigned seen = game.Seen(mode);
                // A neighbouring button may answer there, never this one
                // (unless this is the neighbour's action too).
                bool neighbour = false;
                for (const ButtonHitArea& other : areas)
                    neighbour |= other.button != hit.button && Contains(other.area, at.x, at.y);
                if (!neighbour) {
                    EXPECT_EQ(seen & ~unsigned{kPad}, kNothing);
                }
            }
        }
    }
}

// A button stays pressed while the mouse button is held, and the loop takes
// no key meanwhile; released, the next key is taken.
TEST(LoopTables, AHeldButtonBlocksTheLoopUntilReleased) {
    LoopGame game(Mode::Playing);
    game.host.buttonsHeld = true;
    const Rect& neustart = playButtonHitAreas[kButtonNeustart].area;
    game.flow.MouseMoved(neustart.x1, neustart.y1);
    game.flow.MousePressed(MouseButton::Left, neustart.x1, neustart.y1);
    game.Key('D');
    EXPECT_EQ(game.calls.prints, 0);
    game.host.buttonsHeld = false;
    game.flow.MouseReleased();
    game.Key('D');
    EXPECT_EQ(game.calls.prints, 1);
}

} // namespace
} // namespace rg::flowtest
