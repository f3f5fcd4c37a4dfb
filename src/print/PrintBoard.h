// The one-page printout of the board: printer preparation, the drawing of cells, boxes, values and
// footer, and the error report.
#pragma once

#include <optional>

#include "Board.h"
#include "Dialogs.h"
#include "GameState.h"
#include "PrintLayout.h"
#include "Printer.h"
#include "Surface.h"

namespace rg {

// The printer fonts: grid and values in Arial 16 points (the values bold),
// the footer in Arial 10 points.
inline const PrintFont kPrintGridFont{"ARIAL", 16, false};
inline const PrintFont kPrintValueFont{"ARIAL", 16, true};
inline const PrintFont kPrintFooterFont{"ARIAL", 10, false};

// How a printout ended.
struct PrintOutcome {
    bool printed = false;   // the page went to the printer
    bool cancelled = false; // the player cancelled the printer selection dialog
    // The number of distinct clue cells, once the printout got as far as
    // counting them (the value the difficulty panel shows as clueCount).
    std::optional<int> clueCount;
};

// Makes the printer the drawing target; when that fails, shows the printer
// selection dialog once and tries again. Returns whether the printer is the
// target now; a cancelled dialog returns false at once and sets *cancelled.
bool PreparePrinter(Printer& printer, bool* cancelled = nullptr);

// Prints the nine grids with the current values, the shared boxes marked,
// and the footer with difficulty and clue count, as one page of the
// document "Brett drucken". Any failure (no printer even after the dialog,
// a document or page that cannot be started or ended, a page too small for
// the layout) shows the message "Druckerfehler" with an OK button; the
// player cancelling the printer selection dialog is no failure and ends the
// printout quietly. The main window is the drawing target again afterwards
// in every case, before the message is shown. The board is only read.
PrintOutcome PrintBoard(Printer& printer, Dialogs& dialogs, const Board& board,
                        const GameState& state);

// Step by step, each with pen black and fill white on leaving:
// every cell as an outline of width 1, a cell of a marked shared box as a
// filled rectangle (white inside a black border) with a hatch over it.
void DrawPrintCells(Surface& page, const PrintLayout& layout);
// The nine box outlines of every grid, lines 5 pixels wide; leaves width 1.
void DrawPrintBoxes(Surface& page, const PrintLayout& layout);
// Prints one value into its cell in the current font (nothing for 0).
void PrintCellValue(Surface& page, const PrintLayout& layout, bool showDigits, int grid, int column,
                    int row, int value);
// Every non-empty cell of every grid; both copies of a shared cell are
// printed, on the same spot.
void PrintCellValues(Surface& page, const PrintLayout& layout, const Board& board, bool showDigits);
// The footer line in the current font.
void PrintFooter(Surface& page, const PrintLayout& layout, int difficulty, int clueCount);

} // namespace rg
