// Tipp and Prüfen through the real window: the framed cell and its text, the red of wrong values
// until the next change, the question before a timed game's timing ends.
#include <QtTest>
#include <cstring>

#include "Hint.h"
#include "Palette.h"
#include "PlaySupport.h"
#include "RuleCheck.h"

namespace rg {
namespace {

using Mode = GameFlow::Mode;

// The window shown, the board in the play loop.
void StartPlaying(GameHarness& game, const Board& board) {
    QVERIFY(Shown(game));
    StartLoop(game, board);
    QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
}

} // namespace

class HintCheckTest : public QObject {
    Q_OBJECT

  private slots:
    // T frames the next step's cell and names it; nothing is entered. The
    // value typed there (the cursor stands on it) is the solution's, and the
    // frame goes with that change. Following hints solves the puzzle.
    void HintFramesTheNextStep() {
        GameHarness game;
        StartPlaying(game, Puzzle());
        const Board& solution = Solution();
        for (int step = 0; step < 3; ++step) {
            const Board before = game.board;
            game.Type('t');
            QVERIFY(std::memcmp(game.board.cellValue, before.cellValue, sizeof before.cellValue) ==
                    0);
            QVERIFY2(game.state.helpText.rfind("Tipp: ", 0) == 0, game.state.helpText.c_str());
            const CellRef cell = game.flow->Cursor();
            QCOMPARE(Value(game.board, cell), 0);
            QCOMPARE(FramePixel(game, cell), PaletteColor(kHintFrame));
            const int digit = Value(solution, cell);
            QTest::keyClick(&game.window.View(), static_cast<Qt::Key>(Qt::Key_0 + digit));
            QCOMPARE(Value(game.board, cell), digit);
            QVERIFY(FramePixel(game, cell) != PaletteColor(kHintFrame));
            // The hint's text goes with its frame.
            QCOMPARE(game.state.helpText, std::string("Bitte ein Feld anklicken! "));
        }
        QCOMPARE(game.dialogs.asked.size(), std::size_t{0}); // untimed: no question
    }

    // In a timed game both ask "Zeitmessung beenden?" with NEIN the default:
    // NEIN leaves the game timed and shows nothing, JA ends the timing.
    void TimedGameAsksFirst() {
        TemporaryCurrentFolder folder;
        GameHarness game;
        QVERIFY(Shown(game));
        game.window.MenuAction(8)->trigger();
        QVERIFY(game.state.timedGame);
        const std::string help = game.state.helpText;
        for (char key : {'t', 'f'}) {
            game.dialogs.answers = {2};
            game.Type(key);
            QVERIFY(game.state.timedGame);
            QCOMPARE(game.state.helpText, help);
        }
        QCOMPARE(game.dialogs.asked.size(), std::size_t{2});
        QCOMPARE(game.dialogs.asked[0].text, std::string("Zeitmessung beenden?"));
        QCOMPARE(game.dialogs.asked[0].defaultButton, 2);
        QCOMPARE(game.dialogs.asked[0].buttons, std::string("&JA|&NEIN"));
        game.dialogs.answers = {1};
        game.Type('t');
        QVERIFY(!game.state.timedGame);
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        QVERIFY(game.state.helpText.rfind("Tipp: ", 0) == 0);
        game.Type('f'); // untimed now: no second question
        QCOMPARE(game.dialogs.asked.size(), std::size_t{3});
    }

    // Prüfen shows wrong values in red until the next change; right values
    // and clues stay black.
    void CheckShowsWrongValuesUntilTheNextChange() {
        GameHarness game;
        Board board = Puzzle();
        const Board& solution = Solution();
        CellRef wrong{}, right{};
        for (int g = 1; g <= kGrids && right.grid == 0; ++g)
            for (int c = 1; c <= 9 && right.grid == 0; ++c)
                for (int r = 1; r <= 9 && right.grid == 0; ++r) {
                    if (IsLowerCopy(g, c, r) || board.clueValue[g][c][r] != 0) continue;
                    if (OtherCopy(g, c, r).grid != 0) continue;
                    if (wrong.grid == 0)
                        wrong = {g, c, r};
                    else
                        right = {g, c, r};
                }
        // A wrong value that breaks no rule on its own: the solution's value
        // of the right cell's neighbour would; take any digit the rule allows.
        board.cellValue[right.grid][right.column][right.row] = Value(solution, right);
        int digit = 1;
        for (; digit <= 9; ++digit) {
            if (digit == Value(solution, wrong)) continue;
            board.cellValue[wrong.grid][wrong.column][wrong.row] = static_cast<std::uint8_t>(digit);
            if (CheckBoard(board)) break;
        }
        QVERIFY(digit <= 9);
        StartPlaying(game, board);
        QCOMPARE(RedInk(game, wrong), 0);
        game.Type('f');
        QVERIFY(RedInk(game, wrong) > 5);
        QCOMPARE(RedInk(game, right), 0);
        QVERIFY2(game.state.helpText.find("Eine falsche Zahl") != std::string::npos,
                 game.state.helpText.c_str());
        // The next change (the right cell emptied) ends the red.
        ClickCell(game, right, Qt::RightButton);
        QCOMPARE(Value(game.board, right), 0);
        QCOMPARE(RedInk(game, wrong), 0);
    }

    // A board without a unique solution says so; the text stays after the
    // menu command has ended.
    void NoUniqueSolutionIsSaid() {
        GameHarness game;
        QVERIFY(Shown(game));
        game.window.MenuAction(73)->trigger();
        const std::string checked = game.state.helpText;
        QVERIFY2(checked.find("eindeutig") != std::string::npos ||
                     checked.find("Lösung") != std::string::npos,
                 checked.c_str());
        game.window.MenuAction(72)->trigger();
        QCOMPARE(game.flow->CurrentMode(), Mode::Idle);
        QVERIFY2(game.state.helpText.rfind("Tipp: ", 0) == 0, game.state.helpText.c_str());
    }
};

} // namespace rg

QTEST_MAIN(rg::HintCheckTest)
#include "HintCheckTest.moc"
