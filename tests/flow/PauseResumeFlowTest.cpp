// The pause of a timed game and the writes of the resume file, driven through the game flow
// without a screen: what is written, when, and how often.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "Solver.h"

namespace rg::flowtest {
namespace {

using Mode = GameFlow::Mode;

// A flow that has read an empty resume file, as at a first start.
struct ResumedGame : FlowGame {
    ResumedGame() { flow.Resume(ResumeState{}); }
    const ResumeState& LastSave() const { return calls.saves.back().first; }
};

// Each input writes the file only when what it holds changed: mouse moves,
// clock ticks and ignored keys write nothing; a move, an option, a pause and
// its end, the loop's end each write once, without waiting for the disk.
TEST(PauseResumeFlow, EveryChangeIsWrittenOnceAndNothingElse) {
    ResumedGame game;
    EXPECT_TRUE(game.calls.saves.empty()); // the file already holds this
    game.flow.MouseMoved(500, 400);
    EXPECT_TRUE(game.calls.saves.empty());

    game.flow.MenuEvent(Command::ChooseMittel);
    ASSERT_EQ(game.calls.saves.size(), 1u);
    EXPECT_EQ(game.LastSave().options.difficulty, 1);
    EXPECT_EQ(game.LastSave().stage, GameStage::None);
    EXPECT_EQ(game.calls.saves.back().second, Durability::Deferred);

    game.host.now = 1000.0;
    game.flow.MenuEvent(Command::StartNewGame);
    ASSERT_EQ(game.calls.saves.size(), 2u);
    EXPECT_EQ(game.LastSave().stage, GameStage::InProgress);
    EXPECT_TRUE(game.LastSave().game.timedGame);
    EXPECT_EQ(fixtures::Digest(game.LastSave().game.board), fixtures::Digest(game.board));

    // The running clock alone is no change.
    for (int i = 0; i < 40; ++i) {
        game.host.now += 0.5;
        game.flow.Tick();
        game.flow.MouseMoved(500 + i, 400);
    }
    game.Key('Z'); // no row: ignored
    EXPECT_EQ(game.calls.saves.size(), 2u);

    // The pause writes the time the clock stands at; P again writes once more.
    game.host.now = 1030.25;
    game.Key('P');
    EXPECT_TRUE(game.state.paused);
    ASSERT_EQ(game.calls.saves.size(), 3u);
    EXPECT_DOUBLE_EQ(game.LastSave().game.elapsedSeconds, 30.25);
    game.host.now = 5000.0;
    game.flow.Tick();
    game.Key('5');
    EXPECT_EQ(game.calls.saves.size(), 3u);
    game.Key('P');
    EXPECT_FALSE(game.state.paused);
    ASSERT_EQ(game.calls.saves.size(), 4u);
    EXPECT_DOUBLE_EQ(game.LastSave().game.elapsedSeconds, 30.25);

    // A value entered: the board written with the elapsed time, pause left out.
    game.host.now = 5010.0;
    const CellRef cell = OpenCells(game.board).front();
    game.EnterWithPad(cell, 5);
    ASSERT_EQ(game.calls.saves.size(), 5u);
    EXPECT_EQ(game.LastSave().game.board.cellValue[cell.grid][cell.column][cell.row], 5);
    EXPECT_DOUBLE_EQ(game.LastSave().game.elapsedSeconds, 40.25);

    // Quitting waits for the disk; declined, nothing is written.
    game.dialogs.answers = {2};
    game.flow.CloseRequested();
    EXPECT_EQ(game.calls.saves.size(), 5u);
    game.host.now = 5012.0;
    game.dialogs.answers = {1};
    game.flow.CloseRequested();
    EXPECT_EQ(game.host.quits, 1);
    ASSERT_EQ(game.calls.saves.size(), 6u);
    EXPECT_EQ(game.calls.saves.back().second, Durability::Synced);
    EXPECT_DOUBLE_EQ(game.LastSave().game.elapsedSeconds, 42.25);
    game.flow.SaveBeforeQuitting(); // the application's end: already on the disk
    EXPECT_EQ(game.calls.saves.size(), 6u);
}

// A flow whose file was never read writes nothing, so a kept game is not
// replaced by the empty board shown before it is read.
TEST(PauseResumeFlow, NothingIsWrittenBeforeTheFileWasRead) {
    FlowGame game;
    game.flow.MenuEvent(Command::ChooseSchwer);
    game.flow.MenuEvent(Command::StartNewGame);
    game.flow.SaveBeforeQuitting();
    EXPECT_TRUE(game.calls.saves.empty());
}

// The stage each way of leaving the loop writes.
TEST(PauseResumeFlow, TheStageFollowsTheLoop) {
    struct Case {
        const char* name;
        int key; // the key that ends the loop
        bool ownBoard;
    };
    const Case cases[] = {
        {"Escape in the play loop", kKeyEscape, false},
        {"A in the play loop", 'A', false},
        {"Escape in the own-board loop", kKeyEscape, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResumedGame game;
        game.flow.MenuEvent(c.ownBoard ? Command::EnterOwnBoard : Command::StartNewGame);
        EXPECT_EQ(game.LastSave().stage, GameStage::InProgress);
        EXPECT_EQ(game.LastSave().game.ownBoardMode, c.ownBoard);
        game.Key(c.key);
        game.host.EndPauses();
        EXPECT_EQ(game.flow.CurrentMode(), Mode::Idle);
        EXPECT_EQ(game.LastSave().stage, GameStage::Aborted);
    }
}

// While paused the board takes no input but Abbruch, Escape and P; Escape
// ends the game and its pause.
TEST(PauseResumeFlow, APausedGameTakesNoBoardInput) {
    ResumedGame game;
    game.host.now = 100.0;
    game.flow.MenuEvent(Command::StartNewGame);
    const CellRef cell = OpenCells(game.board).front();
    game.EnterWithPad(cell, 3);
    game.Key('P');
    ASSERT_TRUE(game.state.paused);
    EXPECT_EQ(game.state.helpText, kHelpPaused);
    const std::uint64_t digest = fixtures::Digest(game.board);
    const std::size_t undoSteps = game.flow.UndoSteps();
    game.Click(FlowGame::CellCentre(cell), MouseButton::Right); // would erase the value
    EXPECT_EQ(fixtures::Digest(game.board), digest);
    game.Click(FlowGame::CellCentre(OpenCells(game.board).front()));
    EXPECT_FALSE(game.flow.PadOpen());
    for (const int key : {int{'7'}, kKeyDelete, kKeyEnter, kKeySpace, kKeyLeft, int{'N'}, int{'K'},
                          int{'O'}, int{'M'}, int{'L'}, int{'S'}, int{'D'}, int{'H'}})
        game.Key(key);
    game.flow.ShortcutPressed(Command::Undo);
    game.Click(60, 60);  // Laden
    game.Click(160, 90); // Hilfe
    EXPECT_EQ(fixtures::Digest(game.board), digest);
    EXPECT_EQ(game.flow.UndoSteps(), undoSteps);
    EXPECT_FALSE(game.state.showCandidates);
    EXPECT_TRUE(game.state.timedGame);
    EXPECT_TRUE(game.dialogs.slotQuestions.empty());
    EXPECT_EQ(game.calls.prints + game.calls.buttonHelps, 0);
    EXPECT_TRUE(game.state.paused);

    game.Key(kKeyEscape);
    EXPECT_FALSE(game.state.paused);
    EXPECT_FALSE(game.state.timedGame);
    game.host.EndPauses();
    EXPECT_EQ(game.flow.CurrentMode(), Mode::Idle);
    EXPECT_EQ(game.state.helpText, kHelpChooseMenu);
}

// P pauses only a timed game: not an untimed one, not the own-board loop,
// not while the pad is open.
TEST(PauseResumeFlow, OnlyARunningTimedGamePauses) {
    ResumedGame untimed;
    untimed.flow.MenuEvent(Command::ContinueGame);
    untimed.Key('P');
    EXPECT_FALSE(untimed.state.paused);

    ResumedGame own;
    own.flow.MenuEvent(Command::EnterOwnBoard);
    own.Key('P');
    EXPECT_FALSE(own.state.paused);

    ResumedGame padOpen;
    padOpen.flow.MenuEvent(Command::StartNewGame);
    padOpen.Click(FlowGame::CellCentre(OpenCells(padOpen.board).front()));
    ASSERT_TRUE(padOpen.flow.PadOpen());
    padOpen.Key('P');
    EXPECT_FALSE(padOpen.state.paused);

    // The menu item pauses and continues the game in the loop; without a
    // game it does nothing.
    ResumedGame item;
    item.flow.MenuEvent(Command::PauseGame);
    EXPECT_FALSE(item.state.paused);
    EXPECT_TRUE(item.host.menuEnabled);
    item.flow.MenuEvent(Command::StartNewGame);
    item.flow.MenuEvent(Command::PauseGame);
    EXPECT_TRUE(item.state.paused);
    item.flow.MenuEvent(Command::PauseGame);
    EXPECT_FALSE(item.state.paused);
}

// A failing write is told once per run, with the file and the reason.
TEST(PauseResumeFlow, AFailingSaveIsToldOnce) {
    ResumedGame game;
    int writes = 0;
    // A second flow on the same game, whose writes fail.
    FlowServices failing = game.Services();
    failing.saveResume = [&writes](const ResumeState&, Durability) {
        ++writes;
        return FileResult{false, std::make_error_code(std::errc::no_space_on_device), "write"};
    };
    GameFlow flow(game.board, game.state, game.surface, game.dialogs, game.host, game.random,
                  failing);
    flow.StartUp();
    flow.Resume(ResumeState{});
    flow.MenuEvent(Command::ChooseMittel);
    flow.MenuEvent(Command::ChooseSchwer);
    flow.MouseMoved(10, 10);
    flow.MenuEvent(Command::UseLetters);
    EXPECT_EQ(writes, 3);
    ASSERT_EQ(game.dialogs.asked.size(), 1u);
    const std::string& text = game.dialogs.asked.front().text;
    EXPECT_NE(text.find("Der Spielstand konnte nicht in \"spielstand.rgs\" gesichert werden."),
              std::string::npos)
        << text;
    EXPECT_EQ(game.dialogs.asked.front().buttons, "&OK");
}

} // namespace
} // namespace rg::flowtest
