// The picture stays clean through the game: the number pad inside the picture wherever it opens,
// panel fields without leftovers of longer texts, titles and buttons unchanged by drawing them
// again, the own-board loop's wide Abbruch label on a clear face.
#include <QMenuBar>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "Buttons.h"
#include "Frames.h"
#include "GameHarness.h"
#include "Layout.h"
#include "Panels.h"
#include "UiTestSupport.h"

namespace rg {
namespace {

using Mode = GameFlow::Mode;
using uitest::BlankPicture;
using uitest::SameArea;

Board LeichtPuzzle(int slot) {
    Board board;
    LoadBoardSlot(board, std::filesystem::path(RG_DATA_DIR) / "leicht.rgt", slot);
    return board;
}

// A panel's white field with its black border.
Rect Field(const PanelLayout& panel) {
    return panel.whiteField;
}

// A panel drawn whole on a fresh picture, for the board and state given.
QImage FreshPanel(const std::function<void(Surface&, PanelsShown&)>& draw) {
    QImage picture = BlankPicture();
    {
        PainterSurface surface(picture);
        PanelsShown shown;
        draw(surface, shown);
    }
    return picture;
}

// The centre of the first cell, by grid, column and row, that holds a
// player's value.
QPoint FirstPlayerCell(const Board& board) {
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (board.clueValue[g][c][r] == 0 && board.cellValue[g][c][r] != 0)
                    return GameHarness::CellCentre(g, c, r);
    return {-1, -1};
}

QString Describe(const QImage& shown, const QImage& expected, const Rect& area) {
    int differing = 0;
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    return QStringLiteral("%1 pixels differ").arg(differing);
}

} // namespace

class CleanPictureTest : public QObject {
    Q_OBJECT

  private slots:
    // Wherever a cell is, its pad lies wholly inside the picture: at the
    // documented place (8 pixels left of and above the cell), moved up on
    // the bottom rows of grid 9. The squares answer where they are drawn,
    // and the picture under the pad comes back where it was taken.
    void NumberPadStaysInsideThePicture() {
        struct PadCase {
            int grid, column, row;
            int left, top;
        };
        const PadCase cases[] = {
            {9, 5, 9, 452, 705}, {9, 9, 9, 564, 705}, {9, 1, 9, 340, 705}, {9, 1, 8, 340, 688},
            {1, 1, 1, 340, 6},   {4, 1, 5, 4, 358},   {6, 9, 1, 900, 270}, {6, 9, 9, 900, 446},
        };
        GameHarness game;
        QVERIFY(Shown(game));
        game.window.MenuAction(10)->trigger();
        for (const PadCase& c : cases) {
            const QString where =
                QStringLiteral("grid %1 (%2, %3)").arg(c.grid).arg(c.column).arg(c.row);
            const QByteArray nameBytes = where.toUtf8();
            const char* name = nameBytes.constData();
            const QImage before = game.window.Picture().copy();
            const QPoint cell = GameHarness::CellCentre(c.grid, c.column, c.row);
            game.Click(cell.x(), cell.y());
            QVERIFY2(game.flow->PadOpen(), name);
            QVERIFY2(c.left >= 0 && c.top >= 0 && c.left + 45 <= 1023 && c.top + 45 <= 750, name);
            // The pad's outer lines, the bottom one included.
            QVERIFY2(game.Pixel(c.left, c.top + 7) == PaletteColor(kBlack), name);
            QVERIFY2(game.Pixel(c.left + 7, c.top) == PaletteColor(kBlack), name);
            QVERIFY2(game.Pixel(c.left + 45, c.top + 37) == PaletteColor(kBlack), name);
            QVERIFY2(game.Pixel(c.left + 37, c.top + 45) == PaletteColor(kBlack), name);
            QVERIFY2(game.Pixel(c.left + 44, c.top + 44) != PaletteColor(kBlack), name);
            // Each square answers from its first pixel, and is drawn grey there.
            for (int k = 1; k <= 9; ++k) {
                const int x = c.left + 15 * ((k - 1) % 3) + 1, y = c.top + 15 * ((k - 1) / 3) + 1;
                game.Move(x, y);
                QVERIFY2(game.flow->HoverNumber() == k,
                         qPrintable(where + " square " + QString::number(k)));
                QVERIFY2(game.Pixel(x, y) == PaletteColor(kGrey), name);
            }
            QCOMPARE(GameHarness::PadCorner(c.grid, c.column, c.row), QPoint(c.left, c.top));
            QTest::mouseClick(&game.window.View(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(c.left + 31, c.top + 31));
            QVERIFY2(!game.flow->PadOpen(), name);
            QVERIFY2(game.board.cellValue[c.grid][c.column][c.row] == 9, name);
            // Outside the cell, the pad's rectangle shows the board again.
            const QImage& after = game.window.Picture();
            const int cellX = CellInteriorX(c.grid, c.column) - 1;
            const int cellY = CellInteriorY(c.grid, c.row) - 1;
            int changed = 0;
            for (int y = c.top; y <= c.top + 45; ++y)
                for (int x = c.left; x <= c.left + 45; ++x)
                    if (x < cellX || x > cellX + 28 || y < cellY || y > cellY + 22)
                        changed += after.pixel(x, y) != before.pixel(x, y);
            QVERIFY2(changed == 0, name);
        }
    }

    // A text field shows only its last text: a shorter clue count, status,
    // difficulty name, count or hint over a longer one leaves nothing of
    // it. Each field equals the same panel drawn whole afresh.
    void PanelFieldsShowOnlyTheirLastText() {
        GameHarness game;
        QVERIFY(Shown(game));
        // Whether the field shows what a fresh panel shows; says where not.
        auto same = [&game](const char* name, const PanelLayout& panel,
                            const std::function<void(Surface&, PanelsShown&)>& draw) {
            const QImage expected = FreshPanel(draw);
            const Rect area = Field(panel);
            const QImage& shown = game.window.Picture();
            if (SameArea(shown, expected, area)) return true;
            qWarning("%s: %s", name, qPrintable(Describe(shown, expected, area)));
            return false;
        };
        auto difficulty = [&game](Surface& s, PanelsShown& shown) {
            DrawDifficultyPanel(s, game.state, shown);
        };
        auto statistics = [&game](Surface& s, PanelsShown& shown) {
            DrawStatisticsPanel(s, game.state, shown);
        };

        // A puzzle of many clues, then "Brett löschen": 0 clues.
        game.board = LeichtPuzzle(0);
        game.window.MenuAction(24)->trigger(); // mixing shows the board and its counts
        QVERIFY(game.flow->Counts().clueCount > 100);
        game.window.MenuAction(26)->trigger();
        QCOMPARE(game.flow->Counts().clueCount, 0);
        QVERIFY(same("clue count after Brett löschen", difficultyPanel, difficulty));

        // Every difficulty name after every other.
        for (int from = 0; from < 4; ++from)
            for (int to = 0; to < 4; ++to) {
                game.window.MenuAction(30 + from)->trigger();
                game.window.MenuAction(30 + to)->trigger();
                QVERIFY(same(qPrintable(QStringLiteral("difficulty %1 after %2").arg(to).arg(from)),
                             difficultyPanel, difficulty));
            }

        // Counts of three digits, then of one.
        Board many;
        for (int g = 1; g <= 9; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) many.cellValue[g][c][r] = c <= 6 ? 1 : 2;
        game.board = many;
        game.flow->RedrawBoard();
        QVERIFY(game.flow->Counts().digitTally[1] >= 100);
        game.window.MenuAction(26)->trigger();
        QVERIFY(same("counts after counts of three digits", statisticsPanel, statistics));
        QVERIFY(same("status after Falsche Zahl! ", statusPanel, statistics));

        // "Brett gelöst!!! ", then "Keine Fehler! " and "Falsche Zahl! ".
        game.board = LeichtPuzzle(0);
        game.window.MenuAction(10)->trigger();
        game.Key(Qt::Key_K);
        game.Key(Qt::Key_O);
        QCOMPARE(QString::fromStdString(std::string(StatusMessage(game.state.status))),
                 QStringLiteral("Brett gelöst!!! "));
        const QPoint cell = FirstPlayerCell(game.board);
        game.Click(cell.x(), cell.y(), Qt::RightButton); // erases the value
        QCOMPARE(QString::fromStdString(std::string(StatusMessage(game.state.status))),
                 QStringLiteral("Keine Fehler! "));
        QVERIFY(same("Keine Fehler! after Brett gelöst!!! ", statusPanel, statistics));

        // The hints: each pad and its closing write over the one before.
        game.Click(cell.x(), cell.y(), Qt::RightButton); // marks
        game.Type('3');
        game.Click(cell.x(), cell.y());
        QCOMPARE(QString::fromStdString(game.state.helpText),
                 QStringLiteral("Rechte Taste löscht Feld!"));
        QVERIFY(same("hint with the pad open", helpPanel, [&game](Surface& s, PanelsShown& shown) {
            DrawHelpPanel(s, game.state, shown);
        }));
        game.Key(Qt::Key_Escape);
        game.Key(Qt::Key_Escape);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        QVERIFY(same("hint after the loop", helpPanel, [&game](Surface& s, PanelsShown& shown) {
            DrawHelpPanel(s, game.state, shown);
        }));
    }

    // Panel titles and button captions are drawn with smoothed edges: drawn
    // again and again through the game, the picture stays as it was after
    // the first time.
    void RedrawsLeaveThePictureAsTheFirstTime() {
        GameHarness game;
        QVERIFY(Shown(game));
        auto cycle = [&game] {
            game.window.MenuAction(41)->trigger(); // statistics and status panels
            game.window.MenuAction(40)->trigger();
            game.window.MenuAction(10)->trigger(); // the help panel, the buttons
            game.Click(60, 90);                    // Neustart pressed and released
            game.Click(160, 60);                   // Sichern, cancelled
            game.Key(Qt::Key_Escape);
            QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        };
        cycle();
        const QImage first = game.window.Picture().copy();
        for (int i = 0; i < 4; ++i) cycle();
        const QImage& later = game.window.Picture();
        const Rect whole{0, 0, kPictureWidth - 1, kPictureHeight - 1};
        QVERIFY2(later == first, qPrintable(Describe(later, first, whole)));

        // Every panel frame and every button, drawn five times over.
        QImage once = BlankPicture();
        QImage often = BlankPicture();
        for (QImage* picture : {&once, &often}) {
            PainterSurface surface(*picture, {});
            const int times = picture == &once ? 1 : 5;
            for (int i = 0; i < times; ++i) {
                for (const PanelLayout* panel :
                     {&statisticsPanel, &statusPanel, &difficultyPanel, &helpPanel, &clockPanel})
                    DrawPanelFrame(surface, *panel);
                for (const ButtonLayout& button : buttonTable) {
                    DrawButton(surface, kButtonPressed, button);
                    DrawButton(surface, kButtonReleased, button);
                }
            }
        }
        QVERIFY2(once == often, qPrintable(Describe(often, once, whole)));
    }

    // The own-board loop left by a key shows the wide "   _Abbruch   " label
    // pressed on a clear face (hiding the board's outline beneath it), not
    // over the narrow button's caption.
    void WideAbortLabelOnAClearFace() {
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_A}) {
            GameHarness game;
            QVERIFY(Shown(game));
            QImage expected = game.window.Picture().copy();
            {
                PainterSurface surface(expected, {});
                surface.SetPen(kBackground);
                surface.SetFill(kBackground);
                surface.FilledRectangle(217, 79, 340, 105);
                DrawButton(surface, kButtonPressed, buttonTable[kButtonAbbruch].x,
                           buttonTable[kButtonAbbruch].y, ownBoardAbortCaption);
            }
            game.window.MenuAction(11)->trigger();
            game.Key(key);
            QCOMPARE(game.flow->CurrentMode(), Mode::Leaving);
            const Rect label{217, 79, 340, 105};
            const QImage& shown = game.window.Picture();
            QVERIFY2(SameArea(shown, expected, label),
                     qPrintable(Describe(shown, expected, label)));
            QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        }
    }
};

} // namespace rg

QTEST_MAIN(rg::CleanPictureTest)
#include "CleanPictureTest.moc"
