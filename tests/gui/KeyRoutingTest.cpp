// Which key releases reach the loops: only those of keys pressed in the board view itself, never
// the key that closed a dialog, a message box, the help window or a menu, never one held with Alt,
// Ctrl or Meta; the pad's Escape is kept from the loop once.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "BoardFile.h"
#include "BoardFixtures.h"
#include "GameFlow.h"
#include "GameHarness.h"
#include "GameWindow.h"
#include "HelpSystem.h"
#include "QtHelpSystem.h"
#include "QtPrinter.h"

namespace rg {
namespace {

using Mode = GameFlow::Mode;

// A whole game with the window's own dialogs: the slot dialog, the message
// boxes, the print dialog (no printer: PDF without a file) and the help
// window.
struct RealGame {
    Board board;
    GameState state;
    RandomSource random{11};
    GameWindow window{1.0};
    std::unique_ptr<QtHelpSystem> help;
    std::unique_ptr<GameFlow> flow;
    int printouts = 0;
    PrintOutcome lastPrintout;

    RealGame() {
        help = std::make_unique<QtHelpSystem>(
            &window, window.Dialogs(),
            HelpOptions{{QStringLiteral(RG_DATA_DIR "/help")},
                        [](const QUrl&) { return true; },
                        [] { return PackVersion(true, 6, 2, 9200); }});
        FlowServices services;
        services.puzzlePath = [](const std::string& name) {
            return (std::filesystem::path(RG_DATA_DIR) / name).string();
        };
        services.showButtonHelp = [this] { help->ShowButtonHelp(); };
        services.printBoard = [this] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            lastPrintout = PrintBoardOnPrinter(printer, &window, board, state, window.Dialogs());
            ++printouts;
        };
        services.checkForChampion = [](double) {};
        flow = std::make_unique<GameFlow>(board, state, window.Surface(), window.Dialogs(), window,
                                          random, services);
        window.Connect(*flow);
        flow->StartUp();
    }

    bool Shown() {
        window.show();
        return QTest::qWaitForWindowActive(&window) && window.View().Scale() == 1.0;
    }
    QWidget* View() { return &window.View(); }
};

// Answers the modal dialogs the game opens: the first with `first`, every
// later one by closing it, so that a fault shows as a failed check instead
// of a test that hangs. Each dialog's title is recorded.
class ModalAnswers {
  public:
    explicit ModalAnswers(std::function<void(QWidget*)> first) : first_(std::move(first)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == answered_.data()) return;
            answered_ = modal;
            titles << modal->windowTitle();
            if (titles.size() == 1)
                first_(modal);
            else
                modal->close();
        });
        poll_.start(10);
    }
    QStringList titles;

  private:
    std::function<void(QWidget*)> first_;
    QPointer<QWidget> answered_;
    QTimer poll_;
};

// A key pressed in a dialog: the press goes to its focused control.
void PressIn(QWidget* dialog, Qt::Key key) {
    QWidget* target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
    QTest::keyPress(target, key);
}

// A key pressed and let go in the board view.
void Tap(QWidget* view, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(view, key, modifiers);
    QTest::keyRelease(view, key, modifiers);
}

// A board with the player's entries, saved in slot 0 of "brett.rgt".
Board SavedBoard() {
    Board board;
    LoadBoardSlot(board, std::filesystem::path(RG_DATA_DIR) / "leicht.rgt", 0);
    int entered = 0;
    for (int c = 1; c <= 9 && entered < 3; ++c)
        if (board.clueValue[5][c][5] == 0) {
            fixtures::SetBoth(board, 5, c, 5, c);
            ++entered;
        }
    RandomSource random(3);
    SaveBoardSlot(board, "brett.rgt", 0, random);
    return board;
}

} // namespace

class KeyRoutingTest : public QObject {
    Q_OBJECT

    PerTestFolder folder_;

  private slots:
    // Every test works in a folder of its own, where "brett.rgt" is written.
    void init() { QVERIFY(folder_.Enter()); }
    void cleanup() { folder_.Leave(); }

    // Escape that cancels the slot dialog, opened by L or S in a timed
    // game: its release comes to the board view once the dialog is gone and
    // must not end the loop or the timing.
    void EscapeCancellingTheSlotDialogStaysThere() {
        for (const Qt::Key opener : {Qt::Key_L, Qt::Key_S}) {
            const QString name = opener == Qt::Key_L ? "L" : "S";
            RealGame game;
            QVERIFY2(game.Shown(), qPrintable(name));
            game.window.MenuAction(8)->trigger();
            QVERIFY(game.state.timedGame);
            const std::uint64_t before = fixtures::Digest(game.board);

            ModalAnswers answers([](QWidget* dialog) { PressIn(dialog, Qt::Key_Escape); });
            Tap(game.View(), opener);
            QTest::keyRelease(game.View(), Qt::Key_Escape);

            QCOMPARE(answers.titles,
                     QStringList{opener == Qt::Key_L ? QStringLiteral("Welches Brett laden?")
                                                     : QStringLiteral("Sichern unter ...")});
            QVERIFY2(game.flow->CurrentMode() == Mode::Playing, qPrintable(name));
            QVERIFY2(game.state.timedGame, qPrintable(name));
            QCOMPARE(fixtures::Digest(game.board), before);
            QVERIFY(!QFile::exists(QStringLiteral("brett.rgt")));
            // The player's own Escape still ends the game.
            Tap(game.View(), Qt::Key_Escape);
            QCOMPARE(game.flow->CurrentMode(), Mode::Leaving);
            QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        }
    }

    // The character that confirms the slot dialog (any character does) is
    // let go in the board view: it is no loop key there. N would reset the
    // board just loaded, A abort, M switch the marks on, L and S open the
    // dialog again.
    void CharacterConfirmingTheSlotDialogIsNoLoopKey() {
        const Qt::Key keys[] = {Qt::Key_N, Qt::Key_A, Qt::Key_M, Qt::Key_L, Qt::Key_S};
        const Board saved = SavedBoard();
        for (const Qt::Key key : keys) {
            const QString name = QKeySequence(key).toString();
            RealGame game;
            QVERIFY2(game.Shown(), qPrintable(name));
            game.window.MenuAction(8)->trigger();

            ModalAnswers answers([key](QWidget* dialog) { PressIn(dialog, key); });
            Tap(game.View(), Qt::Key_L);
            QTest::keyRelease(game.View(), key);

            QVERIFY2(answers.titles == QStringList{QStringLiteral("Welches Brett laden?")},
                     qPrintable(name + ": " + answers.titles.join(", ")));
            QVERIFY2(fixtures::Digest(game.board) == fixtures::Digest(saved), qPrintable(name));
            QVERIFY2(game.flow->CurrentMode() == Mode::Playing, qPrintable(name));
            QVERIFY2(!game.state.showCandidates, qPrintable(name));
            QVERIFY2(!game.state.timedGame, qPrintable(name)); // a board was loaded
        }
    }

    // Escape that closes the solver's message box (K, O on a board the
    // single positions cannot solve) does not abort the loop.
    void EscapeClosingTheSolverMessageIsNoLoopKey() {
        RealGame game;
        QVERIFY(game.Shown());
        game.window.MenuAction(10)->trigger();
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);

        ModalAnswers answers([](QWidget* box) { PressIn(box, Qt::Key_Escape); });
        Tap(game.View(), Qt::Key_K);
        Tap(game.View(), Qt::Key_O);
        QTest::keyRelease(game.View(), Qt::Key_Escape);

        QCOMPARE(answers.titles.size(), 1);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        Tap(game.View(), Qt::Key_Escape);
        QCOMPARE(game.flow->CurrentMode(), Mode::Leaving);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
    }

    // Escape that cancels the print dialog (D with no printer) is neither a
    // printer error nor the loop's abort key.
    void EscapeCancellingThePrintDialogIsNoLoopKey() {
        RealGame game;
        QVERIFY(game.Shown());
        game.window.MenuAction(8)->trigger();

        ModalAnswers answers([](QWidget* dialog) { PressIn(dialog, Qt::Key_Escape); });
        Tap(game.View(), Qt::Key_D);
        QTest::keyRelease(game.View(), Qt::Key_Escape);

        QCOMPARE(game.printouts, 1);
        QVERIFY(game.lastPrintout.cancelled && !game.lastPrintout.printed);
        QCOMPARE(answers.titles.size(), 1); // the print dialog, no "Druckerfehler"
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QVERIFY(game.state.timedGame);
    }

    // Escape that closes the help window opened by H does not abort the
    // loop when it is let go in the board view.
    void EscapeClosingTheHelpWindowIsNoLoopKey() {
        RealGame game;
        QVERIFY(game.Shown());
        game.window.MenuAction(8)->trigger();
        Tap(game.View(), Qt::Key_H);
        HelpWindow& viewer = game.help->Viewer();
        QVERIFY(viewer.isVisible());
        QApplication::setActiveWindow(&viewer);
        QVERIFY(QTest::qWaitForWindowActive(&viewer));

        // Through the window system, as the player's keys come: the help
        // window's shortcut takes the press.
        QTest::keyPress(viewer.windowHandle(), Qt::Key_Escape);
        QVERIFY(!viewer.isVisible());
        game.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game.window));
        QTest::keyRelease(game.window.windowHandle(), Qt::Key_Escape);

        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QVERIFY(game.state.timedGame);
    }

    // Alt+R, S chooses "&Spielstart" in the menu; the S is let go once the
    // play loop runs, and must not open the save dialog.
    void MenuMnemonicIsNoLoopKey() {
        RealGame game;
        QVERIFY(game.Shown());
        QTest::keyPress(game.View(), Qt::Key_Alt);
        QTest::keyPress(game.View(), Qt::Key_R, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->title(), QStringLiteral("&Rautengitter"));
        QTest::keyRelease(menu, Qt::Key_R, Qt::AltModifier);
        QTest::keyRelease(menu, Qt::Key_Alt);

        ModalAnswers answers([](QWidget* dialog) { dialog->close(); });
        QTest::keyPress(menu, Qt::Key_S);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QTest::keyRelease(game.View(), Qt::Key_S);
        QTest::qWait(50);

        QVERIFY2(answers.titles.isEmpty(), qPrintable(answers.titles.join(", ")));
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
    }

    // Keys held with Alt, Ctrl or Meta are shortcuts, not loop keys, also
    // when the modifier is let go first; Shift does not matter.
    void ModifiedKeysAreNoLoopKeys() {
        struct ModifiedCase {
            const char* name;
            Mode mode;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool modifierLetGoFirst;
            bool acts;
        };
        const ModifiedCase cases[] = {
            {"play Alt+N", Mode::Playing, Qt::Key_N, Qt::AltModifier, false, false},
            {"play Alt+N, Alt let go first", Mode::Playing, Qt::Key_N, Qt::AltModifier, true,
             false},
            {"play Ctrl+N", Mode::Playing, Qt::Key_N, Qt::ControlModifier, false, false},
            {"play Meta+N", Mode::Playing, Qt::Key_N, Qt::MetaModifier, false, false},
            {"play Ctrl+Alt+N", Mode::Playing, Qt::Key_N, Qt::ControlModifier | Qt::AltModifier,
             false, false},
            {"play Alt+Escape", Mode::Playing, Qt::Key_Escape, Qt::AltModifier, false, false},
            {"play Ctrl+A", Mode::Playing, Qt::Key_A, Qt::ControlModifier, false, false},
            {"play Shift+N", Mode::Playing, Qt::Key_N, Qt::ShiftModifier, false, true},
            {"play N", Mode::Playing, Qt::Key_N, Qt::NoModifier, false, true},
            {"own Alt+N", Mode::OwnBoard, Qt::Key_N, Qt::AltModifier, false, false},
            {"own Ctrl+X", Mode::OwnBoard, Qt::Key_X, Qt::ControlModifier, false, false},
            {"own Alt+Escape", Mode::OwnBoard, Qt::Key_Escape, Qt::AltModifier, false, false},
            {"own Shift+X", Mode::OwnBoard, Qt::Key_X, Qt::ShiftModifier, false, true},
        };
        for (const ModifiedCase& c : cases) {
            GameHarness game;
            game.window.show();
            QVERIFY2(QTest::qWaitForWindowExposed(&game.window), c.name);
            Board board;
            LoadBoardSlot(board, std::filesystem::path(RG_DATA_DIR) / "leicht.rgt", 1);
            for (int column = 1; column <= 9; ++column)
                if (board.clueValue[5][column][5] == 0)
                    fixtures::SetBoth(board, 5, column, 5, column);
            game.board = board;
            game.window.MenuAction(c.mode == Mode::OwnBoard ? 11 : 10)->trigger();
            QVERIFY2(game.flow->CurrentMode() == c.mode, c.name);
            const std::uint64_t before = fixtures::Digest(game.board);

            QTest::keyPress(&game.window.View(), c.key, c.modifiers);
            QTest::keyRelease(&game.window.View(), c.key,
                              c.modifierLetGoFirst ? Qt::NoModifier : c.modifiers);

            const bool acted =
                fixtures::Digest(game.board) != before || game.flow->CurrentMode() != c.mode;
            QVERIFY2(acted == c.acts, c.name);
            QTRY_VERIFY2(game.flow->CurrentMode() != Mode::Leaving, c.name);
        }
    }

    // A value typed with Alt or Ctrl held does not go into the pad.
    void ModifiedCharactersAreNoPadInput() {
        GameHarness game;
        game.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        game.window.MenuAction(10)->trigger();
        const QPoint cell = GameHarness::CellCentre(5, 5, 5);
        game.Click(cell.x(), cell.y());
        QVERIFY(game.flow->PadOpen());
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::AltModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
              Qt::KeyboardModifiers(Qt::MetaModifier)}) {
            QTest::keyClick(&game.window.View(), '7', modifiers);
            QVERIFY(game.flow->PadOpen());
        }
        QCOMPARE(int(game.board.cellValue[5][5][5]), 0);
        game.Type('7');
        QVERIFY(!game.flow->PadOpen());
        QCOMPARE(int(game.board.cellValue[5][5][5]), 7);
    }

    // Escape in the pad clears the cell; its own release is kept from the
    // loop, and once it has been, the player's next Escape aborts (in both
    // loops), with no other pad input in between.
    void EscapeAfterThePadAbortsAgain() {
        for (const Mode mode : {Mode::Playing, Mode::OwnBoard}) {
            GameHarness game;
            game.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&game.window));
            game.window.MenuAction(mode == Mode::OwnBoard ? 11 : 10)->trigger();
            const QPoint cell = GameHarness::CellCentre(5, 5, 5);
            game.Click(cell.x(), cell.y());
            QVERIFY(game.flow->PadOpen());

            QTest::keyPress(&game.window.View(), Qt::Key_Escape);
            QVERIFY(!game.flow->PadOpen());
            QVERIFY(game.state.escapeConsumed);
            QTest::keyRelease(&game.window.View(), Qt::Key_Escape);
            QCOMPARE(game.flow->CurrentMode(), mode);
            QVERIFY(!game.state.escapeConsumed);

            Tap(&game.window.View(), Qt::Key_Escape);
            QCOMPARE(game.flow->CurrentMode(), Mode::Leaving);
            QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        }
    }

    // After a declined close request the next Escape is consumed, and only
    // that one: the one after it aborts.
    void DeclinedCloseConsumesOneEscape() {
        GameHarness game;
        game.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        game.window.MenuAction(10)->trigger();
        game.dialogs.answers = {2};
        game.window.close();
        QVERIFY(game.state.escapeConsumed);
        Tap(&game.window.View(), Qt::Key_Escape);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        Tap(&game.window.View(), Qt::Key_Escape);
        QCOMPARE(game.flow->CurrentMode(), Mode::Leaving);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
    }
};

} // namespace rg

QTEST_MAIN(rg::KeyRoutingTest)
#include "KeyRoutingTest.moc"
