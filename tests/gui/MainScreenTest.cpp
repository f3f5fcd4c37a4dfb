// The whole main picture: board background, panels, buttons and a redrawn board in one image.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

#include "Buttons.h"
#include "MainScreen.h"
#include "Panels.h"
#include "Status.h"
#include "UiTestSupport.h"

namespace rg {

using namespace uitest;

class MainScreenTest : public QObject {
    Q_OBJECT

  private slots:
    // The screen of a game in progress: main screen, help panel, the six
    // buttons and a redrawn sample board. With RG_UI_PREVIEW set to a file
    // name the picture is also saved there for a look by eye.
    void FullScreenOfAGameInProgress() {
        QImage image = BlankPicture();
        Board board = SampleBoard();
        GameState state;
        DrawState shown;
        SettleStatus(board, state);
        {
            PainterSurface surface(image);
            DrawMainScreen(surface, state, shown);
            DrawHelpPanel(surface, state, shown.panels);
            DrawButtonBar(surface);
            DrawAllCells(surface, board, state);
            UpdateStatistics(surface, state, shown.panels);
            UpdateDifficultyPanel(surface, state, shown.panels);
            DrawCandidates(surface, board, state);
        }
        const QByteArray preview = qgetenv("RG_UI_PREVIEW");
        if (!preview.isEmpty()) QVERIFY(image.save(QString::fromLocal8Bit(preview)));

        QVERIFY(state.status == BoardStatus::Clean); // the sample board has no conflict
        QCOMPARE(shown.panels.counts.clueCount, ClueCount(board));
        QCOMPARE(shown.panels.counts.digitTally, DigitTally(board));
        // Nothing outside the picture's parts is touched: the corners above
        // the panels and right of the board keep the background.
        for (const auto& [x, y] : {std::pair{1020, 5}, {700, 40}, {5, 5}, {1020, 400}, {5, 745}})
            QVERIFY2(Is(image, x, y, kBackground), qPrintable(QString("%1,%2").arg(x).arg(y)));
        // Every clue cell shows grey ground and a glyph; every player value a glyph on white.
        int clueCells = 0;
        for (int grid = 1; grid <= kGrids; ++grid)
            for (int column = 1; column <= 9; ++column)
                for (int row = 1; row <= 9; ++row) {
                    const int x0 = CellInteriorX(grid, column), y0 = CellInteriorY(grid, row);
                    const Rect glyph{x0 + 5, y0 + 2, x0 + 22, y0 + 19};
                    const bool clue = board.clueValue[grid][column][row] != 0;
                    clueCells += clue;
                    QCOMPARE(Is(image, x0, y0, clue ? kGrey : kWhite), true);
                    if (board.cellValue[grid][column][row] != 0)
                        QVERIFY(DarkPixels(image, glyph) > 10);
                }
        QVERIFY(clueCells > 100);
    }
};

} // namespace rg

QTEST_MAIN(rg::MainScreenTest)
#include "MainScreenTest.moc"
