// QPrinter as the printout's printer: readiness, the selection dialog, document and page, fonts in
// points, and releasing the printer in every case.
#include "QtPrinter.h"

#include <QAbstractPrintDialog>
#include <QFont>
#include <QPageLayout>
#include <QPrintDialog>
#include <QTransform>
#include <stdexcept>

namespace rg {
namespace {

// A PDF is laid out as for an ordinary 600 dpi printer.
constexpr int kPdfResolution = 600;

// "Arial" resolves to Liberation Sans through fontconfig; naming the metric
// twin directly draws the same glyphs on every machine, as on screen.
QString FontFamily(const std::string& name) {
    const QString family = QString::fromStdString(name);
    if (family.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return family;
}

} // namespace

bool ShowQPrintDialog(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    // One page: no ranges to choose; printing into a (PDF) file stays
    // possible, also on a machine without printers.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

bool PrinterCanPrint(const QPrinter& printer) {
    if (!printer.isValid()) return false;
    // Without a printer of the system Qt falls back to PDF output, which
    // needs a file to go to.
    if (printer.outputFormat() == QPrinter::PdfFormat) return !printer.outputFileName().isEmpty();
    return true;
}

QtPrinter::QtPrinter(QPrinter& printer, QWidget* owner, ChoosePrinter choosePrinter)
    : device_(printer), printer_(&printer), owner_(owner),
      choosePrinter_(std::move(choosePrinter)) {}

QtPrinter::QtPrinter(QPaintDevice& page) : device_(page) {}

QtPrinter::~QtPrinter() {
    SelectMainWindow();
}

bool QtPrinter::SelectPrinter() {
    return printer_ == nullptr || PrinterCanPrint(*printer_);
}

bool QtPrinter::ShowPrinterDialog() {
    if (printer_ == nullptr) return true;
    if (choosePrinter_) return choosePrinter_(*printer_);
    return ShowQPrintDialog(*printer_, owner_);
}

void QtPrinter::SelectMainWindow() {
    if (!surface_) return;
    // A document still open here was left by a failure: it is cancelled
    // where the printer allows it, and the painter is closed either way so
    // the printer is free again.
    if (printer_ != nullptr) printer_->abort();
    surface_->End();
    surface_.reset();
}

bool QtPrinter::StartDocument(const std::string& name) {
    if (surface_) return false;
    if (printer_ != nullptr) {
        printer_->setDocName(QString::fromStdString(name));
        if (printer_->outputFormat() == QPrinter::PdfFormat)
            printer_->setResolution(kPdfResolution);
    }
    surface_.emplace(device_, QTransform());
    if (surface_->Begin()) return true;
    surface_.reset();
    return false;
}

bool QtPrinter::StartPage() {
    // The first page starts with the document.
    return surface_.has_value();
}

bool QtPrinter::EndPage() {
    // The one page ends with the document.
    return surface_.has_value();
}

bool QtPrinter::EndDocument() {
    if (!surface_) return false;
    bool ended = surface_->End();
    surface_.reset();
    if (printer_ != nullptr) {
        const QPrinter::PrinterState state = printer_->printerState();
        if (state == QPrinter::Error || state == QPrinter::Aborted) ended = false;
    }
    return ended;
}

int QtPrinter::PageWidth() {
    return device_.width();
}

int QtPrinter::PageHeight() {
    return device_.height();
}

void QtPrinter::SetFont(const PrintFont& font) {
    QFont chosen(FontFamily(font.name));
    chosen.setPointSize(font.points);
    chosen.setBold(font.bold);
    chosen.setStyleStrategy(QFont::PreferAntialias);
    chosen.setKerning(false);
    if (!surface_) throw std::logic_error("printer: no document started");
    surface_->SelectDeviceFont(chosen);
}

Surface& QtPrinter::Page() {
    if (!surface_) throw std::logic_error("printer: no document started");
    return *surface_;
}

PrintOutcome PrintBoardOnPrinter(QWidget* owner, const Board& board, const GameState& state,
                                 Dialogs& dialogs, const PrintTarget& target) {
    QPrinter printer(QPrinter::HighResolution);
    // Named before the dialog, which proposes "Brett drucken.pdf" for a file.
    printer.setDocName(QString::fromUtf8(kPrintDocumentName));
    if (!target.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.pdfFile);
    }
    printer.setPageOrientation(QPageLayout::Landscape);
    return PrintBoardOnPrinter(printer, owner, board, state, dialogs, target.choosePrinter);
}

PrintOutcome PrintBoardOnPrinter(QPrinter& printer, QWidget* owner, const Board& board,
                                 const GameState& state, Dialogs& dialogs,
                                 ChoosePrinter choosePrinter) {
    QtPrinter target(printer, owner, std::move(choosePrinter));
    return PrintBoard(target, dialogs, board, state);
}

PrintOutcome PrintBoardOnPage(QPaintDevice& page, const Board& board, const GameState& state,
                              Dialogs& dialogs) {
    QtPrinter target(page);
    return PrintBoard(target, dialogs, board, state);
}

} // namespace rg
