// The five information panels: statistics, status, difficulty, help and clock, whole and refreshed.
#pragma once

#include <string>
#include <string_view>

#include "DrawState.h"
#include "GameState.h"
#include "Surface.h"

namespace rg {

// The status line's texts, UTF-8, trailing blanks included.
inline constexpr std::string_view statusConflictText = "Falsche Zahl! ";
inline constexpr std::string_view statusCleanText = "Keine Fehler! ";
inline constexpr std::string_view statusSolvedText = "Brett gelöst!!! ";

// The text the status line shows for a status.
std::string_view StatusMessage(BoardStatus status);

// A number with its sign position: " 5", " 27", "-3".
std::string SignedNumber(int value);

// The panels read the game state and draw it; what they printed is kept in
// `shown`. The counts and the status are decided in the core beforehand.

// Frame, row labels, headings, zero counts and separator lines; then
// UpdateStatistics and DrawStatusPanel.
void DrawStatisticsPanel(Surface& surface, const GameState& state, PanelsShown& shown);

// Prints the nine counts of state.counts.digitTally as " n " on the cleared
// row of counts; then UpdateStatus.
void UpdateStatistics(Surface& surface, const GameState& state, PanelsShown& shown);

// Frame and white field; then UpdateStatus.
void DrawStatusPanel(Surface& surface, const GameState& state, PanelsShown& shown);

// Prints the text of state.status in font code 20.
void UpdateStatus(Surface& surface, const GameState& state, PanelsShown& shown);

// Frame, white field and "Vorgegebene Zahlen: " with the count shown last;
// then UpdateDifficultyPanel.
void DrawDifficultyPanel(Surface& surface, const GameState& state, PanelsShown& shown);

// Prints state.counts.clueCount and the difficulty name; a difficulty
// outside 0..3 throws std::out_of_range.
void UpdateDifficultyPanel(Surface& surface, const GameState& state, PanelsShown& shown);

// Frame and white field; then ShowHelpText.
void DrawHelpPanel(Surface& surface, const GameState& state, PanelsShown& shown);

// Prints state.helpText in place of the previous hint (its line of the field
// is cleared first: "Bitte ein Feld anklicken!" is one character shorter
// than "Bitte Menupunkt auswählen!"). A text with a line break ("\n") is
// shown as two lines (helpFirstLinePlace, helpSecondLinePlace; a further
// break ends the second line); when it or the text shown before has two
// lines, the field's rows of both lines are cleared first.
void ShowHelpText(Surface& surface, const GameState& state, PanelsShown& shown);

// Frame and white field; the time is shown by the clock's own text field.
void DrawClockPanel(Surface& surface);

// Prints what differs between the panels' texts and the state: the whole
// statistics panel when the symbol set changed, else the counts and the
// status line; the clue count and difficulty name; the hint.
void DrawPanelChanges(Surface& surface, const GameState& state, PanelsShown& shown);

} // namespace rg
