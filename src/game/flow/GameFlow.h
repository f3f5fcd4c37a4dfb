// The game flow: start-up drawing, the menu command dispatch with its common steps, and the
// commands.
#pragma once

#include <memory>

#include "Board.h"
#include "Dialogs.h"
#include "GameState.h"
#include "Host.h"
#include "Panels.h"
#include "RandomSource.h"
#include "Surface.h"

namespace rg {

// Texts of the help panel and the dialogs.
inline constexpr const char* kHelpChooseMenu = "Bitte Menupunkt auswählen!";
inline constexpr const char* kHelpClickCell = "Bitte ein Feld anklicken!";
inline constexpr const char* kClockIdleText = " 99:99:99";
inline constexpr const char* kQuitQuestion = "Spiel beenden?";
inline constexpr const char* kUnsolvedAlert = "Das Brett läßt sich nicht eindeutig lösen?";

class GameFlow {
  public:
    GameFlow(Board& board, GameState& state, Surface& surface, Dialogs& dialogs, Host& host,
             RandomSource& random);
    ~GameFlow();

    // From the defaults of a fresh start to the first painted picture: menu
    // checks, the saved button-bar ground, the hint, the clock label and the
    // main screen. No board is loaded.
    void StartUp();

    // A menu selection: escapeConsumed cleared, menu locked, the hint for
    // commands that want a cell, the command, then the common closing steps
    // (menu unlocked, arrow pointer, checks, difficulty panel, hint, button
    // bar erased). Unknown ids do nothing but the common steps.
    void MenuEvent(int id);

    // The window's close box: asks "Spiel beenden?"; declined, the next
    // Escape release is consumed.
    void CloseRequested();

    // Every cell as clue or player value, the statistics and status, then the
    // candidate marks (computed when shown automatically, else drawn).
    void RedrawBoard();

    const PanelCounts& Counts() const { return counts_; }

  private:
    class ScreenObserver;

    bool ConfirmQuit();
    void Dispatch(int id);
    void FinishCommand();
    void UpdateMenuChecks();
    void SolveWithRetry();

    Board& board_;
    GameState& state_;
    Surface& surface_;
    Dialogs& dialogs_;
    Host& host_;
    RandomSource& random_;
    PanelCounts counts_;
    std::unique_ptr<Picture> buttonBarImage_;
    std::unique_ptr<ScreenObserver> observer_;
};

} // namespace rg
