// Start-up drawing, menu dispatch with its common steps, and the commands of the menu.
#include "GameFlow.h"

#include <algorithm>

#include "BoardDrawing.h"
#include "BoardFile.h"
#include "Buttons.h"
#include "Candidates.h"
#include "MainScreen.h"
#include "Menu.h"
#include "Palette.h"
#include "SaveErrors.h"
#include "ScreenObserver.h"
#include "Shuffle.h"
#include "Solver.h"

namespace rg {

GameFlow::GameFlow(Board& board, GameState& state, Surface& surface, Dialogs& dialogs, Host& host,
                   RandomSource& random, FlowServices services)
    : board_(board), state_(state), surface_(surface), dialogs_(dialogs), host_(host),
      random_(random), services_(std::move(services)),
      observer_(std::make_unique<ScreenObserver>(*this)) {
    if (!services_.puzzlePath) services_.puzzlePath = [](const std::string& name) { return name; };
}

GameFlow::~GameFlow() = default;

void GameFlow::StartUp() {
    state_ = GameState{};
    UpdateMenuChecks();
    // The button bar's ground, taken while the window shows only its
    // background; every command puts it back to erase the buttons.
    buttonBarImage_ = surface_.SavePicture(9, 45, 330, 106);
    state_.helpText = kHelpChooseMenu;
    surface_.SetPen(kBlack);
    surface_.SetFill(kBlue);
    surface_.SelectFont(kFontPanel);
    // The original drew the main screen with the pen ORed into the ground,
    // which would make every black line on a light ground vanish; it is
    // drawn by plain copying.
    surface_.SetRasterOp(RasterOp::Copy);
    surface_.SetTransparentText(true);
    DrawMainScreen(surface_, board_, state_, counts_);
    DrawHelpPanel(surface_, state_);
    // The clock label is a control lying over the clock panel, so it shows
    // on top of the panel's white field.
    host_.SetClockText(kClockIdle);
    surface_.SelectFont(kFontTitle);
    host_.Refresh();
}

void GameFlow::MenuEvent(int id) {
    if (mode_ != Mode::Idle) return; // the menu is locked while a loop runs
    state_.escapeConsumed = false;
    host_.SetMenuEnabled(false);
    static constexpr int kCellCommands[] = {8, 10, 11, 20, 21, 22, 24, 25};
    if (std::find(std::begin(kCellCommands), std::end(kCellCommands), id) !=
        std::end(kCellCommands)) {
        state_.helpText = kHelpClickCell;
        DrawHelpPanel(surface_, state_);
        host_.Refresh();
    }
    if (services_.beforeMenuCommand) services_.beforeMenuCommand();
    if (id == 99) {
        if (ConfirmQuit()) return; // the program ends at once
    } else {
        Dispatch(id);
    }
    if (mode_ == Mode::Idle) FinishCommand();
}

void GameFlow::Dispatch(int id) {
    switch (id) {
    case 8:
        StartNewGame(true);
        break;
    case 10:
        EnterLoop(Mode::Playing);
        break;
    case 11:
        state_.ownBoardMode = true;
        EnterLoop(Mode::OwnBoard);
        break;
    case 12:
        StartNewGame(false);
        break;
    case 13:
        GenerateNewPuzzles();
        break;
    case 14:
        UseShippedPuzzles();
        break;
    case 20:
        state_.boardFileName = savedBoardFileName;
        ShowLoadBoardDialog();
        UpdateDifficultyPanel(surface_, board_, state_, counts_);
        EnterLoop(Mode::Playing);
        break;
    case 21:
        ShowSaveBoardDialog();
        EnterLoop(Mode::Playing);
        break;
    case 22:
        SolveBoard(board_, state_, *observer_);
        break;
    case 24:
        ShuffleBoard(board_, state_.keepSymmetry, random_);
        RedrawBoard();
        UpdateStatistics(surface_, board_, state_, counts_);
        break;
    case 25:
        ResetToClues(board_);
        EnterLoop(Mode::Playing);
        break;
    case 26:
        ClearBoard(board_);
        RedrawBoard();
        break;
    case 27:
        if (services_.printBoard) services_.printBoard();
        break;
    case 30:
    case 31:
    case 32:
    case 33:
        state_.difficulty = id - 30;
        break;
    case 40:
    case 41:
        state_.showDigits = id == 40;
        UpdateMenuChecks();
        RedrawBoard();
        DrawStatisticsPanel(surface_, board_, state_, counts_);
        break;
    case 44:
        state_.showCandidates = !state_.showCandidates;
        std::fill_n(&board_.candidateFlag[0][0][0][0], 10000, false);
        RedrawBoard();
        break;
    case 45:
        state_.keepSymmetry = !state_.keepSymmetry;
        break;
    case 50:
        if (services_.showHallOfFame) services_.showHallOfFame();
        break;
    case 60:
        if (services_.showInstructions) services_.showInstructions();
        break;
    case 1:
        if (services_.showAbout) services_.showAbout();
        break;
    default:
        break;
    }
}

// A new game (timed) or a new game for printing (untimed): a random slot of
// the difficulty's puzzle file, shuffled.
void GameFlow::StartNewGame(bool timed) {
    state_.boardFileName = puzzleFileName[state_.difficulty];
    const int slot = random_.Random(4);
    LoadBoardSlot(board_, state_, services_.puzzlePath(state_.boardFileName), slot);
    UpdateDifficultyPanel(surface_, board_, state_, counts_);
    if (timed) {
        state_.timedGame = true;
        state_.gameStartTime = host_.Now();
        state_.finishing = false;
        state_.finishTime = "X";
        clock_ = ClockState{};
        UpdateClock();
        ShuffleBoard(board_, state_.keepSymmetry, random_);
        std::fill_n(&board_.candidateFlag[0][0][0][0], 10000, false);
    } else {
        ShuffleBoard(board_, state_.keepSymmetry, random_);
        RedrawBoard();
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
    if (LoadBoardSlot(board_, state_, state_.boardFileName, boardSlot_, &read) ==
        LoadOutcome::Unreadable)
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
    UpdateDifficultyPanel(surface_, board_, state_, counts_);
    state_.helpText = kHelpChooseMenu;
    ShowHelpText(surface_, state_);
    if (buttonBarImage_) surface_.PutPicture(*buttonBarImage_, 9, 45);
    host_.Refresh();
}

void GameFlow::UpdateMenuChecks() {
    host_.SetMenuChecks(MenuChecks(state_));
}

bool GameFlow::ConfirmQuit() {
    const int answer = dialogs_.MessageBox(MessageIcon::Question, kQuitQuestion, 2, "&JA|&NEIN");
    if (answer == 2) return false;
    host_.Quit();
    return true;
}

void GameFlow::CloseRequested() {
    if (!ConfirmQuit()) state_.escapeConsumed = true;
}

void GameFlow::RedrawBoard() {
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                if (board_.clueValue[g][c][r] != 0)
                    DrawClueCell(surface_, board_, state_, g, c, r, board_.clueValue[g][c][r]);
                else
                    DrawPlayerCell(surface_, state_, g, c, r, board_.cellValue[g][c][r]);
            }
    UpdateStatistics(surface_, board_, state_, counts_);
    if (state_.showCandidates)
        ComputeCandidates(board_, state_, *observer_);
    else
        DrawCandidates(surface_, board_, state_);
    host_.Refresh();
}

} // namespace rg
