// The main window offscreen: title, placement, menu built from its list, check marks, start-up
// picture, commands, quitting.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QtTest>

#include "BoardFixtures.h"
#include "GameHarness.h"
#include "Palette.h"
#include "Panels.h"
#include "RuleCheck.h"
#include "WindowPlacement.h"

namespace rg {

// Each slot builds its own GameHarness, so no board, option or dialog answer carries from one test
// to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

    using Game = GameHarness;

    // "Title" for a drop-down, "-" for a separator, "id:Caption" for an item.
    static QStringList MenuLayout(const QMenuBar* bar) {
        // Walks the bar's top-level actions and, below each, its menu's actions, flattening both
        // levels into one list in order. Every top-level action must own a menu, since top->menu()
        // is used unchecked. An item without a commandId property comes out as "0:Caption",
        // because an empty QVariant converts to 0.
        QStringList layout;
        for (QAction* top : bar->actions()) {
            layout << top->text();
            for (QAction* item : top->menu()->actions()) {
                if (item->isSeparator())
                    layout << QStringLiteral("-");
                else
                    layout << QString::number(item->property("commandId").toInt()) + ":" +
                                  item->text();
            }
        }
        return layout;
    }

  private slots:
    // The expected points agree with centring a 1120 by 994 outer frame: (1920 − 1120) / 2 = 400
    // and (1080 − 994) / 2 = 43. A smaller screen gives 0 rather than a negative position. With
    // 1121 the half is 0.5, which rounds to even 0; with 1123 it is 1.5, which rounds to 2.
    void TitleAndPlacement() {
        Game game;
        QCOMPARE(game.window.windowTitle(), QStringLiteral("Rautengitter XP V5.0m by Vemnor"));
        QCOMPARE(MainWindowPosition(1280, 1024), QPoint(80, 15));
        QCOMPARE(MainWindowPosition(1000, 700), QPoint(0, 0));
        QCOMPARE(MainWindowPosition(1121, 995), QPoint(0, 0)); // halves round to even
        QCOMPARE(MainWindowPosition(1123, 997), QPoint(2, 2));
        QCOMPARE(MainWindowPosition(1920, 1080), QPoint(400, 43));
    }

    // The picture is drawn at min(width / 1024, height / 751) of the client
    // area, centred on the background; pointer positions map back through
    // the same scale and offset.
    void PictureScalesWithTheWindowAndPointersMapBack() {
        // The window must be shown and exposed before the view has its real size of 1024 by 751,
        // which is scale 1.
        Game game;
        game.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        BoardView& view = game.window.View();
        QCOMPARE(view.size(), QSize(1024, 751));
        QCOMPARE(view.Scale(), 1.0);
        // At scale 1 a widget point maps to the picture by dropping the fraction, so 348.5 becomes
        // 348 and 14.2 becomes 14.
        QCOMPARE(view.ToPicture(QPointF(348.5, 14.2)), QPoint(348, 14));
        view.resize(2048 + 40, 1502);
        // 2088 / 1024 is about 2.04 and 1502 / 751 is 2, so the height decides. The 40 pixels left
        // over in width are split evenly, which puts the origin at x 20.
        QCOMPARE(view.Scale(), 2.0);
        QCOMPARE(view.PictureOrigin(), QPointF(20, 0));
        // (697, 29) divided by 2 gives (348.5, 14.5), which drops to (348, 14): the same cell as
        // at scale 1.
        QCOMPARE(view.ToPicture(QPointF(20 + 697.0, 29.0)), QPoint(348, 14));
        // Aspect kept: the scarcer dimension decides, the other is centred.
        view.resize(1272, 943);
        // 1272 / 1024 = 1.242 is smaller than 943 / 751 = 1.256, so the width decides. The picture
        // is then about 932.9 high, and the roughly 10 pixels left are halved into the origin's y
        // of 5.
        QCOMPARE(view.Scale(), 1272 / 1024.0);
        QCOMPARE(view.PictureOrigin(), QPointF(0, 5));
        // A round trip through ToWidget and back must land on the same picture pixel at a
        // fractional scale.
        QCOMPARE(view.ToPicture(view.ToWidget(QPointF(348.5, 14.5))), QPoint(348, 14));
    }

    // The list is compared whole, so a moved, renamed or renumbered item, or a separator in a new
    // place, fails the test.
    void MenuFollowsTheDefinitionList() {
        Game game;
        const QStringList expected{"&Rautengitter",
                                   "8:&Neues Spiel",
                                   "-",
                                   "10:&Spielstart",
                                   "25:N&eustart",
                                   "-",
                                   "12:Spieldruck",
                                   "13:Neue &Rätsel erzeugen",
                                   "14:&Mitgelieferte Rätsel verwenden",
                                   "-",
                                   "99:&Beenden",
                                   "&Optionen",
                                   "20:&lade Brett",
                                   "21:&sichere Brett",
                                   "-",
                                   "22:&Brett lösen",
                                   "26:B&rett löschen",
                                   "27:Brett &drucken",
                                   "24:Brett &mischen",
                                   "-",
                                   "11:&Eigenes Brett",
                                   "-",
                                   "70:Rüc&kgängig\tStrg+Z",
                                   "71:&Wiederholen\tStrg+Y",
                                   "-",
                                   "72:&Tipp\tT",
                                   "73:&Prüfen\tF",
                                   "74:P&ause\tP",
                                   "-",
                                   "75:&Gleiche Zahlen hervorheben",
                                   "Sch&wierigkeit",
                                   "30:&Leicht",
                                   "31:&Mittel",
                                   "32:&Schwer",
                                   "33:&Extrem",
                                   "-",
                                   "40:&Zahlen",
                                   "41:&Buchstaben",
                                   "-",
                                   "44:Zeige &Kandidaten",
                                   "-",
                                   "45:Rätsel-Symmetrie",
                                   "-",
                                   "50:&Ruhmeshalle",
                                   "&Hilfe",
                                   "60:&Anleitung",
                                   "-",
                                   "1:über &Rautengitter..."};
        QCOMPARE(MenuLayout(game.window.menuBar()), expected);
        // At start-up no menu item is greyed out.
        for (QAction* top : game.window.menuBar()->actions())
            for (QAction* item : top->menu()->actions()) QVERIFY(item->isEnabled());
        // No two items of a menu, and no two titles of the bar, share an
        // access key: Alt and the letter must choose one item.
        const auto accessKey = [](const QString& text) {
            // The key is the character after the first '&', lowercased, so "N&eustart" yields 'e'.
            // A text with no '&', or one ending in '&', yields a null QChar, and the checks below
            // ignore it.
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            return at < 0 || at + 1 >= text.size() ? QChar() : text.at(at + 1).toLower();
        };
        // Title keys are collected across the whole bar, while item keys are collected per menu.
        // The same letter may therefore appear in two different menus.
        QSet<QChar> titles;
        for (QAction* top : game.window.menuBar()->actions()) {
            const QChar title = accessKey(top->text());
            QVERIFY2(title.isNull() || !titles.contains(title), qPrintable(top->text()));
            titles.insert(title);
            QSet<QChar> keys;
            for (QAction* item : top->menu()->actions()) {
                const QChar key = accessKey(item->text());
                if (key.isNull()) continue;
                QVERIFY2(!keys.contains(key), qPrintable(item->text()));
                keys.insert(key);
            }
        }
    }

    void CheckMarksAtStartAndAfterEachOption() {
        Game game;
        using Checks = std::map<int, bool>;
        // Start-up state: Leicht (30) and Zahlen (40) are chosen, Kandidaten (44) is off, and
        // Symmetrie (45) is on.
        QCOMPARE(game.Checks(), (Checks{{30, true},
                                        {31, false},
                                        {32, false},
                                        {33, false},
                                        {40, true},
                                        {41, false},
                                        {44, false},
                                        {45, true}}));
        // One menu trigger paired with the full set of check marks expected after it.
        struct Step {
            int id;
            Checks expected;
        };
        // Whole maps are compared after each step, so a trigger that wrongly flips an unrelated
        // mark also fails. Within 30–33 exactly one item is checked, and likewise within 40/41.
        // Items 44 and 45 toggle, and 44 is triggered twice to show it switches back off.
        const Step steps[] = {
            {32,
             {{30, false},
              {31, false},
              {32, true},
              {33, false},
              {40, true},
              {41, false},
              {44, false},
              {45, true}}},
            {33,
             {{30, false},
              {31, false},
              {32, false},
              {33, true},
              {40, true},
              {41, false},
              {44, false},
              {45, true}}},
            {41,
             {{30, false},
              {31, false},
              {32, false},
              {33, true},
              {40, false},
              {41, true},
              {44, false},
              {45, true}}},
            {44,
             {{30, false},
              {31, false},
              {32, false},
              {33, true},
              {40, false},
              {41, true},
              {44, true},
              {45, true}}},
            {45,
             {{30, false},
              {31, false},
              {32, false},
              {33, true},
              {40, false},
              {41, true},
              {44, true},
              {45, false}}},
            {40,
             {{30, false},
              {31, false},
              {32, false},
              {33, true},
              {40, true},
              {41, false},
              {44, true},
              {45, false}}},
            {31,
             {{30, false},
              {31, true},
              {32, false},
              {33, false},
              {40, true},
              {41, false},
              {44, true},
              {45, false}}},
            {44,
             {{30, false},
              {31, true},
              {32, false},
              {33, false},
              {40, true},
              {41, false},
              {44, false},
              {45, false}}},
            {30,
             {{30, true},
              {31, false},
              {32, false},
              {33, false},
              {40, true},
              {41, false},
              {44, false},
              {45, false}}},
        };
        // Triggering the action, rather than calling the handler, also exercises the signal wiring
        // between menu and game.
        for (const Step& step : steps) {
            game.window.MenuAction(step.id)->trigger(); // through the real menu action
            QCOMPARE(game.Checks(), step.expected);
        }
        // The last step chose item 30, which leaves difficulty 0. Item 45 was switched off earlier
        // and never on again.
        QCOMPARE(game.state.difficulty, 0);
        QVERIFY(!game.state.keepSymmetry);
    }

    void StartUpPicture() {
        Game game;
        QCOMPARE(QString::fromStdString(game.state.helpText),
                 QStringLiteral("Bitte Menupunkt auswählen!"));
        QCOMPARE(QString::fromStdString(std::string(StatusMessage(game.state.status))),
                 QStringLiteral("Keine Fehler! "));
        // Board outline: white highlight, black shadow; grid lines; a red frame.
        QCOMPARE(game.Pixel(400, 0), PaletteColor(kWhite));
        QCOMPARE(game.Pixel(614, 60), PaletteColor(kBlack));
        // 28 pixels right of (348, 14) is one cell width, the same step the cell loops below use,
        // and lands on a grid line.
        QCOMPARE(game.Pixel(348 + 28, 14 + 5), PaletteColor(kBlack));
        QCOMPARE(game.Pixel(400, 146), PaletteColor(kRed));
        // Texts in the help panel, the clock label and the status field.
        QVERIFY(game.DarkPixels(803, 708, 1010, 720) > 30);
        QVERIFY(game.DarkPixels(836, 218, 995, 247) > 30);
        QCOMPARE(game.Pixel(990, 240), PaletteColor(kWhite));
        QVERIFY(game.DarkPixels(826, 526, 1010, 552) > 30);
        // The button bar area shows only the background.
        for (int x = 9; x <= 330; x += 7) QCOMPARE(game.Pixel(x, 60), PaletteColor(kBackground));
        // No board was loaded.
        QCOMPARE(DigitTally(game.board)[0], kCellsDistinct);
    }

    void MenuIsLockedWhileACommandRuns() {
        Game game;
        bool enabledDuringQuestion = true;
        // The callback runs while the quit question is up, so it sees the menu bar as the command
        // leaves it.
        game.dialogs.whileShown = [&] {
            enabledDuringQuestion = game.window.menuBar()->isEnabled();
        };
        // Answer 2 is NEIN, which declines the quit, so the window stays and the lock can be seen
        // to lift afterwards.
        game.dialogs.answers = {2};
        game.window.MenuAction(99)->trigger();
        QVERIFY(!enabledDuringQuestion);
        // Once the command returns, the menu bar is usable again.
        QVERIFY(game.window.menuBar()->isEnabled());
    }

    void QuitQuestionDeclinedAndAccepted() {
        Game game;
        game.window.show();
        game.board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 40, 3);
        const Board before = game.board;

        game.dialogs.answers = {2};
        game.window.MenuAction(99)->trigger();
        // Exactly one question is asked for one quit command.
        QCOMPARE(game.dialogs.asked.size(), 1u);
        const AskedMessage& asked = game.dialogs.asked.back();
        QCOMPARE(asked.text, std::string("Spiel beenden?"));
        QCOMPARE(asked.buttons, std::string("&JA|&NEIN"));
        QCOMPARE(asked.defaultButton, 2);
        QVERIFY(asked.icon == MessageIcon::Question);
        QVERIFY(game.window.isVisible());
        // Declining the quit leaves the board untouched.
        QCOMPARE(fixtures::Digest(game.board), fixtures::Digest(before));

        // The close box: declined, the next Escape release is consumed.
        game.dialogs.answers = {2};
        // close() returns false because the declined question rejects the close event.
        QVERIFY(!game.window.close());
        QVERIFY(game.window.isVisible());
        // The flag makes the Escape release that follows the dialog be ignored instead of acting
        // on the game.
        QVERIFY(game.state.escapeConsumed);

        game.dialogs.answers = {1};
        QVERIFY(game.window.close());
        QVERIFY(!game.window.isVisible());
        // Three questions in all: one for the menu item and one for each close-box attempt.
        QCOMPARE(game.dialogs.asked.size(), 3u);
    }

    void SolveDrawsThePlacementsAndAlertsWhenStuck() {
        Game game;
        game.board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 70, 5);
        game.flow->RedrawBoard();
        game.window.MenuAction(22)->trigger();
        QCOMPARE(QString::fromStdString(std::string(StatusMessage(game.state.status))),
                 QStringLiteral("Brett gelöst!!! "));
        // A solvable board produces no dialog at all.
        QVERIFY(game.dialogs.asked.empty());
        // No empty cell remains after solving.
        QCOMPARE(DigitTally(game.board)[0], 0);
        // Every open cell now shows a digit on white.
        int drawnCells = 0;
        // Cell interiors start 1 pixel in from the grid line at origin + (column − 1) × 28 and
        // origin + (row − 1) × 22.
        for (int g = 1; g <= 9; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    if (game.board.clueValue[g][c][r] != 0) continue;
                    const int x = gridOriginX[g] + (c - 1) * 28 + 1,
                              y = gridOriginY[g] + (r - 1) * 22 + 1;
                    // A solver placement is drawn on white ground, unlike a clue's grey.
                    QCOMPARE(game.Pixel(x + 1, y + 1), PaletteColor(kWhite));
                    // A cell counts as drawn when its glyph box holds more than 10 dark pixels.
                    drawnCells += game.DarkPixels(x + 4, y + 1, x + 22, y + 19) > 10;
                }
        QVERIFY(drawnCells > 100);

        // An empty board: nothing to place, one alert with its one button.
        game.window.MenuAction(26)->trigger();
        // After Brett löschen the board is empty, so the solver cannot find a unique solution.
        game.window.MenuAction(22)->trigger();
        // The earlier solve asked nothing, so the alert is the first and only entry.
        QCOMPARE(game.dialogs.asked.size(), 1u);
        QCOMPARE(game.dialogs.asked[0].text,
                 std::string("Das Brett läßt sich nicht eindeutig lösen?"));
        QCOMPARE(game.dialogs.asked[0].buttons, std::string("&Schade"));
        QVERIFY(game.dialogs.asked[0].icon == MessageIcon::None);
    }

    void ShuffleAndClearRedraw() {
        Game game;
        game.board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 40, 9);
        const int clues = ClueCount(game.board);
        // Shuffling must keep the clue count and a board that passes CheckBoard.
        game.window.MenuAction(24)->trigger();
        QCOMPARE(ClueCount(game.board), clues);
        QVERIFY(CheckBoard(game.board));
        // Every clue cell is drawn grey.
        for (int g = 1; g <= 9; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    const QColor ground = game.Pixel(gridOriginX[g] + (c - 1) * 28 + 2,
                                                     gridOriginY[g] + (r - 1) * 22 + 2);
                    // Only the upper copy of a shared cell is checked.
                    if (!IsLowerCopy(g, c, r))
                        QCOMPARE(ground,
                                 PaletteColor(game.board.clueValue[g][c][r] ? kGrey : kWhite));
                }
        // Brett löschen removes every clue, whitens the first cell of the board and restores the
        // start-up help text.
        game.window.MenuAction(26)->trigger();
        QCOMPARE(ClueCount(game.board), 0);
        QCOMPARE(game.Pixel(348 + 2, 14 + 2), PaletteColor(kWhite));
        QCOMPARE(QString::fromStdString(game.state.helpText),
                 QStringLiteral("Bitte Menupunkt auswählen!"));
    }
};

} // namespace rg

QTEST_MAIN(rg::MainWindowTest)
#include "MainWindowTest.moc"
