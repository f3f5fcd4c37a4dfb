// The flags, texts and board status of the one running game, shared by the game flow, the panels
// and the printout.
#pragma once

#include <array>
#include <string>

namespace rg {

// clean: no digit repeats in a unit; conflict: some unit repeats a digit;
// solved: every digit stands exactly 69 times and no unit repeats one. The
// status line's texts are chosen from it when it is drawn.
enum class BoardStatus { Clean, Conflict, Solved };

// digitTally[d]: distinct cells (shared boxes counted once) holding digit d;
// index 0 counts the empty cells.
using DigitTallyArray = std::array<int, 10>;

// The counts the panels show: the digit tally and the distinct clue cells.
struct PanelCounts {
    DigitTallyArray digitTally{};
    int clueCount = 0;
    friend bool operator==(const PanelCounts&, const PanelCounts&) = default;
};

// Texts are UTF-8. The initial values are the defaults of every start.
struct GameState {
    int difficulty = 0;             // 0 Leicht, 1 Mittel, 2 Schwer, 3 Extrem
    bool showDigits = true;         // values shown as digits 1..9, else letters A..I
    bool keepSymmetry = true;       // the shuffle pairs every move with its half-turn image
    bool showCandidates = false;    // candidate marks are computed and drawn
    bool sameDigitHighlight = true; // cells holding the cursor cell's value are tinted
    bool timedGame = false;         // the clock runs and a finish enters the hall of fame
    bool finishing = false;         // only during the clock update that ends a timed game
    bool boardSolved = false;       // each digit stands in exactly 69 distinct cells
    bool ownBoardMode = false;      // the own-board loop runs
    bool escapeConsumed = false;    // an Escape or close request was already handled
    bool paused = false;            // a timed game is paused: the clock stands, the board is hidden
    std::string armedKey;           // "K" after the K key in a loop
    double gameStartTime = 0.0;     // clock reading in seconds at the start of a timed game
    std::string finishTime;         // "X" at a new game; the final time text at a finish
    std::string boardFileName;      // the board file that the next read or write uses
    BoardStatus status = BoardStatus::Clean; // decided after every change of the board
    PanelCounts counts;                      // digit tally and clue count of that decision
    std::string helpText = "Bitte Menupunkt auswählen!";
};

// The four difficulty names as shown and printed, and their puzzle files.
inline constexpr const char* difficultyName[4] = {" Leicht ", " Mittel ", "Schwer ", "Extrem "};
inline constexpr const char* puzzleFileName[4] = {"leicht.rgt", "mittel.rgt", "schwer.rgt",
                                                  "extrem.rgt"};
inline constexpr const char* savedBoardFileName = "brett.rgt";

} // namespace rg
