// The five information panels: statistics, status, difficulty, help and clock, whole and refreshed.
#pragma once

#include <string>

#include "Board.h"
#include "GameState.h"
#include "Status.h"
#include "Surface.h"

namespace rg {

// The counts the panels showed last: the digit tally of the last
// UpdateStatistics and the clue count of the last UpdateDifficultyPanel.
struct PanelCounts {
    DigitTallyArray digitTally{};
    int clueCount = 0;
};

// A number with its sign position: " 5", " 27", "-3".
std::string SignedNumber(int value);

// Frame, row labels, headings, zero counts and separator lines; then
// UpdateStatistics and DrawStatusPanel.
void DrawStatisticsPanel(Surface& surface, Board& board, GameState& state, PanelCounts& counts);

// Recounts the digit tally (each distinct cell once) and prints the nine
// counts as " n " on the cleared row of counts; then UpdateStatus.
void UpdateStatistics(Surface& surface, Board& board, GameState& state, PanelCounts& counts);

// Frame and white field; then UpdateStatus.
void DrawStatusPanel(Surface& surface, Board& board, GameState& state, const PanelCounts& counts);

// Lets the status decision choose statusText and boardSolved from the
// board and counts.digitTally, beeps once when the board breaks the rule,
// and prints statusText in font code 20.
void UpdateStatus(Surface& surface, Board& board, GameState& state, const PanelCounts& counts);

// Frame, white field and "Vorgegebene Zahlen: " with the count last shown;
// then UpdateDifficultyPanel.
void DrawDifficultyPanel(Surface& surface, Board& board, const GameState& state,
                         PanelCounts& counts);

// Recounts the clues (each distinct cell once), prints the count and the
// difficulty name; a difficulty outside 0..3 throws std::out_of_range.
void UpdateDifficultyPanel(Surface& surface, Board& board, const GameState& state,
                           PanelCounts& counts);

// Frame and white field; then ShowHelpText.
void DrawHelpPanel(Surface& surface, const GameState& state);

// Prints state.helpText in place of the previous hint (its line of the field
// is cleared first: "Bitte ein Feld anklicken!" is one character shorter
// than "Bitte Menupunkt auswählen!").
void ShowHelpText(Surface& surface, const GameState& state);

// Frame and white field; the time is shown by the clock's own text field.
void DrawClockPanel(Surface& surface);

} // namespace rg
