// The game flow: start-up drawing, menu dispatch, the play and own-board loops, the number pad and
// the clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Board.h"
#include "Clock.h"
#include "Dialogs.h"
#include "GameState.h"
#include "Generator.h"
#include "Host.h"
#include "Panels.h"
#include "RandomSource.h"
#include "Surface.h"

namespace rg {

// Texts of the help panel and the dialogs.
inline constexpr const char* kHelpChooseMenu = "Bitte Menupunkt auswählen!";
inline constexpr const char* kHelpClickCell = "Bitte ein Feld anklicken!";
inline constexpr const char* kHelpPadValue = "Rechte Taste löscht Feld!";
inline constexpr const char* kHelpPadMarks = "Bitte Kandidaten notieren!";
inline constexpr const char* kHelpAfterInput = "Bitte ein Feld anklicken! ";
inline constexpr const char* kQuitQuestion = "Spiel beenden?";
inline constexpr const char* kUnsolvedAlert = "Das Brett läßt sich nicht eindeutig lösen?";
inline constexpr const char* kUseShippedQuestion =
    "Eigene Rätsel löschen und wieder die mitgelieferten spielen?";
inline constexpr const char* kNoOwnPuzzles =
    "Es werden bereits die mitgelieferten Rätsel gespielt.";
inline constexpr const char* kNoPuzzlesMade = "Es ließen sich keine neuen Rätsel erzeugen.";

// Virtual key codes of the loops' key tables: letters are their upper-case
// codes, Escape is 27.
inline constexpr int kKeyEscape = 27;

enum class MouseButton { Left, Right };

// The services of other parts of the program, wired in by the application.
struct FlowServices {
    // The path to read a puzzle file from (the data directory's own copy,
    // else the shipped one). Saved boards are always read by bare name.
    std::function<std::string(const std::string&)> puzzlePath;
    // A timed game was finished after elapsedSeconds; finishTime holds its
    // text. Enters the hall of fame and shows it.
    std::function<void(double elapsedSeconds)> checkForChampion;
    std::function<void()> printBoard;        // menu 27, the Drucken button and key
    std::function<void()> showButtonHelp;    // the Hilfe button and key
    std::function<void()> showInstructions;  // menu 60
    std::function<void()> showAbout;         // menu 1
    std::function<void()> showHallOfFame;    // menu 50
    std::function<void()> beforeMenuCommand; // closes an open old-style help window
    // "Neue Rätsel erzeugen": makes four puzzles of the difficulty (0..3) from
    // the seed while the window shows their progress and lets the player
    // cancel; the flow writes them as the difficulty's puzzle file.
    std::function<GenerateResult(int difficulty, std::uint64_t seed)> makePuzzles;
    // The folders that hold the shipped puzzle files.
    std::vector<std::filesystem::path> shippedFolders;
};

class GameFlow {
  public:
    GameFlow(Board& board, GameState& state, Surface& surface, Dialogs& dialogs, Host& host,
             RandomSource& random, FlowServices services = {});
    ~GameFlow();

    // From the defaults of a fresh start to the first painted picture: menu
    // checks, the saved button-bar ground, the hint, the main screen and the
    // clock label. No board is loaded.
    void StartUp();

    // A menu selection: escapeConsumed cleared, menu locked, the hint for
    // commands that want a cell, the command; a command that enters a loop
    // keeps the menu locked until the loop ends. Then the common closing
    // steps (menu unlocked, arrow pointer, checks, difficulty panel, hint,
    // button bar erased). Ignored while a loop runs.
    void MenuEvent(int id);

    // The window's close box: asks "Spiel beenden?"; declined, the next
    // Escape release is consumed.
    void CloseRequested();

    // Input of the main window, in picture pixels. A key press carries its
    // virtual key code and the character it types (0 for none).
    void KeyPressed(int virtualKey, int character);
    void KeyReleased(int virtualKey);
    void MousePressed(MouseButton button, double x, double y);
    void MouseMoved(double x, double y);
    void MouseReleased();
    // The 50 ms clock ticker; returns false when it should stop.
    bool Tick();

    // Every cell as clue or player value, the statistics and status, then the
    // candidate marks (computed when shown automatically, else drawn).
    void RedrawBoard();

    enum class Mode { Idle, Playing, OwnBoard, Leaving };
    Mode CurrentMode() const { return mode_; }
    bool PadOpen() const { return pad_.open; }
    int HoverNumber() const { return hoverNumber_; }
    int BoardSlot() const { return boardSlot_; }
    const PanelCounts& Counts() const { return counts_; }

  private:
    class ScreenObserver;
    enum class Button { Laden, Sichern, Drucken, Neustart, Hilfe, Abbruch };

    // Commands.
    bool ConfirmQuit();
    void Dispatch(int id);
    void FinishCommand();
    void UpdateMenuChecks();
    void StartNewGame(bool timed);
    void ShowLoadBoardDialog();
    void ShowSaveBoardDialog();
    void UpdateClock();
    void GenerateNewPuzzles();
    void UseShippedPuzzles();

    // Loops.
    void EnterLoop(Mode mode);
    void LeaveLoopAfterPause(bool updateClock = false);
    void LeaveLoopNow();
    void FinishTest();
    void PlayKey(int virtualKey);
    void OwnBoardKey(int virtualKey);
    std::optional<Button> ButtonAt(int x, int y) const;
    void ButtonAction(Button button);
    void ReleaseButtonWhenMouseIsUp(Button button);
    void DrawButtonState(Button button, int state);
    void BoardClick(MouseButton button);
    void AfterCellInput();
    void ToggleCandidatesInLoop(bool clearAgain);

    // Number pad.
    void OpenPad(int column, int row);
    void ShowNumberPad();
    void PadMouseMoved();
    void PadLeftClick();
    void PadRightClick();
    void PadCharacter(int virtualKey, int character);
    void ClosePad();
    void RestorePadPicture();
    void CandidateRefresh();
    void PadEventStarts();

    Board& board_;
    GameState& state_;
    Surface& surface_;
    Dialogs& dialogs_;
    Host& host_;
    RandomSource& random_;
    FlowServices services_;
    PanelCounts counts_;
    ClockState clock_;
    std::unique_ptr<Picture> buttonBarImage_;
    std::unique_ptr<ScreenObserver> observer_;

    Mode mode_ = Mode::Idle;
    int boardSlot_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int currentGrid_ = 1;
    bool markMode_ = false;
    bool inputErased_ = false;
    int hoverNumber_ = 0;
    bool padDrawing_ = false;
    std::optional<Button> heldButton_; // drawn pressed until the mouse button is up
    int ignoreReleaseOf_ = 0;          // the key whose character closed the pad
    struct Pad {
        bool open = false;
        int column = 0, row = 0;
        int left = 0, top = 0;
        std::unique_ptr<Picture> image; // the board under the pad
    } pad_;
};

} // namespace rg
