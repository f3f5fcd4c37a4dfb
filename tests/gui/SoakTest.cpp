// Random-input soak of the main window: a long seeded stream of clicks, moves, keys, characters,
// menu commands, close requests, dialog answers, clock steps and pauses, with the board invariants,
// the board's picture, the menu lock and the event loop checked after every event.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "BoardFixtures.h"
#include "FakeDialogs.h"
#include "GameFlow.h"
#include "GameWindow.h"
#include "Layout.h"
#include "MainScreen.h"
#include "Menu.h"
#include "RuleCheck.h"
#include "ScratchFolder.h"
#include "Solver.h"
#include "UiTestSupport.h"

namespace rg {

namespace {

using Mode = GameFlow::Mode;

constexpr long long kDefaultEvents = 10000;
constexpr std::uint64_t kDefaultSeed = 20240611;

// RG_SOAK_EVENTS and RG_SOAK_SEED, or the defaults.
long long SoakEvents() {
    bool ok = false;
    const long long events = qEnvironmentVariable("RG_SOAK_EVENTS").toLongLong(&ok);
    return ok && events > 0 ? events : kDefaultEvents;
}
std::uint64_t SoakSeed() {
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("RG_SOAK_SEED").toULongLong(&ok);
    return ok ? seed : kDefaultSeed;
}

// The window as the flow's host, except for the pauses: a pause (the
// 200 ms of Abbruch and Escape) either runs on the window's real timer or
// is kept here until the soak lets it end, after some more input. Kept
// pauses make the run fast and independent of the machine's speed.
class SoakHost : public Host {
  public:
    explicit SoakHost(GameWindow& window) : window_(window) {}

    void SetMenuEnabled(bool enabled) override { window_.SetMenuEnabled(enabled); }
    void SetMenuChecks(const std::vector<std::pair<int, bool>>& checks) override {
        window_.SetMenuChecks(checks);
    }
    void SetPointer(PointerShape shape) override { window_.SetPointer(shape); }
    void SetClockText(const std::string& text) override { window_.SetClockText(text); }
    void Refresh() override { window_.Refresh(); }
    void Beep() override { window_.Beep(); }
    // The soak always answers "Spiel beenden?" with NEIN; a quit is a fault
    // and is only counted, so the window stays for the report.
    void Quit() override { ++quits; }
    double Now() override { return window_.Now(); }
    void StartTicker() override { window_.StartTicker(); }
    void After(int milliseconds, std::function<void()> action) override {
        if (realTimers)
            window_.After(milliseconds, std::move(action));
        else
            pending.push_back(std::move(action));
    }
    bool MouseButtonsHeld() override { return window_.MouseButtonsHeld(); }

    bool realTimers = false; // how the next pause runs
    std::deque<std::function<void()>> pending;
    int quits = 0;

  private:
    GameWindow& window_;
};

// Calls of the services that would open windows of their own.
struct ServiceCalls {
    int prints = 0, buttonHelps = 0, instructions = 0, abouts = 0, hallOfFames = 0;
    int beforeMenu = 0;
    std::vector<double> champions;
};

// A whole game in the real window, shown at scale 1, with scripted dialogs,
// recording services and a clock the soak sets.
struct SoakGame {
    Board board;
    GameState state;
    RandomSource random;
    GameWindow window{1.0};
    FakeDialogs dialogs;
    SoakHost host{window};
    double now = 1000.0;
    ServiceCalls calls;
    std::unique_ptr<GameFlow> flow;

    explicit SoakGame(std::uint64_t seed) : random(seed) {
        window.SetClockSource([this] { return now; });
        FlowServices services;
        services.puzzlePath = [](const std::string& name) {
            return (std::filesystem::path(RG_DATA_DIR) / name).string();
        };
        services.checkForChampion = [this](double seconds) { calls.champions.push_back(seconds); };
        services.printBoard = [this] { ++calls.prints; };
        services.showButtonHelp = [this] { ++calls.buttonHelps; };
        services.showInstructions = [this] { ++calls.instructions; };
        services.showAbout = [this] { ++calls.abouts; };
        services.showHallOfFame = [this] { ++calls.hallOfFames; };
        services.beforeMenuCommand = [this] { ++calls.beforeMenu; };
        flow = std::make_unique<GameFlow>(board, state, window.Surface(), dialogs, host, random,
                                          services);
        window.Connect(*flow);
        flow->StartUp();
    }

    BoardView& View() { return window.View(); }
};

// The command ids of the menu bar, read from its definition.
std::vector<int> MenuCommandIds() {
    std::vector<int> ids;
    std::function<void(const MenuNode&)> collect = [&](const MenuNode& node) {
        if (node.kind == MenuNode::Kind::Command) ids.push_back(node.id);
        for (const MenuNode& child : node.children) collect(child);
    };
    for (const MenuNode& node : BuildMenu(MenuDefinition())) collect(node);
    return ids;
}

// The top-left corner of the pad that a press at (x, y) opens: the first
// grid by number that holds the point, as the board click finds it.
std::optional<QPoint> PadOriginFor(QPoint at) {
    for (int g = 1; g <= 9; ++g)
        if (gridOriginX[g] <= at.x() && at.x() < gridOriginX[g] + 252 && gridOriginY[g] <= at.y() &&
            at.y() < gridOriginY[g] + 198) {
            const int column = (at.x() - gridOriginX[g]) / kCellWidth + 1;
            const int row = (at.y() - gridOriginY[g]) / kCellHeight + 1;
            return QPoint((column - 1) * kCellWidth + gridOriginX[g] - 8,
                          (row - 1) * kCellHeight + gridOriginY[g] - 8);
        }
    return std::nullopt;
}

// One input of the stream.
struct SoakEvent {
    enum class Kind {
        Move,
        Click,
        DoubleClick,
        Press,
        Release,
        KeyClick,   // a loop key pressed and released
        KeyPress,   // a loop key pressed only
        KeyRelease, // a loop key released only
        RepeatRelease,
        Type,      // a character typed (pressed and released)
        TypePress, // a character pressed only
        Menu,
        Close,
        Tick,
        Fill,      // cells clicked and typed with the board's solution
        PauseEnds, // a kept pause runs out
        WaitPause, // the window's own timer ends the pause
    };
    Kind kind = Kind::Move;
    QPoint at;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::Key key = Qt::Key_unknown;
    QString text;
    int menuId = 0;
    double clockStep = 0.0;
    int cells = 0; // Fill: how many cells at most

    QString Describe() const {
        const QString where = QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y());
        const QString which =
            button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right");
        const QString keyName = key == Qt::Key_Escape   ? QStringLiteral("Escape")
                                : key == Qt::Key_Return ? QStringLiteral("Return")
                                : key == Qt::Key_F1     ? QStringLiteral("F1")
                                                        : QKeySequence(key).toString();
        switch (kind) {
        case Kind::Move:
            return QStringLiteral("move to %1").arg(where);
        case Kind::Click:
            return QStringLiteral("%1 click at %2").arg(which, where);
        case Kind::DoubleClick:
            return QStringLiteral("%1 double click at %2").arg(which, where);
        case Kind::Press:
            return QStringLiteral("%1 press at %2").arg(which, where);
        case Kind::Release:
            return QStringLiteral("%1 release at %2").arg(which, where);
        case Kind::KeyClick:
            return QStringLiteral("key %1").arg(keyName);
        case Kind::KeyPress:
            return QStringLiteral("key %1 pressed").arg(keyName);
        case Kind::KeyRelease:
            return QStringLiteral("key %1 released").arg(keyName);
        case Kind::RepeatRelease:
            return QStringLiteral("key %1 auto-repeat release").arg(keyName);
        case Kind::Type:
            return QStringLiteral("type '%1'").arg(text);
        case Kind::TypePress:
            return QStringLiteral("type '%1' pressed only").arg(text);
        case Kind::Menu:
            return QStringLiteral("menu %1").arg(menuId);
        case Kind::Close:
            return QStringLiteral("close box");
        case Kind::Tick:
            return QStringLiteral("clock +%1 s, tick").arg(clockStep);
        case Kind::Fill:
            return QStringLiteral("fill up to %1 cells with the solution").arg(cells);
        case Kind::PauseEnds:
            return QStringLiteral("pause ends");
        case Kind::WaitPause:
            return QStringLiteral("wait for the pause");
        }
        return {};
    }
};

// The key of a typed character as a keyboard sends it.
Qt::Key KeyOfCharacter(QChar character) {
    const QChar upper = character.toUpper();
    if ((upper >= u'A' && upper <= u'Z') || (upper >= u'0' && upper <= u'9'))
        return static_cast<Qt::Key>(upper.unicode());
    if (character == u'ä') return Qt::Key_Adiaeresis;
    if (character == u' ') return Qt::Key_Space;
    return static_cast<Qt::Key>(character.unicode()); // punctuation keys carry their code
}

// The text a loop key types: letters in lower case, Escape its control
// character, the rest nothing printable.
QString TextOfKey(Qt::Key key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(u'a' + (key - Qt::Key_A)));
    if (key == Qt::Key_Escape) return QString(QChar(27));
    if (key == Qt::Key_Return) return QString(QChar(13));
    return {};
}

// A key press or release through QTest, with the text it types.
void SendKey(QWidget& view, QTest::KeyAction action, Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(action, &view, key, text, Qt::NoModifier);
}

// The seeded stream and the checks after every event.
class Soak {
  public:
    Soak(SoakGame& game, std::uint64_t seed) : game_(game), random_(seed) {
        menuIds_ = MenuCommandIds();
        // The quit question is always declined; the other boxes get any of
        // their buttons.
        game_.dialogs.whileShown = [this] {
            const AskedMessage& message = game_.dialogs.asked.back();
            if (message.text == kQuitQuestion) {
                game_.dialogs.answers.push_back(2);
                return;
            }
            const int buttons = 1 + static_cast<int>(std::count(message.buttons.begin(),
                                                                message.buttons.end(), '|'));
            game_.dialogs.answers.push_back(1 + random_.Random(buttons));
        };
    }

    // Draws the next event for the state the game is in.
    SoakEvent Next() {
        SoakEvent event;
        const Mode mode = game_.flow->CurrentMode();
        if (mode == Mode::Leaving && game_.host.pending.empty()) {
            event.kind = SoakEvent::Kind::WaitPause;
            return event;
        }
        if (mode == Mode::Leaving && Chance(35)) {
            event.kind = SoakEvent::Kind::PauseEnds;
            return event;
        }
        // Now and then a player who knows the solution: random input seldom
        // gets a board near its end, where a timed game finishes.
        if (mode == Mode::Playing && !game_.flow->PadOpen() && Chance(1)) {
            event.kind = SoakEvent::Kind::Fill;
            event.cells = Chance(60) ? 1 + random_.Random(30) : kCellsDistinct;
            return event;
        }
        if (mode == Mode::Idle && Chance(55)) {
            event.kind = SoakEvent::Kind::Menu;
            // Beenden is asked for rarely; it is always declined.
            do event.menuId = menuIds_[random_.Random(static_cast<int>(menuIds_.size()))];
            while (event.menuId == 99 && !Chance(15));
            return event;
        }
        // The keys of both loops' tables, the cursor's keys and a few that
        // nothing names.
        static constexpr Qt::Key kLoopKeys[] = {
            Qt::Key_N, Qt::Key_L, Qt::Key_S, Qt::Key_A, Qt::Key_Escape, Qt::Key_K, Qt::Key_O,
            Qt::Key_M, Qt::Key_D, Qt::Key_H, Qt::Key_X, Qt::Key_K, Qt::Key_O, Qt::Key_Z,
            Qt::Key_Return, Qt::Key_F1, Qt::Key_1,
            // The keyboard cursor's keys.
            Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End,
            Qt::Key_Delete, Qt::Key_5, Qt::Key_Space};
        static const QString kCharacters = QStringLiteral("0123456789012345abcdefghiabcdefghi"
                                                          "ABCDEFGHIjxz .!-+ä");
        const int roll = random_.Random(100);
        if (roll < 16) {
            event.kind = SoakEvent::Kind::Move;
        } else if (roll < 42) {
            event.kind = SoakEvent::Kind::Click;
        } else if (roll < 44) {
            event.kind = SoakEvent::Kind::DoubleClick;
        } else if (roll < 48) {
            event.kind = SoakEvent::Kind::Press;
        } else if (roll < 52) {
            event.kind = SoakEvent::Kind::Release;
        } else if (roll < 62) {
            event.kind = SoakEvent::Kind::KeyClick;
        } else if (roll < 65) {
            event.kind = SoakEvent::Kind::KeyPress;
        } else if (roll < 69) {
            event.kind = SoakEvent::Kind::KeyRelease;
        } else if (roll < 70) {
            event.kind = SoakEvent::Kind::RepeatRelease;
        } else if (roll < 84) {
            event.kind = SoakEvent::Kind::Type;
        } else if (roll < 87) {
            event.kind = SoakEvent::Kind::TypePress;
        } else if (roll < 97) {
            event.kind = SoakEvent::Kind::Tick;
        } else if (roll < 98) {
            event.kind = SoakEvent::Kind::Close;
        } else {
            // A menu command while a loop runs: the flow must ignore it.
            event.kind = SoakEvent::Kind::Menu;
            event.menuId = menuIds_[random_.Random(static_cast<int>(menuIds_.size()))];
            if (event.menuId == 99) event.menuId = 26;
        }
        switch (event.kind) {
        case SoakEvent::Kind::Move:
        case SoakEvent::Kind::Click:
        case SoakEvent::Kind::DoubleClick:
        case SoakEvent::Kind::Press:
        case SoakEvent::Kind::Release:
            event.at = Point();
            event.button = Chance(70) ? Qt::LeftButton : Qt::RightButton;
            break;
        case SoakEvent::Kind::KeyClick:
        case SoakEvent::Kind::KeyPress:
        case SoakEvent::Kind::KeyRelease:
        case SoakEvent::Kind::RepeatRelease:
            event.key = kLoopKeys[random_.Random(static_cast<int>(std::size(kLoopKeys)))];
            event.text = TextOfKey(event.key);
            break;
        case SoakEvent::Kind::Type:
        case SoakEvent::Kind::TypePress:
            event.text = kCharacters.at(random_.Random(static_cast<int>(kCharacters.size())));
            event.key = KeyOfCharacter(event.text.at(0));
            break;
        case SoakEvent::Kind::Tick: {
            // Mostly steps within the second, sometimes seconds, rarely hours.
            const int kind = random_.Random(10);
            event.clockStep = kind < 6   ? random_.Random(300) / 1000.0
                              : kind < 9 ? 1 + random_.Random(5000) / 1000.0
                                         : 60.0 * (1 + random_.Random(240));
            break;
        }
        default:
            break;
        }
        return event;
    }

    // Sends the event; returns a fault found while doing so, or nothing.
    QString Apply(const SoakEvent& event) {
        // Slot dialogs answer from a fresh queue: a slot or, one time in
        // five, cancel. A pause that starts now runs on the window's timer
        // one time in ten; otherwise the soak keeps it.
        game_.dialogs.slotAnswers.clear();
        for (int i = 0; i < 3; ++i)
            game_.dialogs.slotAnswers.push_back(Chance(20) ? std::nullopt
                                                           : std::optional<int>(random_.Random(4)));
        game_.host.realTimers = Chance(10);
        const bool padWasOpen = game_.flow->PadOpen();
        const Mode mode = game_.flow->CurrentMode();
        const std::uint64_t digest = fixtures::Digest(game_.board);
        BoardView& view = game_.View();

        switch (event.kind) {
        case SoakEvent::Kind::Move:
            QTest::mouseMove(&view, event.at);
            break;
        case SoakEvent::Kind::Click:
            QTest::mouseMove(&view, event.at);
            QTest::mouseClick(&view, event.button, Qt::NoModifier, event.at);
            break;
        case SoakEvent::Kind::DoubleClick:
            QTest::mouseDClick(&view, event.button, Qt::NoModifier, event.at);
            break;
        case SoakEvent::Kind::Press:
            QTest::mousePress(&view, event.button, Qt::NoModifier, event.at);
            break;
        case SoakEvent::Kind::Release:
            QTest::mouseRelease(&view, event.button, Qt::NoModifier, event.at);
            break;
        case SoakEvent::Kind::KeyClick:
        case SoakEvent::Kind::Type:
            SendKey(view, QTest::Press, event.key, event.text);
            SendKey(view, QTest::Release, event.key, event.text);
            break;
        case SoakEvent::Kind::KeyPress:
        case SoakEvent::Kind::TypePress:
            SendKey(view, QTest::Press, event.key, event.text);
            break;
        case SoakEvent::Kind::KeyRelease:
            SendKey(view, QTest::Release, event.key, event.text);
            break;
        case SoakEvent::Kind::RepeatRelease: {
            // QTest has no auto-repeat: the event as a held key sends it.
            QKeyEvent repeat(QEvent::KeyRelease, event.key, Qt::NoModifier, event.text, true);
            QApplication::sendEvent(&view, &repeat);
            break;
        }
        case SoakEvent::Kind::Menu:
            game_.window.MenuAction(event.menuId)->trigger();
            break;
        case SoakEvent::Kind::Close:
            game_.window.close();
            break;
        case SoakEvent::Kind::Tick:
            game_.now += event.clockStep;
            game_.flow->Tick();
            break;
        case SoakEvent::Kind::Fill:
            Fill(event.cells);
            break;
        case SoakEvent::Kind::PauseEnds: {
            std::function<void()> action = std::move(game_.host.pending.front());
            game_.host.pending.pop_front();
            action();
            break;
        }
        case SoakEvent::Kind::WaitPause: {
            QElapsedTimer waited;
            waited.start();
            while (game_.flow->CurrentMode() == Mode::Leaving && waited.elapsed() < 5000)
                QTest::qWait(5);
            if (game_.flow->CurrentMode() == Mode::Leaving)
                return QStringLiteral("the pause did not end within 5 s");
            break;
        }
        }

        // Input that arrives during a pause, and menu commands while a loop
        // runs, change nothing.
        const bool ignored = (mode == Mode::Leaving && event.kind != SoakEvent::Kind::PauseEnds &&
                              event.kind != SoakEvent::Kind::WaitPause) ||
                             (mode != Mode::Idle && event.kind == SoakEvent::Kind::Menu);
        if (ignored &&
            (fixtures::Digest(game_.board) != digest || game_.flow->CurrentMode() != mode))
            return QStringLiteral("input was not ignored while the flow was busy");

        const bool mouse = event.kind == SoakEvent::Kind::Click ||
                           event.kind == SoakEvent::Kind::DoubleClick ||
                           event.kind == SoakEvent::Kind::Press;
        if (mouse && !padWasOpen && game_.flow->PadOpen()) {
            const std::optional<QPoint> origin = PadOriginFor(event.at);
            if (!origin) return QStringLiteral("the pad opened away from the board");
            padOrigin_ = *origin;
        }
        return {};
    }

    // The invariants that hold after every event.
    QString Check() {
        const Board& board = game_.board;
        const Mode mode = game_.flow->CurrentMode();
        const bool padOpen = game_.flow->PadOpen();
        // The messages are composed only for a fault: the checks run 1,000
        // times per event.
        const auto cell = [](int g, int c, int r) {
            return QStringLiteral("cell (%1, %2, %3)").arg(g).arg(c).arg(r);
        };
        for (int g = 0; g <= 9; ++g)
            for (int c = 0; c <= 9; ++c)
                for (int r = 0; r <= 9; ++r) {
                    const int value = board.cellValue[g][c][r], clue = board.clueValue[g][c][r];
                    if (value > 9 || clue > 9)
                        return QStringLiteral("%1 holds value %2, clue %3")
                            .arg(cell(g, c, r))
                            .arg(value)
                            .arg(clue);
                    const bool onBoard = g != 0 && c != 0 && r != 0;
                    if (!onBoard && (value != 0 || clue != 0))
                        return QStringLiteral("%1 outside the board is written").arg(cell(g, c, r));
                    if (clue != 0 && value != clue)
                        return QStringLiteral("clue %1 of %2 holds %3")
                            .arg(clue)
                            .arg(cell(g, c, r))
                            .arg(value);
                    if (padOpen || !onBoard) continue;
                    const CellRef other = OtherCopy(g, c, r);
                    if (other.grid != 0 &&
                        (board.cellValue[other.grid][other.column][other.row] != value ||
                         board.clueValue[other.grid][other.column][other.row] != clue))
                        return QStringLiteral("%1 differs from its other copy %2")
                            .arg(cell(g, c, r), cell(other.grid, other.column, other.row));
                }
        const int hover = game_.flow->HoverNumber();
        if (hover < 0 || hover > 10) return QStringLiteral("hover number %1").arg(hover);
        const PanelCounts& counts = game_.flow->Counts();
        for (int count : counts.digitTally)
            if (count < 0 || count > kCellsDistinct)
                return QStringLiteral("digit tally %1").arg(count);
        if (counts.clueCount < 0 || counts.clueCount > kCellsDistinct)
            return QStringLiteral("clue count %1").arg(counts.clueCount);

        if (game_.window.menuBar()->isEnabled() != (mode == Mode::Idle))
            return QStringLiteral("menu enabled %1 in mode %2")
                .arg(game_.window.menuBar()->isEnabled())
                .arg(static_cast<int>(mode));
        if (padOpen && mode != Mode::Playing && mode != Mode::OwnBoard)
            return QStringLiteral("pad open in mode %1").arg(static_cast<int>(mode));
        if (mode == Mode::Idle && (game_.state.ownBoardMode || game_.state.timedGame))
            return QStringLiteral("idle with ownBoardMode %1, timedGame %2")
                .arg(game_.state.ownBoardMode)
                .arg(game_.state.timedGame);
        if (mode != Mode::Leaving && !game_.host.pending.empty())
            return QStringLiteral("a pause is pending outside the pause");
        for (double seconds : game_.calls.champions)
            if (!(seconds >= 0.0 && seconds < 1e9))
                return QStringLiteral("a finish after %1 s went to the hall of fame").arg(seconds);
        if (game_.host.quits != 0) return QStringLiteral("the program was asked to quit");
        if (!game_.window.isVisible()) return QStringLiteral("the window closed");
        if (!padOpen) {
            const QString picture = CheckBoardPicture();
            if (!picture.isEmpty()) return picture;
        }

        // Still responsive: a posted call is delivered by the event loop.
        bool delivered = false;
        QMetaObject::invokeMethod(
            &game_.window, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        if (!delivered) return QStringLiteral("the event loop did not deliver a posted call");
        return {};
    }

    // Counts of what the run went through, for the log.
    std::map<SoakEvent::Kind, long long> kinds;
    std::map<int, long long> modes;
    long long padEvents = 0; // events that found the pad open
    long long fills = 0;     // fill events on a board that solves

  private:
    bool Chance(int percent) { return random_.Random(100) < percent; }

    // What the board area of the picture shows is a function of the board's
    // values, clues and marks and of the symbol set.
    std::uint64_t PictureKey() const {
        std::uint64_t hash = 14695981039346656037ULL;
        const auto mix = [&hash](const void* data, std::size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
        };
        const Board& board = game_.board;
        mix(board.cellValue, sizeof board.cellValue);
        mix(board.clueValue, sizeof board.clueValue);
        mix(board.candidateFlag, sizeof board.candidateFlag);
        mix(&game_.state.showDigits, sizeof game_.state.showDigits);
        // The highlights: the keyboard cursor, red values, the tint.
        const CellHighlights highlights = game_.flow->Highlights();
        const CellRef cursor = highlights.cursor.value_or(CellRef{});
        mix(&cursor, sizeof cursor);
        mix(&highlights.tintValue, sizeof highlights.tintValue);
        for (int g = 1; g <= kGrids; ++g)
            for (int c = 1; c <= 9; ++c)
                for (int r = 1; r <= 9; ++r) {
                    const bool marked[2] = {highlights.red.Contains(g, c, r),
                                            highlights.hinted.Contains(g, c, r)};
                    mix(marked, sizeof marked);
                }
        return hash;
    }

    // The board and state drawn whole on a fresh picture, as a start-up and
    // a redraw of every cell draw them. The start-up's picture is the same
    // every time in the board area; it is drawn once.
    QImage FreshDrawing() {
        if (background_.isNull()) {
            background_ = uitest::BlankPicture();
            PainterSurface surface(background_);
            DrawState shown;
            DrawMainScreen(surface, GameState{}, shown);
        }
        QImage image = background_.copy();
        PainterSurface surface(image);
        DrawState shown;
        RedrawBoard(surface, game_.board, game_.state, shown, game_.flow->Highlights());
        surface.Flush();
        return image;
    }

    // With the pad closed, the board area of the picture (every grid with its
    // lines and frames) equals a fresh drawing of the board and state: the
    // cells the flow drew after each change add up to a whole drawing.
    QString CheckBoardPicture() {
        const std::uint64_t key = PictureKey();
        if (fresh_.isNull() || key != freshKey_) {
            fresh_ = FreshDrawing();
            freshKey_ = key;
        }
        const QImage& picture = game_.window.Picture();
        for (int g = 1; g <= kGrids; ++g) {
            const int x1 = gridOriginX[g] - 1, x2 = gridOriginX[g] + kGridWidth;
            const std::size_t bytes = static_cast<std::size_t>(x2 - x1 + 1) * 4;
            for (int y = gridOriginY[g] - 1; y <= gridOriginY[g] + kGridHeight; ++y) {
                const uchar* shown = picture.constScanLine(y) + x1 * 4;
                const uchar* drawn = fresh_.constScanLine(y) + x1 * 4;
                if (std::memcmp(shown, drawn, bytes) == 0) continue;
                int x = x1;
                while (std::memcmp(shown + (x - x1) * 4, drawn + (x - x1) * 4, 4) == 0) ++x;
                return QStringLiteral("the board area differs from a fresh drawing at (%1, %2)")
                    .arg(x)
                    .arg(y);
            }
        }
        return {};
    }

    // Enters the solution that single positions give from the clues, cell
    // by cell with a click and the typed digit (or letter), into at most
    // `cells` cells that do not hold it yet. Boards that do not solve that
    // way are left alone.
    void Fill(int cells) {
        Board solution = game_.board;
        ResetToClues(solution);
        RunSolverPasses(solution);
        if (DigitTally(solution)[0] != 0 || !CheckBoard(solution)) return;
        ++fills;
        BoardView& view = game_.View();
        for (int g = 1; g <= 9 && cells > 0; ++g)
            for (int c = 1; c <= 9 && cells > 0; ++c)
                for (int r = 1; r <= 9 && cells > 0; ++r) {
                    const int digit = solution.cellValue[g][c][r];
                    if (IsLowerCopy(g, c, r) || game_.board.clueValue[g][c][r] != 0 ||
                        game_.board.cellValue[g][c][r] == digit)
                        continue;
                    if (game_.flow->CurrentMode() != Mode::Playing) return; // finished
                    const QPoint at(gridOriginX[g] + (c - 1) * kCellWidth + 14,
                                    gridOriginY[g] + (r - 1) * kCellHeight + 11);
                    QTest::mouseMove(&view, at);
                    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
                    if (!game_.flow->PadOpen()) return; // a held button takes no input
                    const QChar typed(game_.state.showDigits ? u'0' + digit : u'a' + digit - 1);
                    SendKey(view, QTest::Press, KeyOfCharacter(typed), QString(typed));
                    SendKey(view, QTest::Release, KeyOfCharacter(typed), QString(typed));
                    --cells;
                }
    }

    // A point in or around the board, the pad and the buttons; while the
    // pad is open mostly on or next to it.
    QPoint Point() {
        const int roll = random_.Random(100);
        if (game_.flow->PadOpen() && roll < 60)
            return padOrigin_ + QPoint(random_.Random(56) - 5, random_.Random(56) - 5);
        if (roll < 75) {
            const int grid = 1 + random_.Random(9);
            const int column = 1 + random_.Random(9), row = 1 + random_.Random(9);
            return {gridOriginX[grid] + (column - 1) * kCellWidth + random_.Random(kCellWidth),
                    gridOriginY[grid] + (row - 1) * kCellHeight + random_.Random(kCellHeight)};
        }
        if (roll < 88) return {random_.Random(390), 40 + random_.Random(72)}; // the button bar
        if (roll < 96) return {random_.Random(1024), random_.Random(751)};    // the picture
        return {random_.Random(1330) - 30, random_.Random(1000) - 30};        // and around it
    }

    SoakGame& game_;
    RandomSource random_;
    std::vector<int> menuIds_;
    QPoint padOrigin_;
    QImage background_; // the start-up's picture
    QImage fresh_;      // the fresh drawing of the board and state of freshKey_
    std::uint64_t freshKey_ = 0;
};

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

    PerTestFolder folder_;

  public:
    // QtTest ends a test function after five minutes; a long soak gets
    // 10 ms per event instead. A QTEST_FUNCTION_TIMEOUT set by hand wins.
    static void initMain() {
        if (qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT")) return;
        const long long milliseconds = std::clamp(SoakEvents() * 10, 300000LL, 2000000000LL);
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(milliseconds));
    }

  private slots:
    // Every test works in a folder of its own, where "brett.rgt" is written.
    void init() { QVERIFY(folder_.Enter()); }
    void cleanup() { folder_.Leave(); }

    // Each kind of damage, put into a board shown in the play loop, is
    // found by the checks the soak runs after every event.
    void ChecksFindDamage() {
        struct Damage {
            const char* name;
            std::function<void(SoakGame&)> apply;
            const char* expected; // part of the fault's text
        };
        const Damage cases[] = {
            {"value 10", [](SoakGame& g) { g.board.cellValue[5][5][5] = 10; }, "holds value 10"},
            {"clue 11", [](SoakGame& g) { g.board.clueValue[9][5][5] = 11; }, "clue 11"},
            {"clue cell without its clue",
             [](SoakGame& g) {
                 g.board.clueValue[5][5][5] = 3;
                 g.board.cellValue[5][5][5] = 4;
             },
             "clue 3 of cell (5, 5, 5) holds 4"},
            {"lower copy differs", [](SoakGame& g) { g.board.cellValue[2][7][1] = 9; },
             "differs from its other copy"},
            {"index 0 written", [](SoakGame& g) { g.board.cellValue[0][4][4] = 1; },
             "outside the board"},
            {"menu open in the loop", [](SoakGame& g) { g.window.SetMenuEnabled(true); },
             "menu enabled 1 in mode 1"},
            {"quit", [](SoakGame& g) { g.host.Quit(); }, "asked to quit"},
            {"a cell drawn over",
             [](SoakGame& g) {
                 DrawPlayerCell(g.window.Surface(), g.state, 5, 5, 5,
                                g.board.cellValue[5][5][5] == 3 ? 4 : 3);
             },
             "the board area differs from a fresh drawing"},
        };
        for (const Damage& damage : cases) {
            SoakGame game(1);
            game.window.show();
            QVERIFY2(QTest::qWaitForWindowExposed(&game.window), damage.name);
            Soak soak(game, 1);
            game.board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 40, 1);
            game.window.MenuAction(10)->trigger();
            QVERIFY2(game.flow->CurrentMode() == Mode::Playing, damage.name);
            QVERIFY2(soak.Check().isEmpty(), qPrintable(soak.Check()));
            damage.apply(game);
            const QString fault = soak.Check();
            QVERIFY2(fault.contains(QLatin1String(damage.expected)),
                     qPrintable(QStringLiteral("%1: \"%2\"").arg(damage.name, fault)));
        }
    }

    // The seeded stream of random input through the real window; every
    // event is followed by the checks. A failure names the seed, the
    // event's index and the events before it.
    void RandomInput() {
        const long long events = SoakEvents();
        const std::uint64_t seed = SoakSeed();
        const bool trace = qEnvironmentVariableIsSet("RG_SOAK_TRACE");
        SoakGame game(seed ^ 0x5eedULL);
        game.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        QCOMPARE(game.View().Scale(), 1.0);
        Soak soak(game, seed);
        QString first = soak.Check();
        QVERIFY2(first.isEmpty(), qPrintable(first));

        std::deque<QString> recent; // the last events, for the report
        QElapsedTimer clock;
        clock.start();
        for (long long index = 0; index < events; ++index) {
            const SoakEvent event = soak.Next();
            const QString text = event.Describe();
            if (trace) std::fprintf(stderr, "%lld %s\n", index, qPrintable(text));
            ++soak.kinds[event.kind];
            ++soak.modes[static_cast<int>(game.flow->CurrentMode())];
            soak.padEvents += game.flow->PadOpen();
            QString fault = soak.Apply(event);
            if (fault.isEmpty()) fault = soak.Check();
            if (!fault.isEmpty()) {
                QString report = QStringLiteral("soak seed %1, event %2 of %3: %4: %5\nbefore it:")
                                     .arg(seed)
                                     .arg(index)
                                     .arg(events)
                                     .arg(text, fault);
                for (const QString& line : recent) report += QStringLiteral("\n  ") + line;
                QFAIL(qPrintable(report));
            }
            recent.push_back(QStringLiteral("%1 %2").arg(index).arg(text));
            if (recent.size() > 40) recent.pop_front();
        }
        qInfo(
            "soak seed %llu: %lld events in %.1f s; modes idle %lld, playing %lld, own board "
            "%lld, leaving %lld, pad open %lld; menu commands %lld, kept pauses ended %lld, timer "
            "pauses %lld, fills %lld; prints %d, button helps %d, champions %zu, dialogs %zu; "
            "board %016llx",
            static_cast<unsigned long long>(seed), events, clock.elapsed() / 1000.0, soak.modes[0],
            soak.modes[1], soak.modes[2], soak.modes[3], soak.padEvents,
            soak.kinds[SoakEvent::Kind::Menu], soak.kinds[SoakEvent::Kind::PauseEnds],
            soak.kinds[SoakEvent::Kind::WaitPause], soak.fills, game.calls.prints,
            game.calls.buttonHelps, game.calls.champions.size(), game.dialogs.asked.size(),
            static_cast<unsigned long long>(fixtures::Digest(game.board)));
    }
};

} // namespace rg

QTEST_MAIN(rg::SoakTest)
#include "SoakTest.moc"
