// The printout on Qt: a PDF of one page, the page read back at printer size, "Druckerfehler" on a
// printer that fails, and the print dialog offered when no printer can be used.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <functional>

#include "BoardFixtures.h"
#include "FakeDialogs.h"
#include "PrintLayout.h"
#include "QtPrinter.h"

namespace rg {
namespace {

// A4 landscape at 600 dpi without margins: units of 48 x 48 pixels.
constexpr int kPageWidth = 7016;
constexpr int kPageHeight = 4961;
constexpr int kDotsPerMeter600Dpi = 23622;

// Clues, player values and candidate flags, shared copies in step.
Board SampleBoard() {
    Board board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 40, 3);
    const Board solved = fixtures::PatternSolvedBoard();
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                if (board.cellValue[grid][column][row] != 0) continue;
                if ((grid + 2 * column + row) % 4 == 0)
                    fixtures::SetBoth(board, grid, column, row,
                                      solved.cellValue[grid][column][row]);
                else
                    board.candidateFlag[grid][column][row][(grid + column) % 9 + 1] = true;
            }
    return board;
}

// A grey page of printer size and resolution, white before printing.
QImage PrinterPage() {
    QImage page(kPageWidth, kPageHeight, QImage::Format_Grayscale8);
    page.setDotsPerMeterX(kDotsPerMeter600Dpi);
    page.setDotsPerMeterY(kDotsPerMeter600Dpi);
    page.fill(Qt::white);
    return page;
}

// Pixels of the inclusive rectangle darker than mid grey.
int DarkPixels(const QImage& page, int x1, int y1, int x2, int y2) {
    int dark = 0;
    for (int y = y1; y <= y2; ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = x1; x <= x2; ++x) dark += line[x] < 128;
    }
    return dark;
}

bool Black(const QImage& page, int x, int y) {
    return page.constScanLine(y)[x] == 0;
}
bool White(const QImage& page, int x, int y) {
    return page.constScanLine(y)[x] == 255;
}

// Leftmost and topmost inked column and row of a rectangle (-1 when blank).
int LeftmostInk(const QImage& page, int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x)
        if (DarkPixels(page, x, y1, x, y2) > 0) return x;
    return -1;
}
int TopmostInk(const QImage& page, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y)
        if (DarkPixels(page, x1, y, x2, y) > 0) return y;
    return -1;
}

int PdfPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at + 11, 1) != "s";
    return pages;
}

// Runs action on the first modal dialog once it is on screen.
void WhenDialogShows(std::function<void(QWidget*)> action) {
    QTimer::singleShot(50, [action]() {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            WhenDialogShows(action);
    });
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;

  private slots:
    void PrintsOnePageIntoAPdfFile() {
        QVERIFY(dir_.isValid());
        const QString file = dir_.filePath(QStringLiteral("brett.pdf"));
        const Board board = SampleBoard();
        GameState state;
        state.difficulty = 1;
        FakeDialogs dialogs;

        const PrintOutcome outcome =
            PrintBoardOnPrinter(nullptr, board, state, dialogs, PrintTarget{file, {}});

        QVERIFY(outcome.printed);
        QCOMPARE(outcome.clueCount, std::optional<int>(ClueCount(board)));
        QVERIFY(dialogs.asked.empty());
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(PdfPages(bytes), 1);
        // Landscape A4 and the document's name as its title (UTF-16 with BOM).
        QVERIFY(bytes.contains("/MediaBox [0 0 842"));
        QVERIFY(bytes.contains(QByteArray("\xFE\xFF\0B\0r\0e\0t\0t\0 \0d\0r\0u\0c\0k\0e\0n", 28)));
    }

    void PageAtPrinterSizeShowsGridBoxesHatchValuesAndFooter() {
        const Board board = SampleBoard();
        Board before;
        std::memcpy(&before, &board, sizeof(Board));
        GameState state;
        state.difficulty = 2;
        FakeDialogs dialogs;
        QImage page = PrinterPage();

        const PrintOutcome outcome = PrintBoardOnPage(page, board, state, dialogs);
        QVERIFY(outcome.printed);
        QVERIFY(dialogs.asked.empty());
        QCOMPARE(std::memcmp(&before, &board, sizeof(Board)), 0);

        const PrintLayout layout = MakePrintLayout(kPageWidth, kPageHeight);
        QCOMPARE(layout.printUnitX, 48);
        QCOMPARE(layout.printUnitY, 48);

        // Grid 5's middle row of boxes (rows 4..6, nothing marked there),
        // across the middle of row 4: box edges 5 pixels wide centred on the
        // edge's coordinate, cell edges 192 pixels apart and 1 pixel wide.
        const int y = 1776 + 3 * 144 + 72;
        for (int edge : {2352, 2928, 3504, 4080}) {
            for (int x = edge - 2; x <= edge + 2; ++x)
                QVERIFY2(Black(page, x, y), qPrintable(QString::number(x)));
            QVERIFY(White(page, edge - 3, y));
            QVERIFY(White(page, edge + 3, y));
        }
        for (int edge : {2544, 2736, 3120, 3312, 3696, 3888}) {
            QVERIFY(Black(page, edge, y));
            QVERIFY(White(page, edge - 1, y));
            QVERIFY(White(page, edge + 1, y));
        }
        // Row edges of grid 5 every 144 pixels.
        for (int k = 1; k <= 8; ++k) {
            const int rowEdge = 1776 + 144 * k;
            const int x = 2352 + 3 * 192 + 160; // near the right edge of column 4
            QVERIFY2(Black(page, x, rowEdge), qPrintable(QString::number(rowEdge)));
            if (k % 3 != 0) QVERIFY(White(page, x, rowEdge + 1));
        }
        // Grid 6 ends at x 6,384: nothing is printed right of its last edge,
        // whose line reaches two pixels further.
        QVERIFY(Black(page, 6386, y));
        QCOMPARE(DarkPixels(page, 6387, 0, kPageWidth - 1, kPageHeight - 1), 0);

        // The hatch: in every cell of the twelve marked boxes, a strip on
        // the right that no value reaches is partly inked; in every other
        // cell that strip is blank.
        for (int grid = 1; grid <= kGrids; ++grid)
            for (int column = 1; column <= 9; ++column)
                for (int row = 1; row <= 9; ++row) {
                    if (OtherCopy(grid, column, row).grid != 0 &&
                        !IsMarkedPrintCell(grid, column, row))
                        continue; // the same spot as the marked copy
                    const PrintRect cell = PrintCellRect(layout, grid, column, row);
                    const int strip =
                        DarkPixels(page, cell.x1 + 130, cell.y1 + 8, cell.x2 - 8, cell.y2 - 8);
                    const int area = (cell.x2 - 8 - cell.x1 - 130 + 1) * (144 - 15);
                    const QString where = QString("grid %1 (%2, %3): %4 of %5")
                                              .arg(grid)
                                              .arg(column)
                                              .arg(row)
                                              .arg(strip)
                                              .arg(area);
                    if (IsMarkedPrintCell(grid, column, row))
                        QVERIFY2(strip * 25 > area && strip * 8 < area, qPrintable(where));
                    else
                        QVERIFY2(strip == 0, qPrintable(where));
                }

        // Values: ink where a value stands, none in an empty unmarked cell.
        int withValue = 0, empty = 0;
        for (int grid = 1; grid <= kGrids; ++grid)
            for (int column = 1; column <= 9; ++column)
                for (int row = 1; row <= 9; ++row) {
                    if (IsMarkedPrintCell(grid, column, row) ||
                        OtherCopy(grid, column, row).grid != 0)
                        continue;
                    // Inside the cell lines; a box line takes 2 pixels inside
                    // every edge of its box.
                    const PrintRect cell = PrintCellRect(layout, grid, column, row);
                    const int ink =
                        DarkPixels(page, cell.x1 + 3, cell.y1 + 3, cell.x2 - 3, cell.y2 - 3);
                    if (board.cellValue[grid][column][row] != 0) {
                        ++withValue;
                        QVERIFY2(ink > 1000, qPrintable(QString::number(ink)));
                    } else {
                        ++empty;
                        QCOMPARE(ink, 0);
                    }
                }
        QVERIFY(withValue > 50 && empty > 50);

        // The footer: its ink starts at the documented place (one unit from
        // the left, 4,824 down) and nothing lies between grid 9 and it.
        QCOMPARE(DarkPixels(page, 0, 4801, 2340, 4823), 0);
        const int footerInk = DarkPixels(page, 48, 4824, 2340, kPageHeight - 1);
        QVERIFY2(footerInk > 2000, qPrintable(QString::number(footerInk)));
        const int left = LeftmostInk(page, 0, 4824, 2340, kPageHeight - 1);
        QVERIFY2(left >= 48 && left < 48 + 12, qPrintable(QString::number(left)));
        const int top = TopmostInk(page, 0, 4801, 2340, kPageHeight - 1);
        QVERIFY2(top >= 4824 && top < 4824 + 40, qPrintable(QString::number(top)));
    }

    // The box lines lie centred on the box edges, two pixels either side,
    // and the values next to them keep clear: the bottom row of a box (3,
    // 6, 9) leaves white between the digit and the line (the middle boxes,
    // where no hatch lies).
    void BoxLinesAreCentredAndClearOfTheValues() {
        Board board;
        for (int row : {3, 6, 9})
            for (int column : {4, 5, 6}) fixtures::SetBoth(board, 5, column, row, 8);
        const GameState state;
        FakeDialogs dialogs;
        QImage page = PrinterPage();
        QVERIFY(PrintBoardOnPage(page, board, state, dialogs).printed);
        const PrintLayout layout = MakePrintLayout(kPageWidth, kPageHeight);
        for (int row : {3, 6, 9})
            for (int column : {4, 5, 6}) {
                const PrintRect cell = PrintCellRect(layout, 5, column, row);
                const QString where = QStringLiteral("(%1, %2)").arg(column).arg(row);
                // The bottom edge is a box edge: its line covers y2 - 2..y2 + 2.
                const int x = cell.x1 + 160; // right of the digit
                for (int y = cell.y2 - 2; y <= cell.y2 + 2; ++y)
                    QVERIFY2(Black(page, x, y), qPrintable(where));
                QVERIFY2(White(page, x, cell.y2 - 3), qPrintable(where));
                QVERIFY2(White(page, x, cell.y2 + 3), qPrintable(where));
                // The digit: ink inside the cell, with a white row between
                // its lowest ink and the line.
                const int top =
                    TopmostInk(page, cell.x1 + 3, cell.y1 + 3, cell.x2 - 3, cell.y2 - 3);
                QVERIFY2(top > cell.y1 + 3, qPrintable(where));
                int bottom = -1;
                for (int y = cell.y2 - 3; y > top && bottom < 0; --y)
                    if (DarkPixels(page, cell.x1 + 3, y, cell.x2 - 3, y) > 0) bottom = y;
                QVERIFY2(bottom > top && bottom < cell.y2 - 3, qPrintable(where));
            }
    }

    void LettersModePrintsTheNarrowIFurtherRight() {
        // Grid 4, row 5: A in column 1, I in column 2, nothing shared there.
        Board board;
        fixtures::SetBoth(board, 4, 1, 5, 1);
        fixtures::SetBoth(board, 4, 2, 5, 9);
        GameState state;
        state.showDigits = false;
        FakeDialogs dialogs;
        QImage letters = PrinterPage();
        QVERIFY(PrintBoardOnPage(letters, board, state, dialogs).printed);
        state.showDigits = true;
        QImage digits = PrinterPage();
        QVERIFY(PrintBoardOnPage(digits, board, state, dialogs).printed);

        const PrintLayout layout = MakePrintLayout(kPageWidth, kPageHeight);
        const PrintRect a = PrintCellRect(layout, 4, 1, 5);
        const PrintRect i = PrintCellRect(layout, 4, 2, 5);
        // Column 1 starts a box, whose line reaches 2 pixels into the cell.
        const int leftA = LeftmostInk(letters, a.x1 + 3, a.y1 + 2, a.x2 - 2, a.y2 - 2);
        const int leftI = LeftmostInk(letters, i.x1 + 2, i.y1 + 2, i.x2 - 2, i.y2 - 2);
        // The texts start 29 pixels ("A") and 38 pixels ("I") into their cells.
        QVERIFY2(leftA >= a.x1 + 29 && leftA < a.x1 + 29 + 8,
                 qPrintable(QString::number(leftA - a.x1)));
        QVERIFY2(leftI >= i.x1 + 38, qPrintable(QString::number(leftI - i.x1)));
        // The letters are not the digits.
        QVERIFY(DarkPixels(letters, a.x1 + 3, a.y1 + 2, a.x2 - 2, a.y2 - 2) !=
                DarkPixels(digits, a.x1 + 3, a.y1 + 2, a.x2 - 2, a.y2 - 2));
        const int digitI = LeftmostInk(digits, i.x1 + 2, i.y1 + 2, i.x2 - 2, i.y2 - 2);
        QVERIFY(digitI >= i.x1 + 31 && digitI != leftI);
    }

    void FailingPrinterReportsDruckerfehlerAndIsReleased() {
        const QString file = dir_.filePath(QStringLiteral("missing-folder/brett.pdf"));
        const Board board = SampleBoard();
        const GameState state;
        FakeDialogs dialogs;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        int chooserCalls = 0;

        const PrintOutcome outcome =
            PrintBoardOnPrinter(printer, nullptr, board, state, dialogs, [&](QPrinter&) {
                ++chooserCalls;
                return true;
            });

        QVERIFY(!outcome.printed);
        QVERIFY(!outcome.clueCount.has_value());
        QCOMPARE(dialogs.asked.size(), std::size_t(1));
        QCOMPARE(dialogs.asked[0].text, std::string("Druckerfehler"));
        QCOMPARE(dialogs.asked[0].buttons, std::string("OK"));
        QCOMPARE(chooserCalls, 0); // a printer was there; it failed on starting
        QVERIFY(!printer.paintingActive());
        QVERIFY(!QFile::exists(file));

        // The same through the game's entry point.
        FakeDialogs again;
        QVERIFY(!PrintBoardOnPrinter(nullptr, board, state, again, PrintTarget{file, {}}).printed);
        QCOMPARE(again.asked.size(), std::size_t(1));
        QCOMPARE(again.asked[0].text, std::string("Druckerfehler"));
    }

    void SelectionDialogIsOfferedOnceWhenNoPrinterCanBeUsed() {
        const Board board = SampleBoard();
        const GameState state;
        const QString file = dir_.filePath(QStringLiteral("gewaehlt.pdf"));
        {
            // PDF output without a file: no printer can be used. The dialog
            // picks a file; the page goes there.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            FakeDialogs dialogs;
            int calls = 0;
            const PrintOutcome outcome =
                PrintBoardOnPrinter(printer, nullptr, board, state, dialogs, [&](QPrinter& chosen) {
                    ++calls;
                    chosen.setOutputFileName(file);
                    return true;
                });
            QVERIFY(outcome.printed);
            QCOMPARE(calls, 1);
            QVERIFY(dialogs.asked.empty());
            QFile pdf(file);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QCOMPARE(PdfPages(pdf.readAll()), 1);
        }
        {
            // Cancelled: nothing printed and no message, the dialog shown once.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            FakeDialogs dialogs;
            int calls = 0;
            const PrintOutcome outcome =
                PrintBoardOnPrinter(printer, nullptr, board, state, dialogs, [&](QPrinter&) {
                    ++calls;
                    return false;
                });
            QVERIFY(!outcome.printed);
            QVERIFY(outcome.cancelled);
            QCOMPARE(calls, 1);
            QVERIFY(dialogs.asked.empty());
            QVERIFY(!printer.paintingActive());
        }
        {
            // Accepted without choosing anything usable: still no printer,
            // "Druckerfehler".
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            FakeDialogs dialogs;
            const PrintOutcome outcome = PrintBoardOnPrinter(
                printer, nullptr, board, state, dialogs, [&](QPrinter&) { return true; });
            QVERIFY(!outcome.printed);
            QVERIFY(!outcome.cancelled);
            QCOMPARE(dialogs.asked.size(), std::size_t(1));
            QCOMPARE(dialogs.asked[0].text, std::string("Druckerfehler"));
            QVERIFY(!printer.paintingActive());
        }
    }

    // The real QPrintDialog: on a printer that cannot print it comes up,
    // and its "Print to File (PDF)" entry with a file name prints the page.
    void PrintDialogPrintsToAFile() {
        const Board board = SampleBoard();
        const GameState state;
        const QString file = dir_.filePath(QStringLiteral("dialog.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        FakeDialogs dialogs;
        bool sawDialog = false;
        QString problem;
        WhenDialogShows([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            if (dialog == nullptr) {
                problem = QStringLiteral("not a print dialog: ") + modal->metaObject()->className();
                modal->close();
                return;
            }
            sawDialog = true;
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (printers == nullptr || name == nullptr) {
                problem = QStringLiteral("print-to-file controls not found");
                dialog->reject();
                return;
            }
            // The file entry is the last one of the printer list.
            printers->setCurrentIndex(printers->count() - 1);
            name->setText(file);
            dialog->accept();
        });

        const PrintOutcome outcome = PrintBoardOnPrinter(printer, nullptr, board, state, dialogs);

        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(sawDialog);
        QVERIFY(outcome.printed);
        QVERIFY(dialogs.asked.empty());
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(PdfPages(pdf.readAll()), 1);
    }

    // The real QPrintDialog cancelled by Escape or by its cancel button:
    // nothing printed, no "Druckerfehler", the printer free again.
    void CancelledPrintDialogIsNoError() {
        const Board board = SampleBoard();
        const GameState state;
        for (const char* way : {"Escape", "Abbrechen"}) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            FakeDialogs dialogs;
            QString problem = QStringLiteral("no dialog");
            WhenDialogShows([&](QWidget* modal) {
                auto* dialog = qobject_cast<QPrintDialog*>(modal);
                if (dialog == nullptr) {
                    problem = QStringLiteral("not a print dialog");
                    modal->close();
                    return;
                }
                problem.clear();
                if (QByteArray(way) == "Escape") {
                    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog,
                                    Qt::Key_Escape);
                } else {
                    auto* box = dialog->findChild<QDialogButtonBox*>();
                    QPushButton* cancel = box ? box->button(QDialogButtonBox::Cancel) : nullptr;
                    if (cancel == nullptr) {
                        problem = QStringLiteral("no cancel button");
                        dialog->reject();
                        return;
                    }
                    QTest::mouseClick(cancel, Qt::LeftButton);
                }
                if (dialog->isVisible()) {
                    problem = QStringLiteral("the dialog stayed open");
                    dialog->reject();
                }
            });

            const PrintOutcome outcome =
                PrintBoardOnPrinter(printer, nullptr, board, state, dialogs);

            QVERIFY2(problem.isEmpty(), qPrintable(QString("%1: %2").arg(way, problem)));
            QVERIFY2(!outcome.printed && outcome.cancelled, way);
            QVERIFY2(dialogs.asked.empty(), way);
            QVERIFY2(!printer.paintingActive(), way);
        }
    }
};

} // namespace rg

QTEST_MAIN(rg::PrintTest)
#include "PrintTest.moc"
