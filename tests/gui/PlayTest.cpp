// Playing through the real window offscreen: a whole timed game, the loops' key and button tables,
// board clicks and the number pad, the own-board loop, saving and loading, the clock texts.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "BoardDrawing.h"
#include "BoardFile.h"
#include "BoardFixtures.h"
#include "Layout.h"
#include "Palette.h"
#include "Panels.h"
#include "PlaySupport.h"
#include "RuleCheck.h"
#include "Solver.h"
#include "Status.h"

namespace rg {

namespace {

using Mode = GameFlow::Mode;

struct Cell {
    int grid = 0, column = 0, row = 0;
    operator CellRef() const { return {grid, column, row}; } // for the shared play helpers
};

// What the hall of fame saw when a finish was handed to it.
struct ChampionCall {
    std::string label;      // the clock label at that moment
    std::string finishTime; // finishTime at that moment
    bool timedGame = true;
    double seconds = 0.0;
};

// Counts the services the loops call: printing, the button-bar help and the
// hall of fame.
struct Counters {
    GameHarness* game = nullptr;
    int prints = 0;
    int helps = 0;
    std::vector<ChampionCall> champions;
};

FlowServices Counting(Counters& counters) {
    FlowServices services;
    services.printBoard = [&counters] { ++counters.prints; };
    services.showButtonHelp = [&counters] { ++counters.helps; };
    services.checkForChampion = [&counters](double seconds) {
        counters.champions.push_back({counters.game->window.ClockText(),
                                      counters.game->state.finishTime,
                                      counters.game->state.timedGame, seconds});
    };
    return services;
}

// The open cells (no value, no clue) by their upper copies, in grid,
// column, row order.
std::vector<Cell> OpenCells(const Board& board) {
    std::vector<Cell> cells;
    for (const CellRef& open : fixtures::OpenCells(board))
        cells.push_back({open.grid, open.column, open.row});
    return cells;
}

// The first open cell of a board that is the upper copy of a shared cell.
Cell OpenSharedCell(const Board& board) {
    for (const Cell& cell : OpenCells(board))
        if (OtherCopy(cell.grid, cell.column, cell.row).grid != 0) return cell;
    return {};
}

Cell Lower(const Cell& cell) {
    const CellRef other = OtherCopy(cell.grid, cell.column, cell.row);
    return {other.grid, other.column, other.row};
}

int ClueOf(const Board& board, const Cell& cell) {
    return board.clueValue[cell.grid][cell.column][cell.row];
}
bool Mark(const Board& board, const Cell& cell, int digit) {
    return board.candidateFlag[cell.grid][cell.column][cell.row][digit];
}
int MarkCount(const Board& board) {
    int marks = 0;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                for (int d = 0; d <= 9; ++d) marks += board.candidateFlag[g][c][r][d];
    return marks;
}

// Opens the pad on a cell and types one character into it.
void TypeInto(GameHarness& game, const Cell& cell, char character) {
    ClickCell(game, cell);
    game.Type(character);
}

// Ink (text strokes, marks) inside a cell, away from its lines.
int InkInCell(GameHarness& game, const Cell& cell) {
    const int x = CellInteriorX(cell.grid, cell.column), y = CellInteriorY(cell.grid, cell.row);
    const QImage& image = game.window.Picture();
    int ink = 0;
    for (int py = y + 2; py <= y + 18; ++py)
        for (int px = x + 2; px <= x + 23; ++px) ink += image.pixelColor(px, py).lightness() < 200;
    return ink;
}
QColor CellGround(GameHarness& game, const Cell& cell) {
    return game.Pixel(CellInteriorX(cell.grid, cell.column) + 1,
                      CellInteriorY(cell.grid, cell.row) + 1);
}

// The pattern board, solved.
const Board& Solved() {
    static const Board solved = fixtures::PatternSolvedBoard();
    return solved;
}

// Button faces: the left bevel line is white when released, dark grey when
// pressed.
bool ButtonShows(GameHarness& game, int x, int y, int paletteIndex) {
    return game.Pixel(x, y + 12) == PaletteColor(paletteIndex);
}
bool AllButtonsReleased(GameHarness& game) {
    for (const ButtonLayout& button : buttonTable)
        if (!ButtonShows(game, button.x, button.y, kWhite)) return false;
    return true;
}

// What a key or click in a loop did, as a set of effects.
enum Effect : unsigned {
    kNothing = 0,
    kRestart = 1u << 0,    // the board is back at its clues
    kLoadDialog = 1u << 1, // the slot dialog asked for loading
    kSaveDialog = 1u << 2, // the slot dialog asked for saving
    kLeave = 1u << 3,      // the loop ends
    kSolve = 1u << 4,      // the board was solved
    kMarks = 1u << 5,      // candidate marks switched on
    kPrint = 1u << 6,
    kHelp = 1u << 7,
    kShuffle = 1u << 8, // the board was shuffled
    kPad = 1u << 9,     // a board click opened the pad
};

QString EffectNames(unsigned effects) {
    static const char* const names[] = {"restart", "load",  "save", "leave",   "solve",
                                        "marks",   "print", "help", "shuffle", "pad"};
    QStringList list;
    for (int bit = 0; bit < 10; ++bit)
        if (effects & (1u << bit)) list << names[bit];
    return list.isEmpty() ? QStringLiteral("nothing") : list.join('+');
}

// A loop case: in a loop (digits or letters shown), keys released one
// after the other, or a click at (x, y).
struct LoopCase {
    const char* name;
    Mode mode;
    bool digits;
    const char* keys; // letter keys by their upper-case letter, Escape as '\x1b'
    int x = -1, y = -1;
    unsigned expected = kNothing;
    bool declineCloseFirst = false; // the close box answered "no": Escape is consumed
    Qt::MouseButton button = Qt::LeftButton;
};

} // namespace

class PlayTest : public QObject {
    Q_OBJECT

    PerTestFolder folder_;

    // Runs one loop case in a fresh game and compares the effects seen.
    static void RunLoopCase(const LoopCase& c) {
        Counters counters;
        GameHarness game(Counting(counters));
        counters.game = &game;
        QVERIFY2(Shown(game), c.name);
        if (!c.digits) game.window.MenuAction(41)->trigger();
        Board board = Puzzle();
        board.cellValue[1][2][4] = board.clueValue[1][2][4] = 0;
        const Cell player = OpenCells(board).front();
        fixtures::SetBoth(board, player.grid, player.column, player.row, Value(Solution(), player));
        StartLoop(game, board, c.mode);
        QVERIFY2(game.flow->CurrentMode() == c.mode, c.name);
        if (c.declineCloseFirst) {
            game.dialogs.answers = {2};
            game.window.close();
            QVERIFY2(game.state.escapeConsumed, c.name);
        }
        // Right of the button bar: the board's outline, which the loop's end
        // leaves as it was.
        const QImage besideBar = game.window.Picture().copy(326, 40, 30, 70);
        const Board before = game.board;
        Board reset = before;
        ResetToClues(reset);

        for (const char* key = c.keys; *key != '\0'; ++key) {
            if (*key == '\x1b')
                game.Key(Qt::Key_Escape);
            else
                game.Key(static_cast<Qt::Key>(*key));
        }
        if (c.x >= 0) game.Click(c.x, c.y, c.button);

        unsigned seen = kNothing;
        if (game.flow->CurrentMode() != c.mode) seen |= kLeave;
        if (game.flow->PadOpen()) seen |= kPad;
        for (const auto& [loads, slot] : game.dialogs.slotQuestions)
            seen |= loads ? kLoadDialog : kSaveDialog;
        if (counters.prints > 0) seen |= kPrint;
        if (counters.helps > 0) seen |= kHelp;
        if (game.state.showCandidates) seen |= kMarks;
        const std::uint64_t digest = fixtures::Digest(game.board);
        if (DigitTally(game.board)[0] == 0)
            seen |= kSolve;
        else if (digest == fixtures::Digest(reset) && digest != fixtures::Digest(before))
            seen |= kRestart;
        else if (digest != fixtures::Digest(before))
            seen |= kShuffle;
        QVERIFY2(seen == c.expected,
                 qPrintable(QStringLiteral("%1: %2 instead of %3")
                                .arg(c.name, EffectNames(seen), EffectNames(c.expected))));

        if (seen & kLeave) {
            // Abbruch stays pressed for the pause: the own-board loop left by
            // a key shows the wide label (right edge at 340), a click the
            // usual one (right edge at 324).
            QVERIFY2(ButtonShows(game, 218, 80, kDarkGrey), c.name);
            const bool wide = c.mode == Mode::OwnBoard && c.x < 0;
            QVERIFY2(game.Pixel(339, 92) == PaletteColor(wide ? kWhite : kBackground), c.name);
            QTRY_VERIFY2(game.flow->CurrentMode() == Mode::Idle, c.name);
            QVERIFY2(!game.state.ownBoardMode && !game.state.timedGame, c.name);
            QVERIFY2(game.window.menuBar()->isEnabled(), c.name);
            QVERIFY2(game.Pixel(218, 92) == PaletteColor(kBackground), c.name); // bar erased
            QVERIFY2(game.window.Picture().copy(326, 40, 30, 70) == besideBar, c.name);
        } else {
            QVERIFY2(AllButtonsReleased(game), c.name);
            QVERIFY2(!game.window.menuBar()->isEnabled(), c.name);
        }
    }

  private slots:
    // Every test works in a folder of its own, where "brett.rgt" is written.
    void init() { QVERIFY(folder_.Enter()); }
    void cleanup() { folder_.Leave(); }

    // A timed Leicht game from the menu to "Brett gelöst!!! " by clicks on
    // cells and pad squares and by typed values; finished after 3 minutes
    // 7.4 seconds.
    void WholeLeichtGameFromTheMenu() {
        Counters counters;
        GameHarness game(Counting(counters));
        counters.game = &game;
        QVERIFY(Shown(game));
        game.now = 1000.0;
        game.window.MenuAction(8)->trigger();
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QVERIFY(game.state.timedGame);
        QCOMPARE(game.state.boardFileName, std::string("leicht.rgt"));
        QCOMPARE(game.state.finishTime, std::string("X"));
        QCOMPARE(game.window.ClockText(), std::string(" 00:00:00"));
        QVERIFY(game.window.TickerRunning());
        QVERIFY(!game.window.menuBar()->isEnabled());
        QCOMPARE(QString::fromStdString(game.state.helpText),
                 QStringLiteral("Bitte ein Feld anklicken!"));
        QVERIFY(AllButtonsReleased(game));

        Board solution = game.board;
        RunSolverPasses(solution);
        QCOMPARE(DigitTally(solution)[0], 0);
        QVERIFY(CheckBoard(solution));
        const std::vector<Cell> open = OpenCells(game.board);
        QVERIFY(open.size() > 100);

        // While the loop runs the menu starts no command.
        const std::uint64_t atStart = fixtures::Digest(game.board);
        game.window.MenuAction(26)->trigger();
        QCOMPARE(fixtures::Digest(game.board), atStart);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);

        for (std::size_t i = 0; i < open.size(); ++i) {
            const Cell& cell = open[i];
            const int value = Value(solution, cell);
            if (i == open.size() / 2) {
                game.now = 1065.3;
                QVERIFY(game.flow->Tick());
                QCOMPARE(game.window.ClockText(), std::string(" 00:01:05"));
            }
            if (i + 1 == open.size()) {
                // The display was last refreshed early in the second that the
                // finish falls in; the final time is taken at the finish.
                game.now = 1187.05;
                QVERIFY(game.flow->Tick());
                QCOMPARE(game.window.ClockText(), std::string(" 00:03:07"));
                QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
                QCOMPARE(QString::fromStdString(std::string(StatusMessage(game.state.status))),
                         QStringLiteral("Keine Fehler! "));
                game.now = 1187.4;
            }
            if (i % 2 == 0) {
                game.EnterWithPad(cell.grid, cell.column, cell.row, value);
            } else {
                TypeInto(game, cell, static_cast<char>('0' + value));
            }
            QCOMPARE(Value(game.board, cell), value);
            QVERIFY(!game.flow->PadOpen());
            if (i % 40 == 0) {
                QVERIFY(InkInCell(game, cell) > 10);
                QCOMPARE(CellGround(game, cell), PaletteColor(kWhite));
            }
        }

        QCOMPARE(QString::fromStdString(std::string(StatusMessage(game.state.status))),
                 QStringLiteral("Brett gelöst!!! "));
        QCOMPARE(fixtures::Digest(game.board), fixtures::Digest(solution));
        QCOMPARE(counters.champions.size(), std::size_t(1));
        const ChampionCall& finish = counters.champions.front();
        QCOMPARE(finish.label, std::string("00:03:07.4"));
        QCOMPARE(finish.finishTime, std::string("00:03:07.4"));
        QVERIFY(!finish.timedGame);
        QVERIFY(std::abs(finish.seconds - 187.4) < 1e-6);
        QCOMPARE(game.state.finishTime, std::string("00:03:07.4"));
        QVERIFY(!game.state.timedGame);
        QVERIFY(!game.state.finishing);
        QCOMPARE(game.flow->CurrentMode(), Mode::Idle);
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        QVERIFY(game.window.menuBar()->isEnabled());
        QCOMPARE(QString::fromStdString(game.state.helpText),
                 QStringLiteral("Bitte Menupunkt auswählen!"));
        QCOMPARE(game.Pixel(10, 92), PaletteColor(kBackground));
        QTRY_VERIFY(!game.window.TickerRunning());
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
    }

    // The key tables of both loops, first match wins.
    void KeyTables() {
        const LoopCase cases[] = {
            {"play N", Mode::Playing, true, "N", -1, -1, kRestart},
            {"play L", Mode::Playing, true, "L", -1, -1, kLoadDialog},
            {"play S", Mode::Playing, true, "S", -1, -1, kSaveDialog},
            {"play A", Mode::Playing, true, "A", -1, -1, kLeave},
            {"play Escape", Mode::Playing, true, "\x1b", -1, -1, kLeave},
            {"play Escape consumed", Mode::Playing, true, "\x1b", -1, -1, kNothing, true},
            {"play K O", Mode::Playing, true, "KO", -1, -1, kSolve},
            {"play K Z X O", Mode::Playing, true, "KZXO", -1, -1, kSolve},
            {"play O", Mode::Playing, true, "O", -1, -1, kNothing},
            {"play O K", Mode::Playing, true, "OK", -1, -1, kNothing},
            {"play K O O", Mode::Playing, true, "KOO", -1, -1, kSolve},
            {"play M", Mode::Playing, true, "M", -1, -1, kMarks},
            {"play D", Mode::Playing, true, "D", -1, -1, kPrint},
            {"play H", Mode::Playing, true, "H", -1, -1, kHelp},
            {"play X", Mode::Playing, true, "X", -1, -1, kNothing},
            {"play letters A", Mode::Playing, false, "A", -1, -1, kNothing},
            {"play letters D", Mode::Playing, false, "D", -1, -1, kPrint},
            {"play letters H", Mode::Playing, false, "H", -1, -1, kHelp},
            {"play letters N", Mode::Playing, false, "N", -1, -1, kRestart},
            {"play letters Escape", Mode::Playing, false, "\x1b", -1, -1, kLeave},
            {"own X", Mode::OwnBoard, true, "X", -1, -1, kShuffle},
            {"own M", Mode::OwnBoard, true, "M", -1, -1, kMarks},
            {"own D", Mode::OwnBoard, true, "D", -1, -1, kPrint},
            {"own L", Mode::OwnBoard, true, "L", -1, -1, kLoadDialog},
            {"own S", Mode::OwnBoard, true, "S", -1, -1, kSaveDialog},
            {"own H", Mode::OwnBoard, true, "H", -1, -1, kHelp},
            {"own N", Mode::OwnBoard, true, "N", -1, -1, kRestart},
            {"own A", Mode::OwnBoard, true, "A", -1, -1, kLeave},
            {"own Escape", Mode::OwnBoard, true, "\x1b", -1, -1, kLeave},
            {"own Escape consumed", Mode::OwnBoard, true, "\x1b", -1, -1, kNothing, true},
            {"own K O", Mode::OwnBoard, true, "KO", -1, -1, kSolve},
            {"own O", Mode::OwnBoard, true, "O", -1, -1, kNothing},
            {"own letters A", Mode::OwnBoard, false, "A", -1, -1, kNothing},
            {"own letters Escape", Mode::OwnBoard, false, "\x1b", -1, -1, kLeave},
        };
        for (const LoopCase& c : cases) {
            RunLoopCase(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    // The button tables: bounds inclusive; Abbruch from x 250, up to 328 in
    // the play loop and 376 in the own-board loop. Outside the buttons a
    // press is a board click.
    void ButtonTables() {
        const LoopCase cases[] = {
            {"Laden top-left", Mode::Playing, true, "", 10, 46, kLoadDialog},
            {"Laden bottom-right", Mode::Playing, true, "", 109, 72, kLoadDialog},
            {"Sichern top-left", Mode::Playing, true, "", 110, 46, kSaveDialog},
            {"Sichern bottom-right", Mode::Playing, true, "", 217, 72, kSaveDialog},
            {"Drucken top-left", Mode::Playing, true, "", 218, 46, kPrint},
            {"Drucken bottom-right", Mode::Playing, true, "", 328, 72, kPrint},
            {"left of Laden", Mode::Playing, true, "", 9, 60, kNothing},
            {"right of Drucken", Mode::Playing, true, "", 329, 60, kNothing},
            {"above the upper row", Mode::Playing, true, "", 60, 45, kNothing},
            {"below the upper row", Mode::Playing, true, "", 60, 73, kNothing},
            {"above the lower row", Mode::Playing, true, "", 60, 79, kNothing},
            {"below the lower row", Mode::Playing, true, "", 60, 107, kNothing},
            {"Neustart top-left", Mode::Playing, true, "", 10, 80, kRestart},
            {"Neustart bottom-right", Mode::Playing, true, "", 109, 106, kRestart},
            {"Hilfe top-left", Mode::Playing, true, "", 110, 80, kHelp},
            {"Hilfe bottom-right", Mode::Playing, true, "", 217, 106, kHelp},
            {"Abbruch face at 218", Mode::Playing, true, "", 218, 90, kNothing},
            {"Abbruch face at 249", Mode::Playing, true, "", 249, 90, kNothing},
            {"Abbruch from 250", Mode::Playing, true, "", 250, 80, kLeave},
            {"Abbruch up to 328", Mode::Playing, true, "", 328, 106, kLeave},
            {"play 329 lower row", Mode::Playing, true, "", 329, 90, kNothing},
            {"play 376 lower row is grid 1", Mode::Playing, true, "", 376, 90, kPad},
            {"play right button on Neustart", Mode::Playing, true, "", 60, 90, kNothing, false,
             Qt::RightButton},
            {"own Drucken", Mode::OwnBoard, true, "", 328, 72, kPrint},
            {"own right of Drucken", Mode::OwnBoard, true, "", 329, 60, kNothing},
            {"own Neustart", Mode::OwnBoard, true, "", 10, 80, kRestart},
            {"own Hilfe", Mode::OwnBoard, true, "", 217, 106, kHelp},
            {"own Laden", Mode::OwnBoard, true, "", 109, 72, kLoadDialog},
            {"own Sichern", Mode::OwnBoard, true, "", 110, 46, kSaveDialog},
            {"own 249", Mode::OwnBoard, true, "", 249, 90, kNothing},
            {"own Abbruch from 250", Mode::OwnBoard, true, "", 250, 90, kLeave},
            {"own Abbruch at 329", Mode::OwnBoard, true, "", 329, 90, kLeave},
            {"own Abbruch up to 376", Mode::OwnBoard, true, "", 376, 106, kLeave},
            {"own 377 is grid 1", Mode::OwnBoard, true, "", 377, 90, kPad},
            {"own right button on Abbruch", Mode::OwnBoard, true, "", 300, 90, kNothing, false,
             Qt::RightButton},
        };
        for (const LoopCase& c : cases) {
            RunLoopCase(c);
            if (QTest::currentTestFailed()) return;
        }
    }

    // A button stays pressed while the mouse button is held, and the loop
    // takes no input meanwhile; N restarts without pressing Neustart; the
    // menu's Neustart restarts and plays on.
    void RestartByKeyButtonAndMenu() {
        Counters counters;
        GameHarness game(Counting(counters));
        counters.game = &game;
        QVERIFY(Shown(game));
        Board board = Puzzle();
        const Cell cell = OpenCells(board).front();
        StartLoop(game, board, Mode::Playing);
        const std::uint64_t clues = fixtures::Digest(game.board);

        TypeInto(game, cell, static_cast<char>('0' + Value(Solution(), cell)));
        game.board.candidateFlag[5][5][5][3] = true;
        QVERIFY(fixtures::Digest(game.board) != clues);
        game.Key(Qt::Key_N);
        QCOMPARE(fixtures::Digest(game.board), clues);
        QCOMPARE(MarkCount(game.board), 0);
        QCOMPARE(InkInCell(game, cell), 0);
        QVERIFY(AllButtonsReleased(game));

        TypeInto(game, cell, static_cast<char>('0' + Value(Solution(), cell)));
        QTest::mousePress(&game.window.View(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 90));
        QCOMPARE(fixtures::Digest(game.board), clues);
        QCOMPARE(InkInCell(game, cell), 0);
        QVERIFY(ButtonShows(game, 10, 80, kDarkGrey));
        game.Key(Qt::Key_D); // no input while the button is held
        QCOMPARE(counters.prints, 0);
        QTest::mouseRelease(&game.window.View(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 90));
        QVERIFY(ButtonShows(game, 10, 80, kWhite));
        game.Key(Qt::Key_D);
        QCOMPARE(counters.prints, 1);

        TypeInto(game, cell, static_cast<char>('0' + Value(Solution(), cell)));
        game.Key(Qt::Key_Escape);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        QCOMPARE(Value(game.board, cell), Value(Solution(), cell));
        game.window.MenuAction(25)->trigger();
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QCOMPARE(fixtures::Digest(game.board), clues);
        QVERIFY(!game.state.timedGame);
    }

    // The hit test: the first grid by number whose 252 x 198 pixels hold
    // the point, so a shared box goes to the upper copy; x = gx + 252 and
    // y = gy + 198 are outside the grid.
    void BoardClickHitTest() {
        struct HitCase {
            int x, y;
            Cell cell; // grid 0: no grid
        };
        const HitCase cases[] = {
            {348, 14, {1, 1, 1}},  {375, 35, {1, 1, 1}},  {376, 36, {1, 2, 2}},
            {599, 211, {1, 9, 9}}, {600, 100, {}},        {400, 212, {2, 8, 4}},
            {684, 278, {3, 7, 7}}, {935, 300, {6, 9, 2}}, {936, 300, {}},
            {400, 739, {9, 2, 9}}, {400, 740, {}},        {263, 300, {2, 3, 8}},
            {11, 300, {}},         {12, 300, {4, 1, 2}},  {1000, 700, {}},
            {470, 240, {}}, // a hole of the diamond
        };
        GameHarness game;
        QVERIFY(Shown(game));
        StartLoop(game, Board{}, Mode::Playing);
        for (const HitCase& hit : cases) {
            const QString where = QStringLiteral("(%1, %2)").arg(hit.x).arg(hit.y);
            game.Click(hit.x, hit.y);
            QVERIFY2(game.flow->PadOpen() == (hit.cell.grid != 0), qPrintable(where));
            if (hit.cell.grid == 0) continue;
            game.Type('7');
            QVERIFY2(Value(game.board, hit.cell) == 7, qPrintable(where));
            const Cell other = Lower(hit.cell);
            if (other.grid != 0) QVERIFY2(Value(game.board, other) == 7, qPrintable(where));
            QCOMPARE(DigitTally(game.board)[7], 1);
            // Cleared again by Escape in the pad.
            game.Click(hit.x, hit.y);
            game.Key(Qt::Key_Escape);
            QVERIFY2(Value(game.board, hit.cell) == 0, qPrintable(where));
            QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        }
    }

    // A click on a shared box enters the upper copy (the pad stands over
    // it); the lower copy follows when the input ends.
    void SharedBoxClickGoesToTheUpperCopy() {
        GameHarness game;
        QVERIFY(Shown(game));
        Board board = Puzzle();
        StartLoop(game, board, Mode::Playing);
        const Cell upper = OpenSharedCell(game.board);
        const Cell lower = Lower(upper);
        QVERIFY(upper.grid != 0 && lower.grid > upper.grid);
        const QPoint at = GameHarness::CellCentre(lower.grid, lower.column, lower.row);
        QCOMPARE(at, GameHarness::CellCentre(upper.grid, upper.column, upper.row));
        const int value = Value(Solution(), upper);

        const QImage before = game.window.Picture().copy();
        game.Click(at.x(), at.y());
        QVERIFY(game.flow->PadOpen());
        // The pad starts 8 pixels left of and above the cell's corner.
        const int padLeft = CellInteriorX(upper.grid, upper.column) - 9;
        const int padTop = CellInteriorY(upper.grid, upper.row) - 9;
        QCOMPARE(game.Pixel(padLeft, padTop + 7), PaletteColor(kBlack));
        QCOMPARE(game.Pixel(padLeft + 1, padTop + 13), PaletteColor(kWhite));
        QCOMPARE(QString::fromStdString(game.state.helpText),
                 QStringLiteral("Rechte Taste löscht Feld!"));
        const QPoint square = GameHarness::PadSquare(upper.grid, upper.column, upper.row, value);
        game.Move(square.x() + 1, square.y());
        QCOMPARE(game.flow->HoverNumber(), value);
        QCOMPARE(game.Pixel(square.x() - 6, square.y() + 6), PaletteColor(kGrey));
        game.Click(square.x(), square.y());

        QCOMPARE(Value(game.board, upper), value);
        QCOMPARE(Value(game.board, lower), value);
        QVERIFY(fixtures::SharedCopiesEqual(game.board));
        QCOMPARE(QString::fromStdString(game.state.helpText),
                 QStringLiteral("Bitte ein Feld anklicken! "));
        // The picture under the pad is back around the cell, which shows its
        // digit.
        const QImage& after = game.window.Picture();
        const int cellX = CellInteriorX(upper.grid, upper.column) - 1;
        const int cellY = CellInteriorY(upper.grid, upper.row) - 1;
        int changed = 0;
        for (int y = padTop; y <= padTop + 45; ++y)
            for (int x = padLeft; x <= padLeft + 45; ++x)
                if (x < cellX || x > cellX + 28 || y < cellY || y > cellY + 22)
                    changed += after.pixel(x, y) != before.pixel(x, y);
        QCOMPARE(changed, 0);
        QVERIFY(InkInCell(game, upper) > 10);
        QCOMPARE(StatusMessage(game.state.status), statusCleanText);
    }

    // The right button: on a filled player cell it erases without a pad; on
    // an empty cell it opens the pad for candidate marks, kept in both
    // copies. Neither ends the timing. A pad click with no number
    // highlighted takes the square under the pointer.
    void RightClickEraseAndMarkMode() {
        GameHarness game;
        QVERIFY(Shown(game));
        game.window.MenuAction(8)->trigger();
        QVERIFY(game.state.timedGame);
        const Cell upper = OpenSharedCell(game.board);
        const Cell lower = Lower(upper);
        QVERIFY(upper.grid != 0);
        const int emptyCells = DigitTally(game.board)[0];

        TypeInto(game, upper, '5');
        QCOMPARE(Value(game.board, lower), 5);
        QCOMPARE(game.flow->Counts().digitTally[0], emptyCells - 1);
        ClickCell(game, upper, Qt::RightButton);
        QVERIFY(!game.flow->PadOpen());
        QCOMPARE(Value(game.board, upper), 0);
        QCOMPARE(Value(game.board, lower), 0);
        QCOMPARE(game.flow->Counts().digitTally[0], emptyCells);
        QCOMPARE(InkInCell(game, upper), 0);

        // Marks: typed and clicked, in both copies; the value stays empty.
        ClickCell(game, upper, Qt::RightButton);
        QVERIFY(game.flow->PadOpen());
        QCOMPARE(QString::fromStdString(game.state.helpText),
                 QStringLiteral("Bitte Kandidaten notieren!"));
        game.Type('4');
        QVERIFY(!game.flow->PadOpen());
        const QPoint seven = GameHarness::PadSquare(upper.grid, upper.column, upper.row, 7);
        ClickCell(game, upper, Qt::RightButton);
        game.Move(seven.x() + 1, seven.y());
        game.Click(seven.x(), seven.y());
        for (const Cell& copy : {upper, lower})
            for (int d = 1; d <= 9; ++d) QCOMPARE(Mark(game.board, copy, d), d == 4 || d == 7);
        QCOMPARE(Value(game.board, upper), 0);
        QVERIFY(InkInCell(game, upper) > 0);

        // The right button in the pad clears all nine marks of both copies.
        ClickCell(game, upper, Qt::RightButton);
        const QPoint off = GameHarness::CellCentre(5, 5, 5);
        game.Click(off.x(), off.y(), Qt::RightButton);
        QVERIFY(!game.flow->PadOpen());
        for (const Cell& copy : {upper, lower})
            for (int d = 1; d <= 9; ++d) QVERIFY(!Mark(game.board, copy, d));
        QCOMPARE(InkInCell(game, upper), 0);
        QCOMPARE(game.flow->HoverNumber(), 10);

        // No valid number highlighted: the square under the pointer counts.
        ClickCell(game, upper);
        QVERIFY(game.flow->PadOpen());
        const QPoint nine = GameHarness::PadSquare(upper.grid, upper.column, upper.row, 9);
        QTest::mouseClick(&game.window.View(), Qt::LeftButton, Qt::NoModifier, nine);
        QCOMPARE(Value(game.board, upper), 9);
        QCOMPARE(Value(game.board, lower), 9);

        // A clue cell and a place outside every grid ignore the right button.
        Cell clue;
        for (int g = 1; g <= 9 && clue.grid == 0; ++g)
            for (int c = 1; c <= 9 && clue.grid == 0; ++c)
                if (game.board.clueValue[g][c][5] != 0) clue = {g, c, 5};
        ClickCell(game, clue, Qt::RightButton);
        QVERIFY(!game.flow->PadOpen());
        QCOMPARE(Value(game.board, clue), ClueOf(game.board, clue));
        game.Click(100, 30, Qt::RightButton);
        QVERIFY(!game.flow->PadOpen());

        QVERIFY(game.state.timedGame);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
    }

    // K then O solves the board and ends the timing, without a finish; O
    // without K only disarms.
    void SolveKeysInATimedGame() {
        Counters counters;
        GameHarness game(Counting(counters));
        counters.game = &game;
        QVERIFY(Shown(game));
        game.window.MenuAction(8)->trigger();
        game.now += 12.0;
        QVERIFY(game.flow->Tick());
        QCOMPARE(game.window.ClockText(), std::string(" 00:00:12"));

        const std::uint64_t start = fixtures::Digest(game.board);
        game.Key(Qt::Key_O);
        QCOMPARE(fixtures::Digest(game.board), start);
        QVERIFY(game.state.timedGame);

        game.Key(Qt::Key_K);
        QCOMPARE(game.state.armedKey, std::string("K"));
        game.Key(Qt::Key_Z);
        game.Key(Qt::Key_O);
        QVERIFY(game.state.armedKey.empty());
        QCOMPARE(DigitTally(game.board)[0], 0);
        QCOMPARE(QString::fromStdString(std::string(StatusMessage(game.state.status))),
                 QStringLiteral("Brett gelöst!!! "));
        QVERIFY(!game.state.timedGame);
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QVERIFY(counters.champions.empty());
        QCOMPARE(game.state.finishTime, std::string("X"));
        QVERIFY(!game.flow->Tick());
        QTRY_VERIFY(!game.window.TickerRunning());
    }

    // M ends the timing for good: switched on, the clock shows " 99:99:99"
    // at once and the marks are computed into both copies; switched off,
    // every mark is gone and the game stays untimed.
    void CandidateKeyEndsTheTimingForGood() {
        GameHarness game;
        QVERIFY(Shown(game));
        game.now = 2000.0;
        game.window.MenuAction(8)->trigger();
        game.now = 2005.5;
        QVERIFY(game.flow->Tick());
        QCOMPARE(game.window.ClockText(), std::string(" 00:00:05"));

        game.Key(Qt::Key_M);
        QVERIFY(game.state.showCandidates);
        QVERIFY(!game.state.timedGame);
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        QVERIFY(MarkCount(game.board) > 100);
        const Cell shared = OpenSharedCell(game.board);
        for (int d = 1; d <= 9; ++d)
            QCOMPARE(Mark(game.board, shared, d), Mark(game.board, Lower(shared), d));
        QVERIFY(InkInCell(game, shared) > 0);

        game.Key(Qt::Key_M);
        QVERIFY(!game.state.showCandidates);
        QCOMPARE(MarkCount(game.board), 0);
        QCOMPARE(InkInCell(game, shared), 0);
        QVERIFY(!game.state.timedGame);
        game.now = 2010.0;
        QVERIFY(!game.flow->Tick());
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        QTRY_VERIFY(!game.window.TickerRunning());
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
    }

    // Escape in the pad clears the cell and is consumed: its release does
    // not end the loop. After the next input Escape ends the loop.
    void EscapeIsConsumedByThePad() {
        GameHarness game;
        QVERIFY(Shown(game));
        game.window.MenuAction(8)->trigger();
        const std::vector<Cell> open = OpenCells(game.board);
        TypeInto(game, open[0], '5');
        QCOMPARE(Value(game.board, open[0]), 5);

        ClickCell(game, open[0]);
        QTest::keyPress(&game.window.View(), Qt::Key_Escape);
        QVERIFY(!game.flow->PadOpen());
        QCOMPARE(Value(game.board, open[0]), 0);
        QVERIFY(game.state.escapeConsumed);
        // Its release is kept from the loop, which clears the flag again.
        QTest::keyRelease(&game.window.View(), Qt::Key_Escape);
        QVERIFY(!game.state.escapeConsumed);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QVERIFY(game.state.timedGame);
        QVERIFY(AllButtonsReleased(game));

        TypeInto(game, open[1], '3');
        QVERIFY(!game.state.escapeConsumed);
        game.Key(Qt::Key_Escape);
        QCOMPARE(game.flow->CurrentMode(), Mode::Leaving);
        QVERIFY(!game.state.timedGame);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
    }

    // Letters shown: a..i enter 1..9 and are not loop keys on their
    // release; upper-case letters and digits do nothing in the pad. A does
    // not end the loop, D and H still work.
    void LettersMode() {
        Counters counters;
        GameHarness game(Counting(counters));
        counters.game = &game;
        QVERIFY(Shown(game));
        game.window.MenuAction(41)->trigger();
        StartLoop(game, Puzzle(), Mode::Playing);
        const std::vector<Cell> open = OpenCells(game.board);

        ClickCell(game, open[0]);
        game.Type('A');
        game.Type('1');
        QVERIFY(game.flow->PadOpen());
        QCOMPARE(Value(game.board, open[0]), 0);
        game.Type('a');
        QVERIFY(!game.flow->PadOpen());
        QCOMPARE(Value(game.board, open[0]), 1);

        struct Typed {
            char letter;
            int value;
        };
        const Typed typed[] = {{'d', 4}, {'h', 8}, {'k', 0}, {'i', 9}};
        for (std::size_t i = 0; i < std::size(typed); ++i) {
            const Cell& cell = open[i + 1];
            ClickCell(game, cell);
            game.Type(typed[i].letter);
            if (typed[i].value == 0) {
                // "k" is no value: the pad stays open.
                QVERIFY(game.flow->PadOpen());
                game.Type('b');
                QCOMPARE(Value(game.board, cell), 2);
            } else {
                QVERIFY(!game.flow->PadOpen());
                QCOMPARE(Value(game.board, cell), typed[i].value);
            }
        }
        // Neither "d" printed nor "h" showed help; "k" armed nothing.
        QCOMPARE(counters.prints, 0);
        QCOMPARE(counters.helps, 0);
        QVERIFY(game.state.armedKey.empty());
        game.Key(Qt::Key_O);
        QVERIFY(DigitTally(game.board)[0] > 0);

        ClickCell(game, open[1]);
        game.Key(Qt::Key_Escape);
        QCOMPARE(Value(game.board, open[1]), 0);

        game.Key(Qt::Key_A);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        game.Key(Qt::Key_D);
        game.Key(Qt::Key_H);
        QCOMPARE(counters.prints, 1);
        QCOMPARE(counters.helps, 1);
    }

    // The own-board loop stores entries as clues (a typed 0 or Escape on a
    // clue keeps it, the right button in the pad removes it), then
    // Spielstart plays the board untimed: solved, it does not end the loop.
    void OwnBoardThenSpielstart() {
        Counters counters;
        GameHarness game(Counting(counters));
        counters.game = &game;
        QVERIFY(Shown(game));
        Board board = fixtures::PuzzleFrom(Solved(), 100, 3);
        const Cell opened[] = {{1, 2, 8}, {5, 5, 5}, {9, 9, 9}, {4, 1, 1}, {6, 4, 6}, {3, 9, 3}};
        for (const Cell& cell : opened) {
            board.cellValue[cell.grid][cell.column][cell.row] = 0;
            board.clueValue[cell.grid][cell.column][cell.row] = 0;
        }
        SyncSharedBoxes(board);
        // One player value, not a clue.
        board.clueValue[7][5][5] = 0;
        StartLoop(game, board, Mode::OwnBoard);
        QCOMPARE(game.flow->CurrentMode(), Mode::OwnBoard);
        QVERIFY(game.state.ownBoardMode);
        QVERIFY(!game.window.TickerRunning());
        QVERIFY(!game.window.menuBar()->isEnabled());
        QVERIFY(AllButtonsReleased(game));
        const int clues = ClueCount(game.board);

        // A typed value and a pad click become clues, drawn grey, counted.
        const Cell shared = opened[0];
        TypeInto(game, shared, static_cast<char>('0' + Value(Solved(), shared)));
        QCOMPARE(ClueOf(game.board, shared), Value(Solved(), shared));
        QCOMPARE(Value(game.board, shared), Value(Solved(), shared));
        QCOMPARE(ClueOf(game.board, Lower(shared)), Value(Solved(), shared));
        QCOMPARE(CellGround(game, shared), PaletteColor(kGrey));
        QVERIFY(InkInCell(game, shared) > 10);
        game.EnterWithPad(5, 5, 5, Value(Solved(), opened[1]));
        QCOMPARE(ClueOf(game.board, opened[1]), Value(Solved(), opened[1]));
        QCOMPARE(CellGround(game, opened[1]), PaletteColor(kGrey));
        QCOMPARE(game.flow->Counts().clueCount, clues + 2);

        // A clue cell opens the pad too; "0" and Escape keep its clue as
        // its value.
        const Cell clue{9, 9, 8};
        const int clueValue = ClueOf(game.board, clue);
        QVERIFY(clueValue != 0);
        TypeInto(game, clue, '0');
        QCOMPARE(ClueOf(game.board, clue), clueValue);
        QCOMPARE(Value(game.board, clue), clueValue);
        ClickCell(game, clue);
        game.Key(Qt::Key_Escape);
        QCOMPARE(game.flow->CurrentMode(), Mode::OwnBoard);
        QCOMPARE(Value(game.board, clue), clueValue);
        QCOMPARE(CellGround(game, clue), PaletteColor(kGrey));
        QVERIFY(InkInCell(game, clue) > 10);

        // "0" on a player value empties it, on the screen as on the board.
        const Cell player{7, 5, 5};
        QVERIFY(Value(game.board, player) != 0);
        QVERIFY(InkInCell(game, player) > 10);
        TypeInto(game, player, '0');
        QCOMPARE(Value(game.board, player), 0);
        QCOMPARE(InkInCell(game, player), 0);

        // The right button in the pad removes a clue; on the board it opens
        // nothing.
        ClickCell(game, clue);
        const QPoint away = GameHarness::CellCentre(5, 1, 1);
        game.Click(away.x(), away.y(), Qt::RightButton);
        QCOMPARE(ClueOf(game.board, clue), 0);
        QCOMPARE(Value(game.board, clue), 0);
        QCOMPARE(CellGround(game, clue), PaletteColor(kWhite));
        QCOMPARE(InkInCell(game, clue), 0);
        QCOMPARE(game.flow->Counts().clueCount, clues + 1);
        ClickCell(game, clue, Qt::RightButton);
        QVERIFY(!game.flow->PadOpen());

        // Abbruch up to x 376 in the own-board loop.
        game.Click(376, 90);
        QCOMPARE(game.flow->CurrentMode(), Mode::Leaving);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        QVERIFY(!game.state.ownBoardMode);
        QVERIFY(game.window.menuBar()->isEnabled());
        QCOMPARE(ClueOf(game.board, shared), Value(Solved(), shared));
        QCOMPARE(ClueOf(game.board, opened[1]), Value(Solved(), opened[1]));

        // Spielstart: untimed; the board solved does not end the loop.
        game.window.MenuAction(10)->trigger();
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QVERIFY(!game.state.timedGame);
        QVERIFY(!game.window.TickerRunning());
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        const std::vector<Cell> rest = OpenCells(game.board);
        QCOMPARE(rest.size(), std::size_t(6));
        for (const Cell& cell : rest) {
            TypeInto(game, cell, static_cast<char>('0' + Value(Solved(), cell)));
            QCOMPARE(ClueOf(game.board, cell), 0);
        }
        QCOMPARE(QString::fromStdString(std::string(StatusMessage(game.state.status))),
                 QStringLiteral("Brett gelöst!!! "));
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QVERIFY(counters.champions.empty());
        QVERIFY(game.state.finishTime.empty());
        game.Key(Qt::Key_A);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
    }

    // Saving and loading with the slot dialog from the keys, the buttons
    // and the menu: the file's bytes, the preselected slot, cancelling.
    void SaveAndLoadThroughTheSlotDialog() {
        GameHarness game;
        QVERIFY(Shown(game));
        Board board = Puzzle();
        const Cell player = OpenCells(board).front();
        fixtures::SetBoth(board, player.grid, player.column, player.row, Value(Solution(), player));
        board.candidateFlag[5][4][4][2] = true;
        board.candidateFlag[9][9][9][9] = true;
        StartLoop(game, board, Mode::Playing);
        const Board saved = game.board;

        game.dialogs.slotAnswers = {2};
        game.Key(Qt::Key_S);
        QCOMPARE(game.dialogs.slotQuestions.back(), std::make_pair(false, 0));
        QCOMPARE(game.flow->BoardSlot(), 2);
        QFile file(QStringLiteral("brett.rgt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        QCOMPARE(bytes.size(), qsizetype(kBoardFileSize));
        auto byteAt = [&bytes](int offset) { return static_cast<std::uint8_t>(bytes[offset]); };
        for (int g = 1; g <= 9; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    const int cell = g + 10 * c + 100 * r;
                    QCOMPARE(byteAt(4000 + cell), saved.cellValue[g][c][r]);
                    QCOMPARE(byteAt(5000 + cell), saved.clueValue[g][c][r]);
                    QCOMPARE(byteAt(0 + cell), std::uint8_t(0)); // slot 0 stays empty
                    for (int d = 1; d <= 9; ++d)
                        QCOMPARE(byteAt(kCandidateOffset + 20000 + cell + 1000 * d),
                                 saved.candidateFlag[g][c][r][d] ? std::uint8_t(0xFF)
                                                                 : std::uint8_t(0));
                }
        for (int i = kFillerOffset; i < kFillerOffset + kFillerSize; ++i)
            QVERIFY(byteAt(i) >= 1 && byteAt(i) <= 9);

        // Changed, then loaded back from the preselected slot.
        const Cell other = OpenCells(game.board).front();
        TypeInto(game, other, '1');
        QVERIFY(fixtures::Digest(game.board) != fixtures::Digest(saved));
        game.dialogs.slotAnswers = {2};
        game.Key(Qt::Key_L);
        QCOMPARE(game.dialogs.slotQuestions.back(), std::make_pair(true, 2));
        QCOMPARE(fixtures::Digest(game.board), fixtures::Digest(saved));
        QVERIFY(game.board.candidateFlag[9][9][9][9]);
        QCOMPARE(InkInCell(game, other), 0);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);

        // Cancelled: the slot, the file and the board stay.
        TypeInto(game, other, '1');
        const std::uint64_t changed = fixtures::Digest(game.board);
        game.Key(Qt::Key_S);
        game.Key(Qt::Key_L);
        QCOMPARE(game.dialogs.slotQuestions.size(), std::size_t(4));
        QCOMPARE(game.dialogs.slotQuestions.back(), std::make_pair(true, 2));
        QCOMPARE(game.flow->BoardSlot(), 2);
        QCOMPARE(fixtures::Digest(game.board), changed);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        file.close();

        // The buttons: Sichern into slot 0, drawn released afterwards.
        game.dialogs.slotAnswers = {0};
        game.Click(150, 60);
        QCOMPARE(game.dialogs.slotQuestions.back(), std::make_pair(false, 2));
        QVERIFY(AllButtonsReleased(game));
        Board reread;
        QVERIFY(LoadBoardSlot(reread, "brett.rgt", 0) == LoadOutcome::LoadedWithCandidates);
        QCOMPARE(fixtures::Digest(reread), changed);

        // The menu: save into slot 3 and play on; load it in a timed game
        // with the Laden button: the game is no longer timed.
        game.Key(Qt::Key_Escape);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        game.dialogs.slotAnswers = {3};
        game.window.MenuAction(21)->trigger();
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QCOMPARE(game.flow->BoardSlot(), 3);
        game.Key(Qt::Key_Escape);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        game.window.MenuAction(8)->trigger();
        QVERIFY(game.state.timedGame);
        game.dialogs.slotAnswers = {3};
        game.Click(50, 60);
        QCOMPARE(game.dialogs.slotQuestions.back(), std::make_pair(true, 3));
        QCOMPARE(fixtures::Digest(game.board), changed);
        QVERIFY(!game.state.timedGame);
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        QCOMPARE(game.state.boardFileName, std::string("brett.rgt"));
        game.Key(Qt::Key_Escape);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);

        // The menu's load: slot 0, then the play loop.
        game.dialogs.slotAnswers = {0};
        game.window.MenuAction(20)->trigger();
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QCOMPARE(fixtures::Digest(game.board), changed);
    }

    // With the window's own dialogs: the release of the click on Laden
    // happens while the modal slot dialog blocks the window. Once the dialog
    // is gone the button is drawn released and the next click is taken.
    // Events go through the window system here (QWindow), so the modal
    // dialog blocks them as it does for the player.
    void ButtonReleasedAfterAModalDialog() {
        Board board;
        GameState state;
        RandomSource random(5);
        GameWindow window(1.0);
        GameFlow flow(board, state, window.Surface(), window.Dialogs(), window, random);
        window.Connect(flow);
        flow.StartUp();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.MenuAction(10)->trigger();
        QWindow* handle = window.windowHandle();
        const auto at = [&window](QPoint picture) { return window.View().mapTo(&window, picture); };
        bool dialogShown = false;
        QTimer::singleShot(50, &window, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            dialogShown = dialog != nullptr;
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at({50, 60}));
            if (dialog) dialog->reject();
        });
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at({50, 60}));
        QVERIFY(dialogShown);
        QCOMPARE(flow.CurrentMode(), Mode::Playing);
        QCOMPARE(window.Picture().pixelColor(10, 58), PaletteColor(kWhite));
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier,
                          at(GameHarness::CellCentre(5, 5, 5)));
        QVERIFY(flow.PadOpen());
    }

    // A save that cannot be written: one message naming the file, the
    // board and the loop as they were.
    void SaveFailureIsReported() {
        GameHarness game;
        QVERIFY(Shown(game));
        QVERIFY(QDir().mkdir(QStringLiteral("brett.rgt")));
        StartLoop(game, Puzzle(), Mode::Playing);
        const std::uint64_t before = fixtures::Digest(game.board);
        game.dialogs.slotAnswers = {1};
        game.Key(Qt::Key_S);
        QCOMPARE(game.dialogs.asked.size(), std::size_t(1));
        const AskedMessage& message = game.dialogs.asked.front();
        QVERIFY(message.icon == MessageIcon::Exclamation);
        QVERIFY2(message.text.find("\"brett.rgt\"") != std::string::npos, message.text.c_str());
        QCOMPARE(fixtures::Digest(game.board), before);
        QCOMPARE(game.flow->CurrentMode(), Mode::Playing);
        QVERIFY(QFileInfo(QStringLiteral("brett.rgt")).isDir());
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("brett.rgt")});
        QVERIFY(AllButtonsReleased(game));
    }

    // The clock label at chosen times: " 00:00:00" right after a new game,
    // the running text from the ticker (whole seconds, hours as their last
    // two digits), " 99:99:99" after Escape.
    void ClockTextsAtChosenTimes() {
        GameHarness game;
        QVERIFY(Shown(game));
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        game.now = 500.25;
        game.window.MenuAction(8)->trigger();
        QCOMPARE(game.window.ClockText(), std::string(" 00:00:00"));
        QVERIFY(game.window.TickerRunning());

        struct ClockCase {
            double elapsed;
            const char* text;
        };
        const ClockCase cases[] = {
            {0.7, " 00:00:00"},  // 500.95: the timer's second has not changed
            {1.0, " 00:00:01"},  // 501.25
            {59.9, " 00:00:59"}, // 560.15
            {60.5, " 00:00:59"}, // 560.75: the same timer second, no refresh
            {60.8, " 00:01:00"}, // 561.05
            {3 * 3600 + 62.5, " 03:01:02"},
            {100 * 3600 + 5.0, " 00:00:05"}, // hours from 100 on: their last two digits
            {7 * 3600 + 7 * 60 + 7.9, " 07:07:07"},
        };
        for (const ClockCase& c : cases) {
            game.now = 500.25 + c.elapsed;
            QVERIFY(game.flow->Tick());
            QVERIFY2(game.window.ClockText() == c.text, c.text);
        }
        // The window's own 50 ms timer.
        game.now = 500.25 + 125.0;
        QTRY_COMPARE(game.window.ClockText(), std::string(" 00:02:05"));

        game.Key(Qt::Key_Escape);
        QVERIFY(!game.state.timedGame);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        QTRY_VERIFY(!game.window.TickerRunning());
        game.now += 10.0;
        QVERIFY(!game.flow->Tick());
        QCOMPARE(game.window.ClockText(), std::string(" 99:99:99"));
        // The label is drawn into the picture.
        QVERIFY(game.DarkPixels(836, 218, 995, 247) > 30);
    }
};

} // namespace rg

QTEST_MAIN(rg::PlayTest)
#include "PlayTest.moc"
