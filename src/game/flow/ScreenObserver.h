// The flow's observer of the solver and the candidate computation: it draws what they decide.
#pragma once

#include "BoardDrawing.h"
#include "GameFlow.h"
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
    // The automatic marks end the timing of a game.
    void UpdateClock() override { flow_.UpdateClock(); }
    void DrawCandidates() override {
        rg::DrawCandidates(flow_.surface_, flow_.board_, flow_.state_);
    }
    void RunFinished() override { flow_.host_.SetPointer(PointerShape::Arrow); }
    // The retry starts from the clues: show the board it starts from.
    void BoardReset() override { flow_.RedrawBoard(); }

  private:
    GameFlow& flow_;
};

} // namespace rg
