// The printer of the printout on Qt: a QPrinter (or any paint device taken as a page) with the
// printer selection dialog, and the entry points the game calls.
#pragma once

#include <QPaintDevice>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "Board.h"
#include "Dialogs.h"
#include "GameState.h"
#include "PainterSurface.h"
#include "PrintBoard.h"
#include "Printer.h"

namespace rg {

// The printer selection dialog: may change the printer (another printer,
// printing into a file); returns false when the player cancelled.
using ChoosePrinter = std::function<bool(QPrinter&)>;

// Shows QPrintDialog over owner (German through the loaded Qt translation).
bool ShowQPrintDialog(QPrinter& printer, QWidget* owner);

// Whether the QPrinter can take a document: a printer of the system, or a
// PDF with a file to write to.
bool PrinterCanPrint(const QPrinter& printer);

// Printer over a QPrinter, or over any other paint device (an image of a
// printer's size) that then stands for a printer that is always ready. The
// page surface paints in device pixels of the printable area.
class QtPrinter final : public Printer {
  public:
    // choosePrinter empty: QPrintDialog over owner.
    QtPrinter(QPrinter& printer, QWidget* owner, ChoosePrinter choosePrinter = {});
    explicit QtPrinter(QPaintDevice& page);
    ~QtPrinter() override;

    bool SelectPrinter() override;
    bool ShowPrinterDialog() override;
    void SelectMainWindow() override;
    bool StartDocument(const std::string& name) override;
    bool StartPage() override;
    bool EndPage() override;
    bool EndDocument() override;
    int PageWidth() override;
    int PageHeight() override;
    void SetFont(const PrintFont& font) override;
    Surface& Page() override;

    // True while a document is started and not yet ended.
    bool DocumentOpen() const { return surface_.has_value(); }

  private:
    QPaintDevice& device_;
    QPrinter* printer_ = nullptr;
    QWidget* owner_ = nullptr;
    ChoosePrinter choosePrinter_;
    std::optional<PainterSurface> surface_; // the page, while a document is open
};

// Where the game's printout goes.
struct PrintTarget {
    // Empty: the system's default printer, the selection dialog when there
    // is none. Otherwise the page is written straight into this PDF file,
    // without any dialog.
    QString pdfFile;
    // The selection dialog; empty: QPrintDialog over the owner.
    ChoosePrinter choosePrinter;
};

// The game's printout (menu 27, the "Drucken" button and key D, the end of
// menu 12): a fresh QPrinter in landscape (the layout is proportioned for
// it), the document "Brett drucken", "Druckerfehler" through dialogs on any
// failure. Message boxes and the print dialog are modal over owner.
PrintOutcome PrintBoardOnPrinter(QWidget* owner, const Board& board, const GameState& state,
                                 Dialogs& dialogs, const PrintTarget& target = {});

// The same on a QPrinter the caller configured.
PrintOutcome PrintBoardOnPrinter(QPrinter& printer, QWidget* owner, const Board& board,
                                 const GameState& state, Dialogs& dialogs,
                                 ChoosePrinter choosePrinter = {});

// The same page drawn onto any paint device (an image of a printer's page
// size and resolution), by the same procedures.
PrintOutcome PrintBoardOnPage(QPaintDevice& page, const Board& board, const GameState& state,
                              Dialogs& dialogs);

} // namespace rg
