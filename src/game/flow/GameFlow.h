// The game flow: start-up drawing, menu dispatch, the play and own-board loops, the number pad and
// the clock. It decides which move a player action makes; the core applies it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardFile.h"
#include "CellSet.h"
#include "Clock.h"
#include "Dialogs.h"
#include "DrawState.h"
#include "GameState.h"
#include "Generator.h"
#include "Host.h"
#include "LoopTables.h"
#include "Menu.h"
#include "Move.h"
#include "RandomSource.h"
#include "ResumeFile.h"
#include "Surface.h"
#include "UndoHistory.h"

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
inline constexpr const char* kEndTimingQuestion = "Zeitmessung beenden?";
inline constexpr const char* kHelpPaused = "Pause – weiter mit P";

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
    // Every move the flow had applied, with what it replaced.
    std::function<void(const Move&, const MoveResult&)> moveApplied;
    // Writes the resume file (the application: "spielstand.rgs" in the data
    // directory). The flow decides what goes into it and when; without it
    // nothing is kept.
    std::function<FileResult(const ResumeState&, Durability)> saveResume;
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
    // button bar erased). Ignored while a loop runs (except the pause item,
    // which pauses or continues the timed game of the play loop), and for
    // an id that names no command.
    void MenuEvent(int id);
    void MenuEvent(Command command);

    // The window's close box: asks "Spiel beenden?"; declined, the next
    // Escape release is consumed.
    void CloseRequested();

    // The game kept in the resume file, at start-up: the options applied;
    // a game in progress restored into the loop it was in, its board,
    // marks and flags as they were, a timed game's clock going on from its
    // elapsed time, the undo history empty. Ignored while a loop runs.
    void Resume(const ResumeState& saved);
    // The resume file written and waited for, before the program ends
    // (nothing when the last save already holds this state on the disk).
    void SaveBeforeQuitting();
    // The window minimised or restored: the clock of a timed game stands
    // while it is minimised (the board stays shown).
    void WindowMinimised(bool minimised);

    // Input of the main window, in picture pixels. A key press carries its
    // virtual key code, the character it types (0 for none) and whether
    // Shift was held.
    void KeyPressed(int virtualKey, int character, bool shift = false);
    // Strg+Z (Undo) and Strg+Y or Strg+Umschalt+Z (Redo): without a loop as
    // the menu command, inside a loop at once (its menu bar is disabled).
    // Other commands are ignored.
    void ShortcutPressed(Command command);
    void KeyReleased(int virtualKey);
    void MousePressed(MouseButton button, double x, double y);
    void MouseMoved(double x, double y);
    void MouseReleased();
    // The 50 ms clock ticker; returns false when it should stop.
    bool Tick();

    // The board as it now stands (also one set from outside the flow): its
    // status decided, every cell drawn, the statistics and status, and the
    // candidate marks computed when they are shown automatically.
    void RedrawBoard();

    // The whole picture drawn again from the state, on the ground colour:
    // main screen, cells, marks, panels with their texts, the buttons of a
    // running loop as they stand, the open number pad. Used when the
    // picture is made anew at another scale; it changes nothing shown.
    void RepaintScreen();

    enum class Mode { Idle, Playing, OwnBoard, Leaving };
    Mode CurrentMode() const { return mode_; }
    bool PadOpen() const { return pad_.open; }
    int HoverNumber() const { return hoverNumber_; }
    int BoardSlot() const { return boardSlot_; }
    const PanelCounts& Counts() const { return state_.counts; }
    // What the picture shows, cell by cell and panel by panel.
    const DrawState& Shown() const { return shown_; }
    // The highlights the board shows now: the keyboard cursor, the red
    // values, the same-digit tint.
    CellHighlights Highlights() const;
    // The keyboard cursor's cell (its upper copy) and whether it is drawn.
    CellRef Cursor() const { return cursor_; }
    bool CursorShown() const { return cursorShown_; }
    std::size_t UndoSteps() const { return history_.UndoCount(); }
    bool Paused() const { return state_.paused; }
    // What the resume file holds after the input now ending.
    ResumeState ResumeSnapshot() const;
    std::size_t RedoSteps() const { return history_.RedoCount(); }

  private:
    // Every input (a menu command, a key, a mouse event, a timer's action)
    // runs inside one scope; when the outermost ends, the moves it made
    // become one undo step.
    class InputScope {
      public:
        explicit InputScope(GameFlow& flow) : flow_(flow) { ++flow_.inputDepth_; }
        ~InputScope() {
            if (--flow_.inputDepth_ == 0) flow_.EndOfInput();
        }
        InputScope(const InputScope&) = delete;
        InputScope& operator=(const InputScope&) = delete;

      private:
        GameFlow& flow_;
    };
    void EndOfInput();
    void RecordForUndo(const Move& move, const MoveResult& result);

    // Undo and redo, keyboard play.
    void Undo();
    void Redo();
    void AfterUndoOrRedo();
    bool CellKeyPressed(int virtualKey, bool shift);
    void MoveCursor(CellRef cell);
    void EnterAtCursor(int value);
    void ToggleMarkAtCursor(int digit);
    void OpenPadAtCursor();

    // Tipp and Prüfen.
    bool TimingMayEnd();
    void ShowHint();
    void CheckPlayerValues();
    // Pause and the resume file.
    void TogglePause();
    void EndPause();
    void SettleClock();
    bool ClockRuns() const;
    void SaveResumeIfChanged();
    void WriteResume(const ResumeState& now, Durability durability);

    // Moves and drawing.
    MoveResult Commit(const Move& move);
    MoveResult Reported(const Move& move, MoveResult result);
    void Show();
    void ShowPanels();
    void ShowStatus();
    void RedrawWholeBoard();
    void ComputeMarks();
    void CandidateRefresh();

    // Commands.
    bool ConfirmQuit();
    void Dispatch(Command command);
    void FinishCommand();
    void UpdateMenuChecks();
    void StartNewGame(bool timed);
    LoadOutcome ReadBoardSlot(const std::string& path, int slot, FileResult* read);
    void ShowLoadBoardDialog();
    void ShowSaveBoardDialog();
    void ShuffleBoard();
    bool RunSolverOnce();
    void SolveWithRetry();
    void UpdateClock();
    void GenerateNewPuzzles();
    void UseShippedPuzzles();

    // Loops.
    void EnterLoop(Mode mode);
    void LeaveLoopAfterPause(bool updateClock);
    void LeaveOwnBoardByKey();
    void LeaveLoopNow();
    void FinishTest();
    void LoopKeyReleased(int virtualKey);
    void RunLoopAction(LoopAction action, bool byKey);
    std::optional<int> ButtonAt(int x, int y) const;
    void ButtonAction(int button);
    void ReleaseButtonWhenMouseIsUp(int button);
    void DrawButtonState(int button, int state);
    void BoardClick(MouseButton button);
    void AfterCellInput();

    // Number pad.
    void OpenPad(int column, int row);
    void ShowNumberPad();
    bool OnPad(int& dx, int& dy) const;
    void PadMouseMoved();
    void PadLeftClick();
    void PadRightClick();
    void PadCharacter(int virtualKey, int character);
    void PadChose(int value);
    void ClosePad();
    std::string AfterInputHelp() const;
    void RestorePadPicture();
    void PadEventStarts();

    Board& board_;
    GameState& state_;
    Surface& surface_;
    Dialogs& dialogs_;
    Host& host_;
    RandomSource& random_;
    FlowServices services_;
    ClockState clock_;
    DrawState shown_;
    std::unique_ptr<Picture> buttonBarImage_;

    Mode mode_ = Mode::Idle;
    int boardSlot_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int currentGrid_ = 1;
    bool markMode_ = false;
    bool inputErased_ = false;
    int hoverNumber_ = 0;
    bool padDrawing_ = false;
    std::optional<int> heldButton_;    // drawn pressed until the mouse button is up
    std::optional<int> pressedButton_; // the button drawn pressed, if any
    bool wideAbortPressed_ = false;    // the own-board loop's wide Abbruch, pressed
    int ignoreReleaseOf_ = 0;          // the key whose character closed the pad

    // Undo: the moves of the input now running, and the steps made so far.
    struct UndoStep {
        std::vector<MoveResult> moves; // in the order they were made
    };
    int inputDepth_ = 0;
    UndoStep pending_;
    bool newBoard_ = false; // the running input started or loaded a board
    UndoHistory<UndoStep> history_;

    // Pause and resume.
    bool minimised_ = false;      // the window is minimised: the clock stands
    std::string helpBeforePause_; // the help text the pause covers
    GameStage stage_ = GameStage::None;
    std::optional<ResumeState> lastSaved_; // as last written, a running clock's time as -1
    bool lastSaveSynced_ = false;
    bool saveFailureTold_ = false; // a failing resume save is told once per run

    CellRef cursor_{5, 5, 5};   // the middle of the diamond
    bool cursorShown_ = false;  // drawn once a cell key has used it in this loop
    CellSet hintCells_;         // framed by the last hint, until the next change
    CellSet wrongCells_;        // red after Prüfen, until the next change
    bool keepHelpText_ = false; // the menu command's help text stays when it ends
    std::string adviceText_;    // the help text of the last hint or check
    struct Pad {
        bool open = false;
        int column = 0, row = 0;
        int left = 0, top = 0;
        std::unique_ptr<Picture> image; // the board under the pad
    } pad_;
};

} // namespace rg
