// Start-up drawing, menu dispatch with its common steps, the commands of the menu, and the one way
// a change reaches board and picture: a move committed, then what changed drawn.
#include "GameFlow.h"

#include "BoardDrawing.h"
#include "BoardFile.h"
#include "Candidates.h"
#include "MainScreen.h"
#include "Palette.h"
#include "Panels.h"
#include "SaveErrors.h"
#include "SessionRules.h"
#include "Shuffle.h"
#include "Solver.h"

namespace rg {

GameFlow::GameFlow(Board& board, GameState& state, Surface& surface, Dialogs& dialogs, Host& host,
                   RandomSource& random, FlowServices services)
    : board_(board), state_(state), surface_(surface), dialogs_(dialogs), host_(host),
      random_(random), services_(std::move(services)) {
    if (!services_.puzzlePath) services_.puzzlePath = [](const std::string& name) { return name; };
}

GameFlow::~GameFlow() = default;

MoveResult GameFlow::Commit(const Move& move) {
    return Reported(move, ApplyMove(board_, state_, move));
}

MoveResult GameFlow::Reported(const Move& move, MoveResult result) {
    RecordForUndo(move, result);
    if (result.ChangedSomething()) {
        // A hint's frame and the red of a check hold until the next change;
        // in a loop their text goes with them.
        hintCells_.Clear();
        wrongCells_.Clear();
        if (!adviceText_.empty() && state_.helpText == adviceText_ && mode_ != Mode::Idle)
            state_.helpText = AfterInputHelp();
        adviceText_.clear();
    }
    if (services_.moveApplied) services_.moveApplied(move, result);
    return result;
}

// What changed since the picture was last drawn: the cells (not while the
// number pad covers the board) and the panel texts.
void GameFlow::Show() {
    if (pad_.open)
        DrawPanelChanges(surface_, state_, shown_.panels);
    else
        DrawChanges(surface_, board_, state_, shown_, Highlights());
    host_.Refresh();
}

// The panel texts alone (the hint, the difficulty and clue count), as the
// flow shows them between the steps of a command.
void GameFlow::ShowPanels() {
    DrawPanelChanges(surface_, state_, shown_.panels);
    host_.Refresh();
}

// After a change of values the statistics and status are shown, and a board
// that breaks the rule beeps.
void GameFlow::ShowStatus() {
    Show();
    if (state_.status == BoardStatus::Conflict) host_.Beep();
}

// The whole board as the redraw shows it: the marks computed first when they
// are shown automatically, then every change drawn, the status with it.
void GameFlow::RedrawWholeBoard() {
    if (state_.showCandidates) ComputeMarks();
    ShowStatus();
}

void GameFlow::RedrawBoard() {
    InputScope scope(*this);
    // A board set from outside the flow: its copies in step and its status
    // decided, and nothing on the picture taken as known.
    SettleStatus(board_, state_);
    shown_.ForgetCells();
    RedrawWholeBoard();
}

// The automatic marks: a game that shows them is no longer timed.
void GameFlow::ComputeMarks() {
    EndTiming(state_);
    UpdateClock();
    auto computed = std::make_shared<Board>(board_);
    ComputeCandidates(*computed, state_);
    Commit(SetMarksMove{std::move(computed)});
}

// After the player's own marks changed: computed again when shown
// automatically, else the two copies of every shared cell merged.
void GameFlow::CandidateRefresh() {
    if (state_.showCandidates)
        ComputeMarks();
    else
        Commit(MergeMarksMove{});
}

void GameFlow::StartUp() {
    state_ = GameState{};
    SettleStatus(board_, state_);
    UpdateMenuChecks();
    // The button bar's ground, taken while the window shows only its
    // background; every command puts it back to erase the buttons.
    buttonBarImage_ = surface_.SavePicture(buttonBarArea.x1, buttonBarArea.y1, buttonBarArea.x2,
                                           buttonBarArea.y2);
    state_.helpText = kHelpChooseMenu;
    surface_.SetPen(kBlack);
    surface_.SetFill(kBlue);
    surface_.SelectFont(kFontPanel);
    // The original drew the main screen with the pen ORed into the ground,
    // which would make every black line on a light ground vanish; it is
    // drawn by plain copying.
    surface_.SetRasterOp(RasterOp::Copy);
    surface_.SetTransparentText(true);
    DrawMainScreen(surface_, state_, shown_);
    DrawHelpPanel(surface_, state_, shown_.panels);
    // The clock label is a control lying over the clock panel, so it shows
    // on top of the panel's white field.
    host_.SetClockText(kClockIdle);
    surface_.SelectFont(kFontTitle);
    host_.Refresh();
}

void GameFlow::MenuEvent(int id) {
    if (const std::optional<Command> command = CommandFromId(id)) MenuEvent(*command);
}

void GameFlow::MenuEvent(Command command) {
    InputScope scope(*this);
    // The pause item acts on the running game itself; no closing steps.
    if (command == Command::PauseGame && mode_ == Mode::Playing) {
        TogglePause();
        return;
    }
    if (mode_ != Mode::Idle) return; // the menu is locked while a loop runs
    state_.escapeConsumed = false;
    host_.SetMenuEnabled(false);
    if (AsksForCell(command)) {
        state_.helpText = kHelpClickCell;
        ShowPanels();
    }
    if (services_.beforeMenuCommand) services_.beforeMenuCommand();
    if (command == Command::ConfirmQuit) {
        if (ConfirmQuit()) return; // the program ends at once
    } else {
        Dispatch(command);
    }
    if (mode_ == Mode::Idle) FinishCommand();
}

void GameFlow::Dispatch(Command command) {
    switch (command) {
    case Command::StartNewGame:
        StartNewGame(true);
        break;
    case Command::ContinueGame:
        EnterLoop(Mode::Playing);
        break;
    case Command::EnterOwnBoard:
        state_.ownBoardMode = true;
        EnterLoop(Mode::OwnBoard);
        break;
    case Command::PrintNewGame:
        StartNewGame(false);
        break;
    case Command::GenerateNewPuzzles:
        GenerateNewPuzzles();
        break;
    case Command::UseShippedPuzzles:
        UseShippedPuzzles();
        break;
    case Command::LoadSavedBoard:
        state_.boardFileName = savedBoardFileName;
        ShowLoadBoardDialog();
        ShowPanels(); // the difficulty and clue count of the board read
        EnterLoop(Mode::Playing);
        break;
    case Command::SaveBoard:
        ShowSaveBoardDialog();
        EnterLoop(Mode::Playing);
        break;
    case Command::SolveBoard:
        SolveWithRetry();
        break;
    case Command::MixBoard:
        ShuffleBoard();
        RedrawWholeBoard();
        break;
    case Command::RestartGame:
        Commit(RestartMove{});
        EnterLoop(Mode::Playing);
        break;
    case Command::ClearBoard:
        Commit(ClearBoardMove{});
        RedrawWholeBoard();
        break;
    case Command::PrintBoard:
        if (services_.printBoard) services_.printBoard();
        break;
    case Command::ChooseLeicht:
    case Command::ChooseMittel:
    case Command::ChooseSchwer:
    case Command::ChooseExtrem:
        Commit(SetOptionMove{GameOption::Difficulty,
                             CommandId(command) - CommandId(Command::ChooseLeicht)});
        break;
    case Command::UseDigits:
    case Command::UseLetters:
        Commit(SetOptionMove{GameOption::ShowDigits, command == Command::UseDigits ? 1 : 0});
        UpdateMenuChecks();
        // Every value and mark, the statistics' labels and headings in the
        // new symbols.
        RedrawWholeBoard();
        break;
    case Command::ToggleCandidates:
        Commit(ToggleCandidatesMove{});
        RedrawWholeBoard();
        break;
    case Command::ToggleSymmetry:
        Commit(SetOptionMove{GameOption::KeepSymmetry, state_.keepSymmetry ? 0 : 1});
        break;
    case Command::ShowHallOfFame:
        if (services_.showHallOfFame) services_.showHallOfFame();
        break;
    case Command::ShowInstructions:
        if (services_.showInstructions) services_.showInstructions();
        break;
    case Command::ShowAbout:
        if (services_.showAbout) services_.showAbout();
        break;
    case Command::Undo:
        Undo();
        break;
    case Command::Redo:
        Redo();
        break;
    case Command::ShowHint:
        ShowHint();
        keepHelpText_ = true; // the command's closing steps leave its text
        break;
    case Command::CheckValues:
        CheckPlayerValues();
        keepHelpText_ = true;
        break;
    case Command::PauseGame:
        TogglePause(); // without a loop there is no timed game: nothing
        break;
    case Command::ToggleSameDigits:
        Commit(SetOptionMove{GameOption::SameDigitHighlight, state_.sameDigitHighlight ? 0 : 1});
        Show();
        break;
    case Command::ConfirmQuit:
        ConfirmQuit();
        break;
    }
}

// Reads a slot of a board file. Every attempt ends the timing of the
// running game; a board that was read replaces the board as one move.
LoadOutcome GameFlow::ReadBoardSlot(const std::string& path, int slot, FileResult* read) {
    EndTiming(state_);
    auto loaded = std::make_shared<Board>(board_);
    const LoadOutcome outcome = LoadBoardSlot(*loaded, path, slot, read);
    if (outcome == LoadOutcome::Loaded || outcome == LoadOutcome::LoadedWithCandidates)
        Commit(LoadMove{std::move(loaded), outcome == LoadOutcome::LoadedWithCandidates});
    return outcome;
}

void GameFlow::ShuffleBoard() {
    auto shuffled = std::make_shared<Board>(board_);
    rg::ShuffleBoard(*shuffled, state_.keepSymmetry, random_);
    Commit(ShuffleMove{std::move(shuffled)});
}

// A new game (timed) or a new game for printing (untimed): a random slot of
// the difficulty's puzzle file, shuffled.
void GameFlow::StartNewGame(bool timed) {
    newBoard_ = true; // the history ends with the board played so far
    state_.boardFileName = puzzleFileName[state_.difficulty];
    const int slot = random_.Random(4);
    ReadBoardSlot(services_.puzzlePath(state_.boardFileName), slot, nullptr);
    ShowPanels(); // the difficulty and clue count
    if (timed) {
        StartTiming(state_, host_.Now());
        clock_ = ClockState{};
        UpdateClock();
        ShuffleBoard();
        Reported(ClearMarksMove{}, ClearMarks(board_, state_));
    } else {
        ShuffleBoard();
        RedrawWholeBoard();
        if (services_.printBoard) services_.printBoard();
    }
    EnterLoop(Mode::Playing);
}

void GameFlow::ShowLoadBoardDialog() {
    const std::optional<int> slot = dialogs_.ChooseSlot(true, boardSlot_);
    if (!slot) return;
    boardSlot_ = *slot;
    // A missing file loads nothing, quietly; one that is there but cannot be
    // read is told, so the player does not take the old board for the saved.
    FileResult read;
    if (ReadBoardSlot(state_.boardFileName, boardSlot_, &read) == LoadOutcome::Unreadable)
        dialogs_.MessageBox(MessageIcon::Exclamation, LoadErrorText(state_.boardFileName, read), 1,
                            "&OK");
}

void GameFlow::ShowSaveBoardDialog() {
    state_.boardFileName = savedBoardFileName;
    const std::optional<int> slot = dialogs_.ChooseSlot(false, boardSlot_);
    if (!slot) return;
    boardSlot_ = *slot;
    const SaveResult saved = SaveBoardSlot(board_, state_.boardFileName, boardSlot_, random_);
    if (!saved.ok)
        dialogs_.MessageBox(MessageIcon::Exclamation, SaveErrorText(state_.boardFileName, saved), 1,
                            "&OK");
}

// One solver run as the window shows it: hourglass, the placements and the
// status, the alert when the board is not solved, the marks, the arrow. The
// solver works on a copy; its placements reach the board as one move.
bool GameFlow::RunSolverOnce() {
    struct Placements : SolverObserver {
        std::vector<Placement> list;
        void Placed(const Placement& placement) override { list.push_back(placement); }
    } placements;
    host_.SetPointer(PointerShape::Hourglass);
    Board scratch = board_;
    RunSolverPasses(scratch, placements);
    Commit(PlaceDigitsMove{std::move(placements.list)});
    ShowStatus();
    const bool solved = StatusSaysSolved(state_);
    if (!solved) dialogs_.MessageBox(MessageIcon::None, kUnsolvedAlert, 1, "&Schade");
    if (state_.showCandidates) {
        ComputeMarks();
        Show();
    }
    host_.SetPointer(PointerShape::Arrow);
    return solved;
}

// The solve command: a second run from the clues when the first left an
// empty cell that admits no digit.
void GameFlow::SolveWithRetry() {
    RunSolverOnce();
    if (SolveNeedsRetry(board_, state_)) {
        Commit(RestartMove{});
        RedrawWholeBoard(); // the board the retry starts from
        RunSolverOnce();
    }
}

void GameFlow::UpdateClock() {
    rg::UpdateClock(state_, clock_, host_.Now(),
                    {[this](const std::string& text) { host_.SetClockText(text); },
                     [this] {
                         if (services_.checkForChampion)
                             services_.checkForChampion(clock_.elapsedSeconds);
                     }});
}

bool GameFlow::Tick() {
    return ClockTick(state_, clock_, host_.Now(), padDrawing_,
                     [this](const std::string& text) { host_.SetClockText(text); });
}

void GameFlow::FinishCommand() {
    host_.SetMenuEnabled(true);
    host_.SetPointer(PointerShape::Arrow);
    UpdateMenuChecks();
    // A hint or a check leaves its text until the next command.
    if (!keepHelpText_) state_.helpText = kHelpChooseMenu;
    keepHelpText_ = false;
    ShowPanels(); // the difficulty panel and the hint
    if (buttonBarImage_) surface_.PutPicture(*buttonBarImage_, buttonBarArea.x1, buttonBarArea.y1);
    pressedButton_.reset();
    wideAbortPressed_ = false;
    host_.Refresh();
}

void GameFlow::UpdateMenuChecks() {
    std::vector<std::pair<int, bool>> checks;
    for (const auto& [command, checked] : MenuChecks(state_))
        checks.emplace_back(CommandId(command), checked);
    host_.SetMenuChecks(checks);
}

bool GameFlow::ConfirmQuit() {
    const int answer = dialogs_.MessageBox(MessageIcon::Question, kQuitQuestion, 2, "&JA|&NEIN");
    if (answer == 2) return false;
    SaveBeforeQuitting();
    host_.Quit();
    return true;
}

void GameFlow::CloseRequested() {
    InputScope scope(*this);
    if (!ConfirmQuit()) state_.escapeConsumed = true;
}

} // namespace rg
