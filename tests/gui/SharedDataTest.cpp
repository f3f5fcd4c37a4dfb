// Two games on one data directory: each enters a champion through the real dialogs and both
// entries are kept and shown; a board file that cannot be read is reported when loading.
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstring>
#include <memory>
#include <vector>

#include "ChampionDialog.h"
#include "FameDialogs.h"
#include "GameHarness.h"
#include "HallOfFame.h"
#include "HallOfFameDialog.h"
#include "ModalAnswers.h"
#include "Solver.h"

namespace rg {
namespace {

using Mode = GameFlow::Mode;

// One running game with its own hall-of-fame tables, read at its start-up,
// wired to the real champion check and dialogs as the program wires them.
struct Player {
    HallOfFame fame;
    std::unique_ptr<GameHarness> game;

    Player() {
        LoadHallOfFame(fame);
        FlowServices services;
        services.checkForChampion = [this](double elapsedSeconds) {
            CheckForChampion(fame, game->state, elapsedSeconds,
                             ChampionHooksFor(&game->window, fame, game->state, game->dialogs));
        };
        services.showHallOfFame = [this] {
            ShowHallOfFameDialog(&game->window, fame, game->state, game->dialogs);
        };
        game = std::make_unique<GameHarness>(std::move(services));
    }
};

// Plays a new timed Leicht game of the window to its end by typing the
// solution into every open cell; the finish comes seconds after the start.
bool PlayToTheEnd(GameHarness& game, double seconds) {
    game.now = 1000.0;
    game.window.MenuAction(8)->trigger();
    if (game.flow->CurrentMode() != Mode::Playing) return false;
    Board solution = game.board;
    RunSolverPasses(solution);
    std::vector<QPoint> open;
    std::vector<char> values;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
                if (!IsLowerCopy(g, c, r) && game.board.clueValue[g][c][r] == 0 &&
                    game.board.cellValue[g][c][r] == 0) {
                    open.push_back(GameHarness::CellCentre(g, c, r));
                    values.push_back(static_cast<char>('0' + solution.cellValue[g][c][r]));
                }
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (i + 1 == open.size()) game.now = 1000.0 + seconds;
        game.Click(open[i].x(), open[i].y());
        game.Type(values[i]);
    }
    return game.flow->CurrentMode() == Mode::Idle;
}

} // namespace

class SharedDataTest : public QObject {
    Q_OBJECT

    PerTestFolder folder_;

  private slots:
    void init() { QVERIFY(folder_.Enter()); }
    void cleanup() { folder_.Leave(); }

    // Two game windows started on the same data directory, each reading the
    // empty hall of fame. The first enters a champion; the second, whose
    // tables never saw that entry, enters one too: the file keeps both, the
    // second's list shows both, and the first's list from the menu too.
    void TwoGamesEnterChampionsAndBothAreKept() {
        Player anna, bert;
        for (Player* player : {&anna, &bert}) {
            player->game->window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&player->game->window));
        }
        std::vector<QStringList> shown; // the Leicht list of each list dialog, in order
        ModalAnswers answers({
            [&](QDialog* dialog) {
                auto* champion = dynamic_cast<ChampionDialog*>(dialog);
                if (!champion) return false;
                const bool first = champion->parentWidget() == &anna.game->window;
                champion->NameEdit()->setText(first ? QStringLiteral("Anna")
                                                    : QStringLiteral("Bert"));
                QTest::mouseClick(champion->ConfirmButton(), Qt::LeftButton);
                return true;
            },
            [&](QDialog* dialog) {
                auto* list = dynamic_cast<HallOfFameDialog*>(dialog);
                if (!list) return false;
                shown.push_back(ListedNames(list->List(0)));
                QTest::mouseClick(list->OkButton(), Qt::LeftButton);
                return true;
            },
        });

        QVERIFY(PlayToTheEnd(*anna.game, 187.4));
        QCOMPARE(shown.size(), std::size_t(1));
        QCOMPARE(shown[0], QStringList({"Anna"}));
        QVERIFY(PlayToTheEnd(*bert.game, 100.0));
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[1], QStringList({"Bert", "Anna"}));

        HallOfFame file;
        QCOMPARE(LoadHallOfFame(file), FameLoadOutcome::Loaded);
        QCOMPARE(file.fameName[0][1], std::string("Bert"));
        QCOMPARE(file.fameTime[0][1], std::string("00:01:40.0"));
        QCOMPARE(file.fameName[0][2], std::string("Anna"));
        QCOMPARE(file.fameTime[0][2], std::string("00:03:07.4"));

        // The first game's list from the menu shows the second's entry.
        anna.game->window.MenuAction(50)->trigger();
        QCOMPARE(shown.size(), std::size_t(3));
        QCOMPARE(shown[2], QStringList({"Bert", "Anna"}));
        QCOMPARE(answers.Stray(), 0);
        for (Player* player : {&anna, &bert}) {
            QVERIFY(player->game->dialogs.asked.empty()); // no failure to report
            QCOMPARE(player->game->flow->CurrentMode(), Mode::Idle);
        }
    }

    // Loading from a "brett.rgt" that is there but cannot be read tells the
    // player why; the board stays as it was. A missing file stays quiet.
    void UnreadableBoardFileIsReportedWhenLoading() {
        GameHarness game;
        game.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game.window));
        game.dialogs.slotAnswers = {0};
        game.window.MenuAction(20)->trigger();
        QCOMPARE(game.dialogs.slotQuestions.size(), std::size_t(1));
        QVERIFY(game.dialogs.asked.empty());
        game.Key(Qt::Key_Escape);
        QTRY_COMPARE(game.flow->CurrentMode(), Mode::Idle);

        QVERIFY(QDir().mkdir(QStringLiteral("brett.rgt")));
        const Board before = game.board;
        game.dialogs.slotAnswers = {1};
        game.window.MenuAction(20)->trigger();
        QCOMPARE(game.dialogs.asked.size(), std::size_t(1));
        QVERIFY(game.dialogs.asked[0].icon == MessageIcon::Exclamation);
        QCOMPARE(QString::fromStdString(game.dialogs.asked[0].text),
                 QStringLiteral("Das Brett konnte nicht aus \"brett.rgt\" geladen werden.\n"
                                "An seiner Stelle steht ein Verzeichnis."));
        QCOMPARE(game.dialogs.asked[0].buttons, std::string("&OK"));
        QVERIFY(std::memcmp(game.board.cellValue, before.cellValue, sizeof before.cellValue) == 0);
    }
};

} // namespace rg

QTEST_MAIN(rg::SharedDataTest)
#include "SharedDataTest.moc"
