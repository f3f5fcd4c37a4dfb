// The printout run: printer preparation, the page drawn step by step, and "Druckerfehler" on any
// failure.
#include "PrintBoard.h"

#include <exception>

#include "Palette.h"

namespace rg {
namespace {

// The page from the document start to the document end; false at the
// first failure. Records the clue count once it has been taken.
bool PrintPage(Printer& printer, const Board& board, const GameState& state,
               PrintOutcome& outcome) {
    if (!printer.StartDocument(kPrintDocumentName)) return false;
    if (!printer.StartPage()) return false;
    printer.SetFont(kPrintGridFont);
    const PrintLayout layout = MakePrintLayout(printer.PageWidth(), printer.PageHeight());
    if (!LayoutFitsPage(layout)) return false;

    Surface& page = printer.Page();
    page.SetRasterOp(RasterOp::Copy);
    page.SetTransparentText(true);
    DrawPrintCells(page, layout);
    DrawPrintBoxes(page, layout);

    printer.SetFont(kPrintValueFont);
    PrintCellValues(page, layout, board, state.showDigits);

    // Each shared clue once: ClueCount counts the distinct cells by their
    // upper copies, as the clear, count and bring-in-step pattern does,
    // without touching the board.
    outcome.clueCount = ClueCount(board);

    printer.SetFont(kPrintFooterFont);
    PrintFooter(page, layout, state.difficulty, *outcome.clueCount);
    return printer.EndPage() && printer.EndDocument();
}

} // namespace

bool PreparePrinter(Printer& printer, bool* cancelled) {
    if (printer.SelectPrinter()) return true;
    if (!printer.ShowPrinterDialog()) {
        if (cancelled != nullptr) *cancelled = true;
        return false;
    }
    return printer.SelectPrinter();
}

PrintOutcome PrintBoard(Printer& printer, Dialogs& dialogs, const Board& board,
                        const GameState& state) {
    PrintOutcome outcome;
    try {
        outcome.printed = PreparePrinter(printer, &outcome.cancelled) &&
                          PrintPage(printer, board, state, outcome);
    } catch (const std::exception&) {
        // A failure inside the platform's printing ends the printout like a
        // refused document.
        outcome.printed = false;
    }
    printer.SelectMainWindow();
    // The player who cancelled the printer selection knows nothing was printed.
    if (!outcome.printed && !outcome.cancelled)
        dialogs.MessageBox(MessageIcon::Exclamation, kPrinterErrorText, 1, "OK");
    return outcome;
}

void DrawPrintCells(Surface& page, const PrintLayout& layout) {
    page.SetPen(kBlack);
    page.SetFill(kWhite);
    page.SetLineWidth(1);
    const int spacing = HatchSpacing(layout);
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int row = 1; row <= 9; ++row)
            for (int column = 1; column <= 9; ++column) {
                const PrintRect cell = PrintCellRect(layout, grid, column, row);
                if (!IsMarkedPrintCell(grid, column, row)) {
                    page.Rectangle(cell.x1, cell.y1, cell.x2, cell.y2);
                    continue;
                }
                page.FilledRectangle(cell.x1, cell.y1, cell.x2, cell.y2);
                for (const PrintLine& line : HatchLines(cell, spacing))
                    page.Line(line.x1, line.y1, line.x2, line.y2);
            }
}

void DrawPrintBoxes(Surface& page, const PrintLayout& layout) {
    page.SetPen(kBlack);
    page.SetFill(kWhite);
    page.SetLineWidth(5);
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int boxRow = 1; boxRow <= 3; ++boxRow)
            for (int boxColumn = 1; boxColumn <= 3; ++boxColumn) {
                const PrintRect box = PrintBoxRect(layout, grid, boxColumn, boxRow);
                page.Rectangle(box.x1, box.y1, box.x2, box.y2);
            }
    page.SetLineWidth(1);
}

void PrintCellValue(Surface& page, const PrintLayout& layout, bool showDigits, int grid, int column,
                    int row, int value) {
    const std::optional<PlacedText> place =
        PrintValuePlace(layout, showDigits, grid, column, row, value);
    if (place) page.Text(place->x, place->y, place->text);
}

void PrintCellValues(Surface& page, const PrintLayout& layout, const Board& board,
                     bool showDigits) {
    page.SetPen(kBlack);
    page.SetFill(kWhite);
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                const int value = board.cellValue[grid][column][row];
                if (value != 0) PrintCellValue(page, layout, showDigits, grid, column, row, value);
            }
}

void PrintFooter(Surface& page, const PrintLayout& layout, int difficulty, int clueCount) {
    const PlacedText footer = PrintFooterPlace(layout, difficulty, clueCount);
    page.SetPen(kBlack);
    page.Text(footer.x, footer.y, footer.text);
}

} // namespace rg
