// The pause of a timed game and the minimised window's clock, and the resume file: what the game
// in progress is, when it is written, and how it is taken up again at start-up.
#include <memory>

#include "GameFlow.h"
#include "SaveErrors.h"
#include "SessionRules.h"

namespace rg {

namespace {

// The same content as the file would hold; a board's content is its values,
// clues and marks.
bool SameResume(const ResumeState& a, const ResumeState& b) {
    return a.options == b.options && a.stage == b.stage &&
           a.game.showCandidates == b.game.showCandidates && a.game.timedGame == b.game.timedGame &&
           a.game.ownBoardMode == b.game.ownBoardMode &&
           a.game.elapsedSeconds == b.game.elapsedSeconds &&
           SameContent(a.game.board, b.game.board);
}

// The state as the next one is compared with it. A running clock's time
// changes with every reading and is not a change by itself: it goes with the
// next change (a pause, a minimised window, a move).
ResumeState AsCompared(ResumeState state, bool clockRuns) {
    if (clockRuns) state.game.elapsedSeconds = -1.0;
    return state;
}

} // namespace

// P and the menu item: a timed game in the play loop paused, or continued.
// Not while the number pad is open or a button is held: their input is not
// finished.
void GameFlow::TogglePause() {
    if (mode_ != Mode::Playing || !state_.timedGame || pad_.open || heldButton_) return;
    if (state_.paused) {
        EndPause();
        return;
    }
    state_.paused = true;
    helpBeforePause_ = state_.helpText;
    state_.helpText = kHelpPaused;
    SettleClock();
    UpdateClock(); // the time it stands at
    Show();        // every cell drawn empty, the help text
}

// The board shown again with the help text the pause covered; the clock runs
// on from where it stood (unless the window is minimised).
void GameFlow::EndPause() {
    if (!state_.paused) return;
    state_.paused = false;
    state_.helpText = helpBeforePause_;
    SettleClock();
    Show();
}

// The clock of a timed game stands while it is paused or the window is
// minimised, and runs otherwise.
void GameFlow::SettleClock() {
    if (state_.timedGame && (state_.paused || minimised_))
        StopClock(clock_, host_.Now());
    else
        RunClock(state_, clock_, host_.Now());
}

void GameFlow::WindowMinimised(bool minimised) {
    InputScope scope(*this);
    if (minimised_ == minimised) return;
    minimised_ = minimised;
    SettleClock();
    if (state_.timedGame) UpdateClock();
}

ResumeState GameFlow::ResumeSnapshot() const {
    ResumeState now;
    now.options = {state_.difficulty, state_.showDigits, state_.keepSymmetry,
                   state_.sameDigitHighlight};
    now.stage = stage_;
    if (stage_ != GameStage::InProgress) return now; // only the options are kept
    now.game.board = board_;
    now.game.showCandidates = state_.showCandidates;
    now.game.timedGame = state_.timedGame;
    now.game.ownBoardMode = state_.ownBoardMode;
    now.game.elapsedSeconds = ElapsedSeconds(state_, clock_, host_.Now());
    return now;
}

bool GameFlow::ClockRuns() const {
    return state_.timedGame && clock_.stoppedAt < 0.0;
}

// At the end of every input: written when anything the file holds changed.
// Nothing is written before the file was read (Resume): a game kept there
// is never replaced by the empty board of the start.
void GameFlow::SaveResumeIfChanged() {
    if (!services_.saveResume || !lastSaved_) return;
    const ResumeState now = ResumeSnapshot();
    if (lastSaved_ && SameResume(*lastSaved_, AsCompared(now, ClockRuns()))) return;
    WriteResume(now, Durability::Deferred);
}

void GameFlow::SaveBeforeQuitting() {
    if (!services_.saveResume || !lastSaved_) return;
    const ResumeState now = ResumeSnapshot();
    // Quitting twice (the question, then the application's end) writes once.
    if (lastSaveSynced_ && SameResume(*lastSaved_, AsCompared(now, ClockRuns()))) return;
    WriteResume(now, Durability::Synced);
}

// A failed write is told once per run: after every move it would stop the
// game. The state counts as written either way, so a failing disk is tried
// again with the next change, not with every mouse move.
void GameFlow::WriteResume(const ResumeState& now, Durability durability) {
    lastSaved_ = AsCompared(now, ClockRuns());
    lastSaveSynced_ = durability == Durability::Synced;
    const FileResult saved = services_.saveResume(now, durability);
    if (saved.ok || saveFailureTold_) return;
    saveFailureTold_ = true;
    lastSaveSynced_ = false;
    dialogs_.MessageBox(MessageIcon::Exclamation, ResumeSaveErrorText(resumeFileName, saved), 1,
                        "&OK");
}

void GameFlow::Resume(const ResumeState& saved) {
    InputScope scope(*this);
    if (mode_ != Mode::Idle) return;
    // The options are settings, not steps of the game: no undo step.
    const ResumeOptions& options = saved.options;
    Commit(SetOptionMove{GameOption::Difficulty, options.difficulty});
    Commit(SetOptionMove{GameOption::ShowDigits, options.showDigits ? 1 : 0});
    Commit(SetOptionMove{GameOption::KeepSymmetry, options.keepSymmetry ? 1 : 0});
    Commit(SetOptionMove{GameOption::SameDigitHighlight, options.sameDigitHighlight ? 1 : 0});
    UpdateMenuChecks();
    stage_ = saved.stage;
    if (saved.stage != GameStage::InProgress) {
        // The board stays cleared; the statistics in the symbols chosen.
        RedrawWholeBoard();
        ShowPanels();
        lastSaved_ = ResumeSnapshot(); // the file holds this already
        return;
    }
    newBoard_ = true; // the undo history starts with this board
    const SavedGame& game = saved.game;
    if (state_.showCandidates != game.showCandidates) Commit(ToggleCandidatesMove{});
    Commit(LoadMove{std::make_shared<Board>(game.board), false});
    state_.escapeConsumed = false;
    host_.SetMenuEnabled(false); // locked as while a command's loop runs
    state_.helpText = kHelpClickCell;
    UpdateMenuChecks();
    ShowPanels();
    if (game.timedGame) {
        StartTiming(state_, host_.Now() - game.elapsedSeconds);
        clock_ = ClockState{};
        SettleClock();
        UpdateClock();
    }
    if (game.ownBoardMode) {
        state_.ownBoardMode = true;
        RedrawWholeBoard();
        EnterLoop(Mode::OwnBoard);
    } else {
        EnterLoop(Mode::Playing);
    }
    lastSaved_ = AsCompared(ResumeSnapshot(), ClockRuns()); // the file holds this already
}

} // namespace rg
