// Start-up drawing, menu dispatch with its common steps, and the commands that need no play loop.
#include "GameFlow.h"

#include <algorithm>

#include "BoardDrawing.h"
#include "Candidates.h"
#include "MainScreen.h"
#include "Menu.h"
#include "Palette.h"
#include "Shuffle.h"
#include "Solver.h"

namespace rg {

// Draws what the solver and the candidate computation decide: each placed
// digit in the grid being swept, the status, the alert, the marks.
class GameFlow::ScreenObserver : public SolverObserver {
  public:
    explicit ScreenObserver(GameFlow& flow) : flow_(flow) {}
    void RunStarted() override { flow_.host_.SetPointer(PointerShape::Hourglass); }
    void Placed(const Placement& placement) override {
        DrawPlayerCell(flow_.surface_, flow_.state_, placement.grid, placement.column,
                       placement.row, placement.digit);
    }
    void StatusUpdated(const StatusDecision&) override {
        UpdateStatistics(flow_.surface_, flow_.board_, flow_.state_, flow_.counts_);
    }
    void RunEnded(bool solved) override {
        flow_.host_.Refresh();
        if (!solved) flow_.dialogs_.MessageBox(MessageIcon::None, kUnsolvedAlert, 1, "&Schade");
    }
    void UpdateClock() override {}
    void DrawCandidates() override {
        rg::DrawCandidates(flow_.surface_, flow_.board_, flow_.state_);
    }
    void RunFinished() override { flow_.host_.SetPointer(PointerShape::Arrow); }
    // The retry starts from the clues: show the board it starts from.
    void BoardReset() override { flow_.RedrawBoard(); }

  private:
    GameFlow& flow_;
};

GameFlow::GameFlow(Board& board, GameState& state, Surface& surface, Dialogs& dialogs, Host& host,
                   RandomSource& random)
    : board_(board), state_(state), surface_(surface), dialogs_(dialogs), host_(host),
      random_(random), observer_(std::make_unique<ScreenObserver>(*this)) {}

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
    host_.SetClockText(kClockIdleText);
    surface_.SelectFont(kFontTitle);
    host_.Refresh();
}

void GameFlow::MenuEvent(int id) {
    state_.escapeConsumed = false;
    host_.SetMenuEnabled(false);
    static constexpr int kCellCommands[] = {8, 10, 11, 20, 21, 22, 24, 25};
    if (std::find(std::begin(kCellCommands), std::end(kCellCommands), id) !=
        std::end(kCellCommands)) {
        state_.helpText = kHelpClickCell;
        DrawHelpPanel(surface_, state_);
        host_.Refresh();
    }
    if (id == 99) {
        if (ConfirmQuit()) return; // the program ends at once
    } else {
        Dispatch(id);
    }
    FinishCommand();
}

void GameFlow::Dispatch(int id) {
    switch (id) {
    case 22:
        SolveWithRetry();
        break;
    case 24:
        ShuffleBoard(board_, state_.keepSymmetry, random_);
        RedrawBoard();
        UpdateStatistics(surface_, board_, state_, counts_);
        break;
    case 26:
        ClearBoard(board_);
        RedrawBoard();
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
    default:
        break;
    }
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

void GameFlow::SolveWithRetry() {
    SolveBoard(board_, state_, *observer_);
}

} // namespace rg
