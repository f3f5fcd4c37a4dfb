// The window at other scales: where it opens and how large, the picture drawn anew on resizing,
// clicks at scaled positions, the number pad and saved pictures at the scaled resolution.
#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "BoardFixtures.h"
#include "DeviceGrid.h"
#include "FakeDialogs.h"
#include "GameFlow.h"
#include "GameHarness.h"
#include "GameWindow.h"
#include "Layout.h"
#include "Palette.h"
#include "QtPrinter.h"
#include "RuleCheck.h"
#include "WindowPlacement.h"

namespace rg {

namespace {

// A game in its own window at a device pixel ratio (the harness's window
// has ratio 1).
struct RatioGame {
    Board board;
    GameState state;
    RandomSource random{7};
    GameWindow window;
    FakeDialogs dialogs;
    std::unique_ptr<GameFlow> flow;

    explicit RatioGame(double ratio) : window(ratio) {
        window.SetClockSource([] { return 1000.0; });
        FlowServices services;
        services.puzzlePath = [](const std::string& name) {
            return (std::filesystem::path(RG_DATA_DIR) / name).string();
        };
        flow = std::make_unique<GameFlow>(board, state, window.Surface(), dialogs, window, random,
                                          services);
        window.Connect(*flow);
        flow->StartUp();
    }
};

bool ShownAt(GameWindow& window, double scale) {
    window.ResizeToScale(scale);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    QCoreApplication::processEvents();
    return window.View().Scale() == scale && window.PictureScale() == scale;
}

// The first pixel in which two pictures differ, leaving out the panel
// titles: smoothed text drawn again over itself grows darker, and the
// game draws the help panel's title again with every command that wants a
// cell, while a redraw draws each title once.
QString Difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return QStringLiteral("size");
    const PanelLayout* panels[] = {&statisticsPanel, &statusPanel, &difficultyPanel, &helpPanel,
                                   &clockPanel};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            bool title = false;
            for (const PanelLayout* panel : panels)
                title = title || (x > panel->outer.x1 + 2 && x < panel->outer.x2 - 2 &&
                                  y > panel->outer.y1 + 2 && y < panel->inner.y1);
            if (!title) return QStringLiteral("%1, %2").arg(x).arg(y);
        }
    return {};
}

// Widget position of a picture point.
QPoint At(GameWindow& window, QPointF picture) {
    return window.View().ToWidget(picture).toPoint();
}

} // namespace

class ScaledWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The documented size at the documented place where the screen allows;
    // on smaller screens moved left and up, then shrunk into the free area,
    // never below the minimum.
    void OpensAtTheDocumentedSizeWhereTheScreenAllows() {
        struct Case {
            QRect screen;
            QRect available;
            QRect expected;
        };
        const QSize wanted(1280, 994), minimum(615, 470);
        const Case cases[] = {
            {{0, 0, 1600, 1200}, {0, 0, 1600, 1200}, {240, 103, 1280, 994}},
            {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {400, 43, 1280, 994}},
            {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {0, 15, 1280, 994}},
            {{0, 0, 1366, 768}, {0, 0, 1366, 768}, {86, 0, 1280, 768}},
            {{0, 0, 1366, 768}, {0, 24, 1366, 720}, {86, 24, 1280, 720}},
            {{0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0, 800, 600}},
            {{0, 0, 600, 400}, {0, 0, 600, 400}, {0, 0, 615, 470}},
            {{1600, 0, 1600, 1200}, {1600, 0, 1600, 1200}, {1840, 103, 1280, 994}},
        };
        for (const Case& c : cases)
            QCOMPARE(MainWindowRect(c.screen, c.available, wanted, minimum), c.expected);
    }

    // The client area cannot be made smaller than the picture at 0.6.
    void SmallestWindowShowsThePictureAtAtLeast06() {
        GameHarness game;
        game.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        game.window.resize(100, 100);
        QCoreApplication::processEvents();
        QVERIFY(game.window.View().Scale() >= BoardView::kMinimumScale);
        QVERIFY(game.window.PictureScale() >= BoardView::kMinimumScale);
    }

    // At each scale and ratio the backing store has the scaled size, a
    // click at the scaled centre of a cell opens the pad on that cell,
    // drawn inside the picture, and a typed digit lands in that cell; a
    // click on a drawn button reaches the button.
    void ClicksAtScaledCellCentresHitTheirCells() {
        const double scales[] = {0.75, 1.0, 1.25, 2.0};
        for (double ratio : {1.0, 2.0})
            for (double scale : scales) {
                const QString name = QStringLiteral("scale %1 ratio %2").arg(scale).arg(ratio);
                RatioGame game(ratio);
                QVERIFY2(ShownAt(game.window, scale), qPrintable(name));
                // Taller than the picture: centred, 30 pixels or more down.
                game.window.resize(game.window.width(), game.window.height() + 60);
                QCoreApplication::processEvents();
                QVERIFY2(game.window.View().Scale() == scale, qPrintable(name));
                QVERIFY2(game.window.View().PictureOrigin().y() >= 30, qPrintable(name));
                const DeviceGrid grid(scale * ratio, 0, 0);
                QCOMPARE(game.window.Picture().size(),
                         QSize(grid.Edge(kPictureWidth), grid.Edge(kPictureHeight)));
                game.board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 30, 3);
                game.window.MenuAction(10)->trigger();
                struct Cell {
                    int grid, column, row;
                };
                const Cell cells[] = {{1, 1, 1}, {4, 9, 5}, {5, 5, 5}, {6, 9, 1}, {7, 3, 8}};
                int value = 1;
                for (const Cell& cell : cells) {
                    if (game.board.clueValue[cell.grid][cell.column][cell.row] != 0 ||
                        IsLowerCopy(cell.grid, cell.column, cell.row))
                        continue;
                    const QPoint centre = GameHarness::CellCentre(cell.grid, cell.column, cell.row);
                    QTest::mouseMove(&game.window.View(), At(game.window, centre));
                    QTest::mouseClick(&game.window.View(), Qt::LeftButton, Qt::NoModifier,
                                      At(game.window, centre));
                    QVERIFY2(game.flow->PadOpen(), qPrintable(name));
                    // The pad's corner, 8 pixels up and left of the cell's,
                    // in black at its scaled place inside the picture.
                    const QImage& picture = game.window.Picture();
                    const int left = centre.x() - 14 - 8, top = centre.y() - 11 - 8;
                    const QRect pad(QPoint(grid.Edge(left), grid.Edge(top)),
                                    QPoint(grid.Edge(left + 45), grid.Edge(top + 45)));
                    QVERIFY2(picture.rect().contains(pad), qPrintable(name));
                    QCOMPARE(picture.pixelColor(pad.topLeft()), PaletteColor(kBlack));
                    QCOMPARE(picture.pixelColor(pad.bottomRight()), PaletteColor(kBlack));
                    QTest::keyClick(&game.window.View(), static_cast<char>('0' + value));
                    QVERIFY2(!game.flow->PadOpen(), qPrintable(name));
                    QVERIFY2(game.board.cellValue[cell.grid][cell.column][cell.row] == value,
                             qPrintable(name));
                    ++value;
                }
                QVERIFY2(value > 3, qPrintable(name));
                // The drawn Neustart button at its scaled place takes the
                // entered values back.
                const QPoint neustart = At(game.window, QPointF(60, 93));
                QTest::mouseMove(&game.window.View(), neustart);
                QTest::mouseClick(&game.window.View(), Qt::LeftButton, Qt::NoModifier, neustart);
                for (const Cell& cell : cells)
                    QVERIFY2(game.board.cellValue[cell.grid][cell.column][cell.row] ==
                                 game.board.clueValue[cell.grid][cell.column][cell.row],
                             qPrintable(name));
            }
    }

    // Resizing draws the picture anew from the state: after 1 -> 1.25 -> 2
    // -> 1 the picture is exactly what it was, with the buttons, the marks,
    // a value, the open pad with its highlight and the clock as they stood;
    // closing the pad then restores the board under it as if no resize had
    // happened.
    void ResizingRedrawsTheSamePicture() {
        // An open cell of grid 5, its column and row.
        const auto openCell = [](const Board& board) {
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r)
                    if (board.clueValue[5][c][r] == 0 && !IsLowerCopy(5, c, r)) return QPoint(c, r);
            return QPoint();
        };
        const auto play = [&](GameHarness& game) {
            game.window.MenuAction(8)->trigger(); // a timed game: buttons, clock
            game.now += 75;
            game.window.onTick();
            game.Key(Qt::Key_M); // the marks computed and shown
            const QPoint cell = openCell(game.board);
            const QPoint centre = GameHarness::CellCentre(5, cell.x(), cell.y());
            game.Click(centre.x(), centre.y());
        };
        // Played once without resizing (each game alone on the screen, so
        // the pointer goes to its window).
        QImage open, closed;
        {
            GameHarness plain;
            plain.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&plain.window));
            play(plain);
            QVERIFY(plain.flow->PadOpen());
            const QPoint cell = openCell(plain.board);
            const QPoint square = GameHarness::PadSquare(5, cell.x(), cell.y(), 6);
            plain.Move(square.x(), square.y());
            open = plain.window.Picture().copy();
            plain.Click(square.x(), square.y(), Qt::RightButton);
            closed = plain.window.Picture().copy();
        }
        GameHarness resized;
        resized.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&resized.window));
        play(resized);
        const QPoint cell = openCell(resized.board);
        const QPoint square = GameHarness::PadSquare(5, cell.x(), cell.y(), 6);
        resized.Move(square.x(), square.y());
        QCOMPARE(resized.window.Picture(), open);
        for (double scale : {1.25, 2.0, 1.0}) {
            QVERIFY(ShownAt(resized.window, scale));
            QVERIFY(resized.flow->PadOpen());
        }
        QCOMPARE(Difference(resized.window.Picture(), open), QString());
        resized.Click(square.x(), square.y(), Qt::RightButton);
        QVERIFY(!resized.flow->PadOpen());
        QCOMPARE(Difference(resized.window.Picture(), closed), QString());
    }

    // At 1.25 the picture saved under the pad is taken at the scaled
    // resolution: Escape puts back every device pixel it covered.
    void PadPictureRestoredAtTheScaledResolution() {
        GameHarness game;
        QVERIFY(ShownAt(game.window, 1.25));
        game.board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 35, 5);
        for (int d = 2; d <= 8; d += 3) game.board.candidateFlag[3][4][4][d] = true;
        game.window.MenuAction(10)->trigger();
        QVERIFY(game.board.clueValue[3][4][4] == 0 && game.board.cellValue[3][4][4] == 0);
        const QImage before = game.window.Picture().copy();
        const QPointF centre = GameHarness::CellCentre(3, 4, 4);
        QTest::mouseMove(&game.window.View(), At(game.window, centre));
        QTest::mouseClick(&game.window.View(), Qt::RightButton, Qt::NoModifier,
                          At(game.window, centre));
        QVERIFY(game.flow->PadOpen());
        QVERIFY(game.window.Picture() != before);
        QTest::keyClick(&game.window.View(), Qt::Key_Escape);
        QVERIFY(!game.flow->PadOpen());
        const DeviceGrid grid(1.25, 0, 0);
        const int left = static_cast<int>(centre.x()) - 22, top = static_cast<int>(centre.y()) - 19;
        const QImage after = game.window.Picture();
        for (int y = grid.Edge(top) - 1; y <= grid.Edge(top + 46); ++y)
            for (int x = grid.Edge(left) - 1; x <= grid.Edge(left + 46); ++x)
                QVERIFY2(after.pixel(x, y) == before.pixel(x, y),
                         qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
    }

    // The printout keeps its own page, whatever scale the window draws at:
    // printed from the game at 1.25, the PDF is one landscape A4 page of
    // text and paths, without a single image in it.
    void PrintoutStaysVectorAtAnyWindowScale() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("brett.pdf"));
        FlowServices services;
        Board* printed = nullptr;
        GameState* printedState = nullptr;
        FakeDialogs printDialogs;
        services.printBoard = [&] {
            PrintBoardOnPrinter(nullptr, *printed, *printedState, printDialogs,
                                PrintTarget{file, {}});
        };
        GameHarness game(services);
        printed = &game.board;
        printedState = &game.state;
        QVERIFY(ShownAt(game.window, 1.25));
        game.board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 35, 5);
        game.window.MenuAction(27)->trigger();
        QVERIFY(printDialogs.asked.empty());
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.contains("/MediaBox [0 0 842"));
        QVERIFY(bytes.contains("/Font"));
        QVERIFY(!bytes.contains("/Subtype /Image"));
        QCOMPARE(game.window.PictureScale(), 1.25);
    }
};

} // namespace rg

QTEST_MAIN(rg::ScaledWindowTest)
#include "ScaledWindowTest.moc"
