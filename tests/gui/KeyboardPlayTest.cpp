// Undo and redo, the keyboard cursor and its keys, red repeats and the same-digit tint, played
// through the real window offscreen.
#include <QtTest>
#include <functional>

#include "BoardDrawing.h"
#include "BoardFixtures.h"
#include "MainScreen.h"
#include "Palette.h"
#include "PlaySupport.h"
#include "UiTestSupport.h"

namespace rg {
namespace {

using Mode = GameFlow::Mode;

// The first cell (upper copy, in grid, column, row order) that is no clue;
// with shared set, the first such cell of a shared box.
CellRef FirstOpenCell(const Board& board, bool shared = false) {
    for (int g = 1; g <= kGrids; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                if (IsLowerCopy(g, c, r) || board.clueValue[g][c][r] != 0) continue;
                if (shared && OtherCopy(g, c, r).grid == 0) continue;
                return {g, c, r};
            }
    return {};
}

// Values, clues and candidate marks, as one number.
std::uint64_t Digest(const Board& board) {
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
    };
    mix(board.cellValue, sizeof board.cellValue);
    mix(board.clueValue, sizeof board.clueValue);
    mix(board.candidateFlag, sizeof board.candidateFlag);
    return hash;
}

// The window shown, then the board in the loop of the mode.
void StartShownLoop(GameHarness& game, const Board& board, Mode mode) {
    QVERIFY(Shown(game));
    StartLoop(game, board, mode);
}

void Press(GameHarness& game, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&game.window.View(), key, modifiers);
}

// A left click on a cell, and the pad it opens closed again without a
// change: the value the cell holds chosen again, or Escape on an empty cell.
void ClickAndClose(GameHarness& game, CellRef cell) {
    ClickCell(game, cell);
    if (!game.flow->PadOpen()) return;
    const int value = Value(game.board, cell);
    if (value == 0) {
        game.Key(Qt::Key_Escape);
    } else {
        const QPoint square = GameHarness::PadSquare(cell.grid, cell.column, cell.row, value);
        game.Move(square.x() + 1, square.y());
        game.Move(square.x(), square.y());
        game.Click(square.x(), square.y());
    }
}

// Puts the keyboard cursor on a cell, drawn: a click there, an arrow key
// and back (the cursor is drawn once the keyboard used it), the click again.
void PutCursor(GameHarness& game, CellRef cell) {
    ClickAndClose(game, cell);
    Press(game, Qt::Key_Left);
    Press(game, Qt::Key_Right);
    ClickAndClose(game, cell);
    QVERIFY(!game.flow->PadOpen());
    QCOMPARE(game.flow->Cursor(), cell);
    QVERIFY(game.flow->CursorShown());
}

// The board area of the window equals a fresh drawing of the board, the
// state and the flow's highlights.
bool PictureIsFresh(GameHarness& game) {
    QImage fresh = uitest::BlankPicture();
    {
        PainterSurface surface(fresh);
        DrawState shown;
        DrawMainScreen(surface, GameState{}, shown);
        RedrawBoard(surface, game.board, game.state, shown, game.flow->Highlights());
        surface.Flush();
    }
    const QImage& picture = game.window.Picture();
    for (int g = 1; g <= kGrids; ++g)
        for (int y = gridOriginY[g] - 1; y <= gridOriginY[g] + kGridHeight; ++y)
            for (int x = gridOriginX[g] - 1; x <= gridOriginX[g] + kGridWidth; ++x)
                if (picture.pixel(x, y) != fresh.pixel(x, y)) {
                    qWarning("picture differs at (%d, %d)", x, y);
                    return false;
                }
    return true;
}

// Colour of the cell's ground left of the value.
QColor GroundPixel(GameHarness& game, CellRef cell) {
    return game.Pixel(CellInteriorX(cell.grid, cell.column) + 4,
                      CellInteriorY(cell.grid, cell.row) + 10);
}

} // namespace
} // namespace rg

namespace QTest {
template <> char* toString(const rg::CellRef& cell) {
    return qstrdup(QByteArray::number(cell.grid) + "/" + QByteArray::number(cell.column) + "/" +
                   QByteArray::number(cell.row));
}
} // namespace QTest

namespace rg {

class KeyboardPlayTest : public QObject {
    Q_OBJECT

  private slots:
    // Every kind of change is one undo step: Strg+Z puts back the arrays and
    // the picture, Strg+Y (or Strg+Umschalt+Z) makes it again.
    void UndoAndRedoEachKindOfMove_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"pad", "keyboard", "erase", "right-click", "mark", "pad-mark",
                                 "restart", "solver", "clue", "shuffle", "clear", "auto-marks"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void UndoAndRedoEachKindOfMove() {
        QFETCH(QString, kind);
        TemporaryCurrentFolder folder;
        GameHarness game;
        const CellRef open = FirstOpenCell(Puzzle(), true);
        const int value = Value(Solution(), open);
        Board start = Puzzle();
        // A board with a player value already in one cell, for the erasing kinds.
        const CellRef filled = FirstOpenCell(Puzzle());
        QVERIFY(!(filled == open));
        start.cellValue[filled.grid][filled.column][filled.row] = Value(Solution(), filled);
        const bool own = kind == "clue" || kind == "shuffle";
        if (kind == "clear") {
            QVERIFY(Shown(game));
            game.board = start;
            game.flow->RedrawBoard();
        } else {
            StartShownLoop(game, start, own ? Mode::OwnBoard : Mode::Playing);
            PutCursor(game, open);
        }
        const std::uint64_t before = Digest(game.board);

        if (kind == "pad") {
            game.EnterWithPad(open.grid, open.column, open.row, value);
        } else if (kind == "keyboard") {
            Press(game, static_cast<Qt::Key>(Qt::Key_0 + value));
        } else if (kind == "erase") {
            PutCursor(game, filled);
            Press(game, Qt::Key_Delete);
        } else if (kind == "right-click") {
            ClickCell(game, filled, Qt::RightButton);
        } else if (kind == "mark") {
            Press(game, Qt::Key_3, Qt::ShiftModifier);
            QVERIFY(game.board.candidateFlag[open.grid][open.column][open.row][3]);
        } else if (kind == "pad-mark") {
            ClickCell(game, open, Qt::RightButton);
            QVERIFY(game.flow->PadOpen());
            game.Type('4');
        } else if (kind == "restart") {
            game.Type('n');
        } else if (kind == "solver") {
            game.Type('k');
            game.Type('o');
        } else if (kind == "clue") {
            Press(game, Qt::Key_7);
            QCOMPARE(int{game.board.clueValue[open.grid][open.column][open.row]}, 7);
        } else if (kind == "shuffle") {
            game.Type('x');
        } else if (kind == "clear") {
            game.window.MenuAction(26)->trigger();
        } else if (kind == "auto-marks") {
            game.Type('m');
        }
        QVERIFY(!game.flow->PadOpen());
        const std::uint64_t after = Digest(game.board);
        QVERIFY2(after != before, "the input changed nothing");
        QCOMPARE(game.flow->UndoSteps(), std::size_t{1});
        QVERIFY(PictureIsFresh(game));

        if (kind == "clear")
            game.window.MenuAction(70)->trigger();
        else
            Press(game, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Digest(game.board), before);
        QVERIFY(fixtures::KeepsInvariants(game.board));
        QVERIFY(PictureIsFresh(game));
        QCOMPARE(game.flow->RedoSteps(), std::size_t{1});

        if (kind == "clear")
            game.window.MenuAction(71)->trigger();
        else if (kind == "solver")
            Press(game, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            Press(game, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Digest(game.board), after);
        QVERIFY(PictureIsFresh(game));
        // A new change after an undo ends the redo branch.
        if (kind != "clear") {
            Press(game, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Digest(game.board), before);
            game.Type('n');
            if (Digest(game.board) != before) QCOMPARE(game.flow->RedoSteps(), std::size_t{0});
        }
    }

    // The history is unlimited within a board and ends with a new or loaded
    // board; undo never restarts an ended timing.
    void HistoryPerBoardAndTimingStaysEnded() {
        TemporaryCurrentFolder folder;
        GameHarness game;
        QVERIFY(Shown(game));
        game.window.MenuAction(8)->trigger(); // a timed Leicht game
        QVERIFY(game.state.timedGame);
        PutCursor(game, FirstOpenCell(game.board));
        std::vector<std::uint64_t> boards{Digest(game.board)};
        for (int step = 0; step < 30; ++step) {
            Press(game, Qt::Key_Right);
            Press(game, static_cast<Qt::Key>(Qt::Key_1 + step % 9));
            if (Digest(game.board) != boards.back()) boards.push_back(Digest(game.board));
        }
        QCOMPARE(game.flow->UndoSteps(), boards.size() - 1);
        game.Type('k');
        game.Type('o'); // the solver ends the timing
        QVERIFY(!game.state.timedGame);
        for (std::size_t i = boards.size(); i-- > 0;) {
            Press(game, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(Digest(game.board), boards[i]);
        }
        QVERIFY(!game.state.timedGame);
        QCOMPARE(game.flow->UndoSteps(), std::size_t{0});
        // N restarts: one step; then a new game ends the history.
        game.Type('a'); // Abbruch
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        game.window.MenuAction(8)->trigger();
        QCOMPARE(game.flow->UndoSteps(), std::size_t{0});
        QCOMPARE(game.flow->RedoSteps(), std::size_t{0});
    }

    // The arrows walk the whole diamond through the shared boxes and stay at
    // a gap or the edge; Home and End go to the row's ends in the cursor's
    // grid; the frame is drawn where the cursor stands.
    void ArrowsWalkTheDiamond_data() {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toGrid");
        QTest::addColumn<int>("toColumn");
        QTest::addColumn<int>("toRow");
        QTest::newRow("down out of a shared box")
            << 1 << 9 << 9 << int{Qt::Key_Down} << 3 << 3 << 4;
        QTest::newRow("down inside a shared box")
            << 1 << 7 << 7 << int{Qt::Key_Down} << 1 << 7 << 8;
        QTest::newRow("right at a gap stays") << 1 << 9 << 5 << int{Qt::Key_Right} << 1 << 9 << 5;
        QTest::newRow("left at the edge stays") << 4 << 1 << 5 << int{Qt::Key_Left} << 4 << 1 << 5;
        QTest::newRow("up at the top stays") << 1 << 4 << 1 << int{Qt::Key_Up} << 1 << 4 << 1;
        QTest::newRow("up into grid 1") << 3 << 3 << 4 << int{Qt::Key_Up} << 1 << 9 << 9;
        QTest::newRow("end") << 5 << 2 << 6 << int{Qt::Key_End} << 5 << 9 << 6;
        QTest::newRow("home") << 5 << 8 << 6 << int{Qt::Key_Home} << 5 << 1 << 6;
    }
    void ArrowsWalkTheDiamond() {
        QFETCH(int, grid);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, toGrid);
        QFETCH(int, toColumn);
        QFETCH(int, toRow);
        GameHarness game;
        Board board; // an empty board: every cell opens the pad
        StartShownLoop(game, board, Mode::Playing);
        PutCursor(game, {grid, column, row});
        Press(game, static_cast<Qt::Key>(key));
        const CellRef to{toGrid, toColumn, toRow};
        QCOMPARE(game.flow->Cursor(), to);
        QVERIFY(game.flow->CursorShown());
        QCOMPARE(FramePixel(game, to), PaletteColor(kCursorFrame));
        QVERIFY(PictureIsFresh(game));
        if (!(to == CellRef{grid, column, row}))
            QCOMPARE(FramePixel(game, {grid, column, row}), PaletteColor(kWhite));
    }

    // Digits enter values as the pad does (a timed game finishes on the last
    // one); 0, Entf and the Rücktaste erase; Umschalt+digit switches a mark;
    // Eingabe and the Leertaste open the pad; clues take no value; with
    // letters shown the digit keys still enter values.
    void DigitKeysPlayLikeThePad() {
        TemporaryCurrentFolder folder;
        GameHarness game;
        Board board = Solution();
        const CellRef last = FirstOpenCell(Puzzle(), true);
        for (const CellRef& cell : {last, OtherCopy(last.grid, last.column, last.row)})
            board.cellValue[cell.grid][cell.column][cell.row] = 0;
        StartShownLoop(game, board, Mode::Playing);
        game.state.timedGame = true; // as a new game leaves it
        PutCursor(game, last);

        for (Qt::Key erase : {Qt::Key_0, Qt::Key_Delete, Qt::Key_Backspace}) {
            Press(game, Qt::Key_1);
            QCOMPARE(Value(game.board, last), 1);
            Press(game, erase);
            QCOMPARE(Value(game.board, last), 0);
        }
        Press(game, Qt::Key_2, Qt::ShiftModifier);
        QVERIFY(game.board.candidateFlag[last.grid][last.column][last.row][2]);
        Press(game, Qt::Key_2, Qt::ShiftModifier);
        QVERIFY(!game.board.candidateFlag[last.grid][last.column][last.row][2]);
        for (Qt::Key open : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
            Press(game, open);
            QVERIFY(game.flow->PadOpen());
            game.Key(Qt::Key_Escape);
            QVERIFY(!game.flow->PadOpen());
        }
        // A clue: the cursor moves onto it, its value stays.
        const CellRef clue{5, 5, 5};
        if (Puzzle().clueValue[5][5][5] != 0) {
            ClickCell(game, clue);
            Press(game, Qt::Key_1);
            QCOMPARE(Value(game.board, clue), int{Puzzle().clueValue[5][5][5]});
            ClickAndClose(game, last);
        }
        // Letters shown: the number block's digit still enters the value.
        game.state.showDigits = false;
        game.flow->RedrawBoard();
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QTest::keyClick(&game.window.View(),
                        static_cast<Qt::Key>(Qt::Key_0 + Value(Solution(), last)),
                        Qt::KeypadModifier);
        QCOMPARE(Value(game.board, last), Value(Solution(), last));
        QCOMPARE(game.champions, 1); // the finish test ran: a timed game went to the hall of fame
        QCOMPARE(game.flow->CurrentMode(), Mode::Idle);
        QVERIFY(!game.flow->CursorShown());
        QVERIFY(PictureIsFresh(game));
    }

    // In the own-board loop a digit key sets the clue, Entf empties it.
    void OwnBoardDigitKeysSetClues() {
        GameHarness game;
        StartShownLoop(game, Board{}, Mode::OwnBoard);
        PutCursor(game, {2, 3, 4});
        Press(game, Qt::Key_6);
        QCOMPARE(int{game.board.clueValue[2][3][4]}, 6);
        QCOMPARE(game.state.counts.clueCount, 1);
        QCOMPARE(GroundPixel(game, {2, 3, 4}), PaletteColor(kClueTint));
        Press(game, Qt::Key_Delete);
        QCOMPARE(int{game.board.clueValue[2][3][4]}, 0);
        QCOMPARE(int{game.board.cellValue[2][3][4]}, 0);
    }

    // While "Falsche Zahl!" shows, every cell of a repeat is red, both copies
    // of a shared cell in one place; the red goes with the repeat.
    void RepeatedDigitsAreRed() {
        GameHarness game;
        Board board;
        board.clueValue[1][1][1] = board.cellValue[1][1][1] = 5;
        StartShownLoop(game, board, Mode::Playing);
        QCOMPARE(RedInk(game, {1, 1, 1}), 0);
        PutCursor(game, {1, 4, 1});
        Press(game, Qt::Key_5);
        QCOMPARE(game.state.status, BoardStatus::Conflict);
        QVERIFY(RedInk(game, {1, 1, 1}) > 5);
        QVERIFY(RedInk(game, {1, 4, 1}) > 5);
        QCOMPARE(RedInk(game, {1, 5, 1}), 0);
        QVERIFY(PictureIsFresh(game));
        Press(game, Qt::Key_6);
        QCOMPARE(game.state.status, BoardStatus::Clean);
        QCOMPARE(RedInk(game, {1, 1, 1}), 0);
        QCOMPARE(RedInk(game, {1, 4, 1}), 0);
        QVERIFY(PictureIsFresh(game));
    }

    // The cursor on a value tints every cell of that value; the Optionen
    // item switches it off and back.
    void SameDigitsAreTinted() {
        GameHarness game;
        Board board;
        fixtures::SetBoth(board, 1, 1, 1, 4);
        fixtures::SetBoth(board, 9, 9, 9, 4);
        fixtures::SetBoth(board, 5, 5, 5, 3);
        StartShownLoop(game, board, Mode::Playing);
        QCOMPARE(GroundPixel(game, {9, 9, 9}), PaletteColor(kWhite));
        PutCursor(game, {1, 1, 1});
        QCOMPARE(Value(game.board, {1, 1, 1}), 4);
        QCOMPARE(GroundPixel(game, {9, 9, 9}), PaletteColor(kTint));
        QCOMPARE(GroundPixel(game, {5, 5, 5}), PaletteColor(kWhite));
        QVERIFY(PictureIsFresh(game));
        game.Type('a');
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        QCOMPARE(GroundPixel(game, {9, 9, 9}),
                 PaletteColor(kWhite)); // the cursor left with the loop
        QAction* highlight = game.window.MenuAction(75);
        QVERIFY(highlight->isChecked());
        highlight->trigger();
        QVERIFY(!game.state.sameDigitHighlight);
        QVERIFY(!highlight->isChecked());
        game.window.MenuAction(10)->trigger();
        PutCursor(game, {1, 1, 1});
        QCOMPARE(GroundPixel(game, {9, 9, 9}), PaletteColor(kWhite));
        QCOMPARE(FramePixel(game, {1, 1, 1}), PaletteColor(kCursorFrame));
    }

    // Mouse play alone looks as it always did: no frame, no tint.
    void MouseAloneDrawsNoCursor() {
        GameHarness game;
        StartShownLoop(game, Puzzle(), Mode::Playing);
        const CellRef open = FirstOpenCell(Puzzle());
        game.EnterWithPad(open.grid, open.column, open.row, Value(Solution(), open));
        QVERIFY(!game.flow->CursorShown());
        QCOMPARE(FramePixel(game, open), PaletteColor(kWhite));
        QVERIFY(PictureIsFresh(game));
    }
};

} // namespace rg

QTEST_MAIN(rg::KeyboardPlayTest)
#include "KeyboardPlayTest.moc"
