// The five information panels: statistics, status, difficulty, help and clock, whole and refreshed.
#include "Panels.h"

#include <stdexcept>

#include "Frames.h"
#include "Layout.h"

namespace rg {
namespace {

int StatisticsColumn(int digit) {
    return statisticsColumnX + statisticsColumnStep * (digit - 1);
}

// Panel text: black on the white field, opaque so it covers what was there.
void PanelTextMode(Surface& surface, int fontCode) {
    surface.SelectFont(fontCode);
    surface.SetPen(kBlack);
    surface.SetFill(kWhite);
    surface.SetTransparentText(false);
}

// Puts the white ground back from x to the right edge of the panel's field,
// rows y..bottom, and the field's black border there (a clue count of three
// digits reaches onto it), so that a shorter text drawn next leaves nothing
// of a longer one behind (" 6 " over " 154 " showed "6 4"). Leaves the panel
// text mode of the current font.
void ClearFieldRows(Surface& surface, const PanelLayout& panel, int x, int y, int bottom) {
    const int right = panel.whiteField.x2;
    surface.SetPen(kWhite);
    surface.SetFill(kWhite);
    surface.FilledRectangle(x, y, right - 1, bottom);
    surface.SetPen(kBlack);
    surface.SetFill(kBlack);
    surface.FilledRectangle(right, y, right, bottom);
    surface.SetFill(kWhite);
}

// The same for one line of the current font from y.
void ClearFieldLine(Surface& surface, const PanelLayout& panel, int x, int y) {
    ClearFieldRows(surface, panel, x, y, y + surface.TextHeight() - 1);
}

// The nine counts " n ", digit by digit, on their cleared row.
void PrintCounts(Surface& surface, const GameState& state, PanelsShown& shown) {
    PanelTextMode(surface, kFontPanel);
    const int shift = surface.FontFallback() ? -4 : 0;
    ClearFieldLine(surface, statisticsPanel, StatisticsColumn(1) + shift, statisticsCountY);
    for (int d = 1; d <= 9; ++d)
        surface.Text(StatisticsColumn(d) + shift, statisticsCountY,
                     SignedNumber(state.counts.digitTally[static_cast<std::size_t>(d)]) + " ");
    shown.counts.digitTally = state.counts.digitTally;
}

} // namespace

std::string_view StatusMessage(BoardStatus status) {
    switch (status) {
    case BoardStatus::Conflict:
        return statusConflictText;
    case BoardStatus::Solved:
        return statusSolvedText;
    case BoardStatus::Clean:
        break;
    }
    return statusCleanText;
}

std::string SignedNumber(int value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

void DrawStatisticsPanel(Surface& surface, const GameState& state, PanelsShown& shown) {
    DrawPanelFrame(surface, statisticsPanel);
    FillPanelField(surface, statisticsPanel);
    PanelTextMode(surface, kFontPanel);
    const bool fallback = surface.FontFallback();
    surface.Text(statisticsLabelTop.x, statisticsLabelTop.y,
                 state.showDigits ? "Zahlen" : "Ziffer");
    surface.Text(statisticsLabelBottom.x, statisticsLabelBottom.y, "Anzahl");
    for (int d = 1; d <= 9; ++d) {
        const int p = StatisticsColumn(d);
        if (state.showDigits) {
            surface.Text(fallback ? p : p + 8, statisticsHeadingY, std::to_string(d));
        } else {
            const std::string letter(1, static_cast<char>(64 + d));
            const int x = !fallback ? p + 8 : (d == 9 ? p + 4 : p);
            surface.Text(x, statisticsHeadingY, letter);
        }
        surface.Text(p, statisticsCountY, SignedNumber(0));
    }
    surface.SetPen(kBlack);
    surface.Line(statisticsRowSeparator.x1, statisticsRowSeparator.y1, statisticsRowSeparator.x2,
                 statisticsRowSeparator.y2);
    surface.Line(statisticsColumnSeparator.x1, statisticsColumnSeparator.y1,
                 statisticsColumnSeparator.x2, statisticsColumnSeparator.y2);
    shown.digits = state.showDigits;
    UpdateStatistics(surface, state, shown);
    DrawStatusPanel(surface, state, shown);
}

void UpdateStatistics(Surface& surface, const GameState& state, PanelsShown& shown) {
    PrintCounts(surface, state, shown);
    UpdateStatus(surface, state, shown);
}

void DrawStatusPanel(Surface& surface, const GameState& state, PanelsShown& shown) {
    DrawPanelFrame(surface, statusPanel);
    FillPanelField(surface, statusPanel);
    UpdateStatus(surface, state, shown);
}

void UpdateStatus(Surface& surface, const GameState& state, PanelsShown& shown) {
    PanelTextMode(surface, kFontValue);
    ClearFieldLine(surface, statusPanel, statusTextPlace.x, statusTextPlace.y);
    surface.Text(statusTextPlace.x, statusTextPlace.y, StatusMessage(state.status));
    shown.status = state.status;
}

void DrawDifficultyPanel(Surface& surface, const GameState& state, PanelsShown& shown) {
    DrawPanelFrame(surface, difficultyPanel);
    FillPanelField(surface, difficultyPanel);
    PanelTextMode(surface, kFontPanel);
    surface.Text(clueCountLabelPlace.x, clueCountLabelPlace.y,
                 "Vorgegebene Zahlen: " + SignedNumber(shown.counts.clueCount));
    UpdateDifficultyPanel(surface, state, shown);
}

void UpdateDifficultyPanel(Surface& surface, const GameState& state, PanelsShown& shown) {
    if (state.difficulty < 0 || state.difficulty > 3)
        throw std::out_of_range("UpdateDifficultyPanel: no such difficulty");
    const int clueCount = state.counts.clueCount;
    PanelTextMode(surface, kFontPanel);
    // In the proportional fallback font a blank is narrower than a digit:
    // three more blanks let a one-digit count's box cover a longer old count.
    const std::string lead = surface.FontFallback() && clueCount < 10 ? "   " : "";
    ClearFieldLine(surface, difficultyPanel, clueCountPlace.x, clueCountPlace.y);
    surface.Text(clueCountPlace.x, clueCountPlace.y, lead + SignedNumber(clueCount) + " ");
    PanelTextMode(surface, kFontValue);
    ClearFieldLine(surface, difficultyPanel, difficultyNamePlace.x, difficultyNamePlace.y);
    surface.Text(difficultyNamePlace.x, difficultyNamePlace.y,
                 std::string(difficultyName[state.difficulty]) + "  ");
    shown.counts.clueCount = clueCount;
    shown.difficulty = state.difficulty;
}

void DrawHelpPanel(Surface& surface, const GameState& state, PanelsShown& shown) {
    DrawPanelFrame(surface, helpPanel);
    FillPanelField(surface, helpPanel);
    ShowHelpText(surface, state, shown);
}

void ShowHelpText(Surface& surface, const GameState& state, PanelsShown& shown) {
    PanelTextMode(surface, kFontPanel);
    const std::string_view text = state.helpText;
    const std::size_t lineBreak = text.find('\n');
    if (lineBreak == std::string_view::npos && shown.helpText.find('\n') == std::string::npos) {
        ClearFieldLine(surface, helpPanel, helpTextPlace.x, helpTextPlace.y);
        surface.Text(helpTextPlace.x, helpTextPlace.y, text);
    } else {
        // A two-line text, or one after it: the rows of both lines are
        // cleared across the field, the one-line row between them too.
        ClearFieldRows(surface, helpPanel, helpPanel.whiteField.x1 + 1, helpFirstLinePlace.y,
                       helpSecondLinePlace.y + surface.TextHeight() - 1);
        if (lineBreak == std::string_view::npos) {
            surface.Text(helpTextPlace.x, helpTextPlace.y, text);
        } else {
            const std::string_view second = text.substr(lineBreak + 1);
            surface.Text(helpFirstLinePlace.x, helpFirstLinePlace.y, text.substr(0, lineBreak));
            surface.Text(helpSecondLinePlace.x, helpSecondLinePlace.y,
                         second.substr(0, second.find('\n')));
        }
    }
    shown.helpText = state.helpText;
}

void DrawClockPanel(Surface& surface) {
    DrawPanelFrame(surface, clockPanel);
    FillPanelField(surface, clockPanel);
}

// Printing a text again over itself leaves the same pixels (its line is
// cleared first), so skipping a text that is unchanged draws the same
// picture as printing it again.
void DrawPanelChanges(Surface& surface, const GameState& state, PanelsShown& shown) {
    if (shown.digits != state.showDigits) {
        DrawStatisticsPanel(surface, state, shown);
    } else {
        if (shown.counts.digitTally != state.counts.digitTally) PrintCounts(surface, state, shown);
        if (shown.status != state.status) UpdateStatus(surface, state, shown);
    }
    if (shown.counts.clueCount != state.counts.clueCount || shown.difficulty != state.difficulty)
        UpdateDifficultyPanel(surface, state, shown);
    if (shown.helpText != state.helpText) ShowHelpText(surface, state, shown);
}

} // namespace rg
