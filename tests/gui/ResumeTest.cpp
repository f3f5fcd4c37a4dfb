// Pause and resume through the real window offscreen: the hidden board and the standing clock, the
// minimised window, and a game taken up again by a fresh window on the same data directory.
#include <QAction>
#include <QMenuBar>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "BoardFixtures.h"
#include "PlaySupport.h"
#include "ResumeFile.h"
#include "Solver.h"

namespace rg {

namespace {

using Mode = GameFlow::Mode;

// The services of the application: the resume file in the current folder.
FlowServices Saving() {
    FlowServices services;
    services.saveResume = [](const ResumeState& game, Durability durability) {
        return SaveResumeFile(game, resumeFileName, durability);
    };
    return services;
}

// A game window on the current folder, its resume file read as at start-up.
std::unique_ptr<GameHarness> Started(double now = 1000.0) {
    auto game = std::make_unique<GameHarness>(Saving());
    game->now = now;
    game->window.show();
    if (!QTest::qWaitForWindowExposed(&game->window)) return nullptr;
    ResumeState saved;
    LoadResumeFile(resumeFileName, saved);
    game->flow->Resume(saved);
    return game;
}

// Quits with the close box and "JA".
void QuitWithCloseBox(GameHarness& game) {
    game.dialogs.answers = {1};
    game.window.close();
}

using fixtures::OpenCells;

// A candidate mark set with the right button and the pad.
void MarkWithPad(GameHarness& game, const CellRef& cell, int digit) {
    ClickCell(game, cell, Qt::RightButton);
    const QPoint square = GameHarness::PadSquare(cell.grid, cell.column, cell.row, digit);
    game.Move(square.x() + 1, square.y());
    game.Move(square.x(), square.y());
    game.Click(square.x(), square.y());
}

// Pixels inside the cells (their frames left out) that are not white.
int InkInCells(GameHarness& game) {
    const QImage& image = game.window.Picture();
    const QRgb white = PaletteColor(kWhite).rgb();
    int ink = 0;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                const int x = gridOriginX[g] + (c - 1) * 28, y = gridOriginY[g] + (r - 1) * 22;
                for (int py = y + 3; py <= y + 19; ++py)
                    for (int px = x + 3; px <= x + 25; ++px) ink += image.pixel(px, py) != white;
            }
    return ink;
}

} // namespace

class ResumeTest : public QObject {
    Q_OBJECT
  private slots:
    // Every test on a data directory of its own.
    void init() { QVERIFY(folder_.Enter()); }
    void cleanup() { folder_.Leave(); }

    // P hides every cell and shows the pause text; the clock stands at the
    // time of the pause and goes on from there; P again brings back the
    // picture exactly. The menu item does the same.
    void PauseHidesTheBoardAndStopsTheClock() {
        auto game = Started();
        QVERIFY(game);
        game->window.MenuAction(8)->trigger();
        QVERIFY(game->state.timedGame);
        const CellRef cell = OpenCells(game->board).front();
        Board solution = game->board;
        RunSolverPasses(solution);
        game->EnterWithPad(cell.grid, cell.column, cell.row,
                           solution.cellValue[cell.grid][cell.column][cell.row]);
        MarkWithPad(*game, OpenCells(game->board).front(), 4);
        game->Key(Qt::Key_Right); // the keyboard cursor drawn
        game->now = 1042.3;
        QVERIFY(game->flow->Tick());
        QCOMPARE(game->window.ClockText(), std::string(" 00:00:42"));
        const QImage before = game->window.Picture().copy();
        QVERIFY(InkInCells(*game) > 1000);

        for (const bool byMenu : {false, true}) {
            if (byMenu)
                game->window.MenuAction(74)->trigger();
            else
                game->Key(Qt::Key_P);
            QVERIFY(game->flow->Paused());
            QCOMPARE(InkInCells(*game), 0);
            QCOMPARE(QString::fromStdString(game->flow->Shown().panels.helpText),
                     QStringLiteral("Pause – weiter mit P"));
            QVERIFY(game->DarkPixels(795, 691, 1016, 734) > 20);
            QCOMPARE(game->window.ClockText(), std::string(" 00:00:42"));
            game->now += 600.0;
            QVERIFY(game->flow->Tick());
            QCOMPARE(game->window.ClockText(), std::string(" 00:00:42"));

            if (byMenu)
                game->window.MenuAction(74)->trigger();
            else
                game->Key(Qt::Key_P);
            QVERIFY(!game->flow->Paused());
            QVERIFY(game->window.Picture() == before);
        }
        game->now += 5.0;
        QVERIFY(game->flow->Tick());
        QCOMPARE(game->window.ClockText(), std::string(" 00:00:47"));
    }

    // While paused clicks and keys on the board change nothing; Escape ends
    // the game, and the pause with it.
    void CellInputIsIgnoredWhilePaused() {
        auto game = Started();
        QVERIFY(game);
        game->window.MenuAction(8)->trigger();
        game->Key(Qt::Key_P);
        QVERIFY(game->flow->Paused());
        const std::uint64_t digest = fixtures::Digest(game->board);
        const QImage paused = game->window.Picture().copy();
        const CellRef cell = OpenCells(game->board).front();
        ClickCell(*game, cell);
        QVERIFY(!game->flow->PadOpen());
        ClickCell(*game, cell, Qt::RightButton);
        QVERIFY(!game->flow->PadOpen());
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_Return, Qt::Key_Space, Qt::Key_Down, Qt::Key_N,
                                  Qt::Key_K, Qt::Key_O, Qt::Key_M})
            game->Key(key);
        QTest::keyClick(&game->window.View(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fixtures::Digest(game->board), digest);
        QVERIFY(game->state.timedGame);
        QVERIFY(game->window.Picture() == paused);

        game->Key(Qt::Key_Escape);
        QVERIFY(!game->flow->Paused());
        QVERIFY(InkInCells(*game) > 1000); // the clues shown again
        QTRY_COMPARE(game->flow->CurrentMode(), Mode::Idle);
        QCOMPARE(game->window.ClockText(), std::string(" 99:99:99"));
    }

    // The clock stands while the window is minimised; a P pause stays
    // paused when the window is shown again.
    void MinimisedWindowStopsTheClock() {
        auto game = Started();
        QVERIFY(game);
        game->window.MenuAction(8)->trigger();
        game->now = 1010.0;
        game->window.setWindowState(Qt::WindowMinimized);
        game->now = 3000.0;
        QVERIFY(game->flow->Tick());
        game->window.setWindowState(Qt::WindowNoState);
        QVERIFY(!game->flow->Paused());
        game->now = 3005.0;
        QVERIFY(game->flow->Tick());
        QCOMPARE(game->window.ClockText(), std::string(" 00:00:15"));

        game->Key(Qt::Key_P);
        game->window.setWindowState(Qt::WindowMinimized);
        game->now = 4000.0;
        game->window.setWindowState(Qt::WindowNoState);
        QVERIFY(game->flow->Paused());
        QCOMPARE(InkInCells(*game), 0);
        game->now = 4100.0;
        QVERIFY(game->flow->Tick());
        QCOMPARE(game->window.ClockText(), std::string(" 00:00:15"));
        game->Key(Qt::Key_P);
        game->now = 4103.0;
        QVERIFY(game->flow->Tick());
        QCOMPARE(game->window.ClockText(), std::string(" 00:00:18"));
    }

    // A game quit with the close box comes back in a fresh window: board,
    // marks, options, the loop it was in and the clock going on from its
    // time; nothing to undo.
    void ResumeAfterQuitRestoresTheGame_data() {
        QTest::addColumn<bool>("ownBoard");
        QTest::newRow("timed game") << false;
        QTest::newRow("own board") << true;
    }
    void ResumeAfterQuitRestoresTheGame() {
        QFETCH(bool, ownBoard);
        Board board;
        QImage picture;
        {
            auto game = Started();
            QVERIFY(game);
            game->window.MenuAction(31)->trigger(); // Mittel
            game->window.MenuAction(41)->trigger(); // letters
            game->window.MenuAction(45)->trigger(); // symmetry off
            game->window.MenuAction(75)->trigger(); // same-digit highlight off
            game->window.MenuAction(8)->trigger();
            const std::vector<CellRef> open = OpenCells(game->board);
            game->EnterWithPad(open[0].grid, open[0].column, open[0].row, 3);
            MarkWithPad(*game, open[1], 7);
            MarkWithPad(*game, open[1], 2);
            if (ownBoard) {
                game->Key(Qt::Key_Escape);
                QTRY_COMPARE(game->flow->CurrentMode(), Mode::Idle);
                game->window.MenuAction(11)->trigger();
                QCOMPARE(game->flow->CurrentMode(), Mode::OwnBoard);
                game->EnterWithPad(open[2].grid, open[2].column, open[2].row, 6);
            }
            game->now = 1065.7;
            QCOMPARE(game->flow->Tick(), !ownBoard);
            board = game->board;
            picture = game->window.Picture().copy();
            QuitWithCloseBox(*game);
            QCOMPARE(game->dialogs.asked.back().text, std::string("Spiel beenden?"));
        }
        auto again = Started(50.0);
        QVERIFY(again);
        QCOMPARE(again->flow->CurrentMode(), ownBoard ? Mode::OwnBoard : Mode::Playing);
        QVERIFY(SameContent(again->board, board));
        QCOMPARE(again->state.difficulty, 1);
        QVERIFY(!again->state.showDigits);
        QVERIFY(!again->state.keepSymmetry);
        QVERIFY(!again->state.sameDigitHighlight);
        QVERIFY(again->window.MenuAction(31)->isChecked());
        QVERIFY(again->window.MenuAction(41)->isChecked());
        QVERIFY(!again->window.MenuAction(45)->isChecked());
        QVERIFY(!again->window.MenuAction(75)->isChecked());
        QVERIFY(!again->window.menuBar()->isEnabled());
        QCOMPARE(again->flow->UndoSteps(), std::size_t{0});
        QCOMPARE(again->state.timedGame, !ownBoard);
        QCOMPARE(again->window.TickerRunning(), !ownBoard);
        if (!ownBoard) {
            QCOMPARE(again->window.ClockText(), std::string(" 00:01:05"));
        }
        // The picture as it was, the help text of a freshly entered loop aside.
        QImage shown = again->window.Picture().copy();
        for (QImage* image : {&shown, &picture})
            for (int y = 691; y <= 734; ++y)
                for (int x = 795; x <= 1016; ++x) image->setPixel(x, y, 0);
        QVERIFY(shown == picture);
        if (!ownBoard) {
            again->now = 50.0 + 10.0;
            QVERIFY(again->flow->Tick());
            QCOMPARE(again->window.ClockText(), std::string(" 00:01:15"));
        }
        // Play goes on: another value (own board: a clue) enters as before.
        const CellRef next = OpenCells(again->board).front();
        again->EnterWithPad(next.grid, next.column, next.row, 5);
        QCOMPARE(int(again->board.cellValue[next.grid][next.column][next.row]), 5);
        QCOMPARE(int(again->board.clueValue[next.grid][next.column][next.row]), ownBoard ? 5 : 0);
    }

    // A game that was finished or aborted is not restored; the options are.
    void FinishedAndAbortedGamesAreNotRestored_data() {
        QTest::addColumn<int>("ending");
        QTest::newRow("Abbruch button") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("finished") << 2;
    }
    void FinishedAndAbortedGamesAreNotRestored() {
        QFETCH(int, ending);
        {
            auto game = Started();
            QVERIFY(game);
            game->window.MenuAction(41)->trigger(); // letters: kept
            game->window.MenuAction(8)->trigger();
            if (ending == 0) {
                game->Click(280, 92);
            } else if (ending == 1) {
                game->Key(Qt::Key_Escape);
            } else {
                Board solution = game->board;
                RunSolverPasses(solution);
                const std::vector<CellRef> open = OpenCells(game->board);
                for (std::size_t i = 1; i < open.size(); ++i)
                    fixtures::SetBoth(
                        game->board, open[i].grid, open[i].column, open[i].row,
                        solution.cellValue[open[i].grid][open[i].column][open[i].row]);
                const CellRef last = open.front();
                ClickCell(*game, last);
                QVERIFY(game->flow->PadOpen());
                game->Type(static_cast<char>('a' - 1 +
                                             solution.cellValue[last.grid][last.column][last.row]));
                QCOMPARE(game->champions, 1);
            }
            QTRY_COMPARE(game->flow->CurrentMode(), Mode::Idle);
            QuitWithCloseBox(*game);
        }
        ResumeState saved;
        QCOMPARE(LoadResumeFile(resumeFileName, saved), ResumeLoad::OptionsOnly);
        auto again = Started();
        QVERIFY(again);
        QCOMPARE(again->flow->CurrentMode(), Mode::Idle);
        QVERIFY(again->window.menuBar()->isEnabled());
        QCOMPARE(fixtures::Digest(again->board), fixtures::Digest(Board{}));
        QVERIFY(!again->state.timedGame);
        QVERIFY(!again->state.showDigits);
        QVERIFY(again->window.MenuAction(41)->isChecked());
    }

    // A damaged or foreign file, or a folder in its place, starts the game
    // as the first start does: the same picture, no loop; nothing crashes.
    void DamagedFileStartsAsNormal_data() {
        QTest::addColumn<int>("damage");
        QTest::newRow("truncated") << 0;
        QTest::newRow("wrong checksum") << 1;
        QTest::newRow("foreign bytes") << 2;
        QTest::newRow("a folder in its place") << 3;
        QTest::newRow("empty") << 4;
    }
    void DamagedFileStartsAsNormal() {
        QFETCH(int, damage);
        QImage firstStart;
        {
            auto game = Started();
            QVERIFY(game);
            firstStart = game->window.Picture().copy();
        }
        QVERIFY(!std::filesystem::exists(resumeFileName)); // nothing changed: nothing written
        ResumeState kept;
        kept.options.showDigits = false;
        kept.stage = GameStage::InProgress;
        kept.game.timedGame = true;
        kept.game.elapsedSeconds = 99.0;
        kept.game.board.clueValue[5][5][5] = kept.game.board.cellValue[5][5][5] = 7;
        std::string bytes = EncodeResumeFile(kept);
        if (damage == 0) bytes.resize(bytes.size() / 2);
        if (damage == 1) bytes[40] = static_cast<char>(bytes[40] ^ 0x10);
        if (damage == 2) bytes = std::string(bytes.size(), 'x');
        if (damage == 4) bytes.clear();
        if (damage == 3) {
            QVERIFY(std::filesystem::create_directory(resumeFileName));
        } else {
            std::ofstream(resumeFileName, std::ios::binary) << bytes;
        }
        auto game = Started();
        QVERIFY(game);
        QCOMPARE(game->flow->CurrentMode(), Mode::Idle);
        QVERIFY(game->window.menuBar()->isEnabled());
        QVERIFY(game->state.showDigits);
        QCOMPARE(fixtures::Digest(game->board), fixtures::Digest(Board{}));
        QVERIFY(game->window.Picture() == firstStart);
        QVERIFY(game->dialogs.asked.empty());

        // The next change writes the file anew; a folder in its place cannot
        // be replaced, which is told once.
        game->window.MenuAction(32)->trigger();
        game->window.MenuAction(33)->trigger();
        ResumeState read;
        if (damage == 3) {
            QCOMPARE(game->dialogs.asked.size(), std::size_t{1});
            QVERIFY(game->dialogs.asked.front().text.find("spielstand.rgs") != std::string::npos);
        } else {
            QVERIFY(game->dialogs.asked.empty());
            QCOMPARE(LoadResumeFile(resumeFileName, read), ResumeLoad::OptionsOnly);
            QCOMPARE(read.options.difficulty, 3);
        }
    }

  private:
    PerTestFolder folder_;
};

} // namespace rg

QTEST_MAIN(rg::ResumeTest)
#include "ResumeTest.moc"
