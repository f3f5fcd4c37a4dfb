// "Neue Rätsel erzeugen" and "Mitgelieferte Rätsel verwenden" through the real window: the progress
// dialog and its cancel button, the file written in the data directory, and the question.
#include <QMenuBar>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "BoardFile.h"
#include "GameHarness.h"
#include "GenerationProgress.h"
#include "PuzzleFiles.h"
#include "ShippedData.h"

namespace rg {
namespace {

namespace fs = std::filesystem;

using Mode = GameFlow::Mode;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a test saw of the progress dialog while the command ran, looked at
// every 5 ms from the window's own event loop.
struct Watch {
    int looks = 0;    // times the window's event loop ran the watch
    int dialogs = 0;  // looks that found the dialog shown
    int maximum = -1; // its range's top
    int highest = -1; // the highest count it showed
    QString label;    // its text
    bool windowModal = false;
    int cancelAtSight = 0; // cancel when the dialog has been seen this often
    bool byEscape = false; // cancel with the Escape key instead of "Abbrechen"
    bool cancelled = false;
};

} // namespace

class GenerationTest : public QObject {
    Q_OBJECT

    // The game as the program wires it: puzzles from the data directory
    // first, else the shipped ones; new ones made with the progress dialog.
    struct Game {
        GameWindow* window = nullptr;
        std::vector<std::string> read; // the paths new games read
        std::unique_ptr<GameHarness> harness;

        explicit Game(std::vector<fs::path> shippedFolders = {}) {
            FlowServices services;
            services.puzzlePath = [this](const std::string& name) {
                read.push_back(ResolvePuzzleFile(name, {QStringLiteral(RG_DATA_DIR)}));
                return read.back();
            };
            services.makePuzzles = [this](int difficulty, std::uint64_t seed) {
                return GenerateWithProgress(window, static_cast<Difficulty>(difficulty), seed);
            };
            services.shippedFolders = std::move(shippedFolders);
            harness = std::make_unique<GameHarness>(std::move(services));
            window = &harness->window;
        }
    };

    // Runs a menu command while a timer watches the progress dialog.
    static void RunWatched(Game& game, int id, Watch& watch) {
        QTimer timer;
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++watch.looks;
            auto* dialog = game.window->findChild<QProgressDialog*>();
            if (dialog == nullptr || !dialog->isVisible()) return;
            if (watch.dialogs++ == 0)
                if (auto* bar = dialog->findChild<QProgressBar*>())
                    QObject::connect(bar, &QProgressBar::valueChanged, [&watch](int value) {
                        watch.highest = std::max(watch.highest, value);
                    });
            watch.maximum = dialog->maximum();
            watch.highest = std::max(watch.highest, dialog->value());
            watch.label = dialog->labelText();
            watch.windowModal = dialog->windowModality() == Qt::WindowModal;
            if (watch.cancelAtSight > 0 && watch.dialogs >= watch.cancelAtSight &&
                !watch.cancelled) {
                auto* cancel = dialog->findChild<QPushButton*>();
                QVERIFY(cancel != nullptr);
                QCOMPARE(cancel->text(), QStringLiteral("&Abbrechen"));
                QTest::mouseClick(cancel, Qt::LeftButton);
                watch.cancelled = true;
            }
        });
        timer.start();
        game.window->MenuAction(id)->trigger();
        timer.stop();
    }

    // The seed the dialog showed.
    static std::uint64_t SeedShown(const QString& label) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Startwert (\\d+)")).match(label);
        return match.hasMatch() ? match.captured(1).toULongLong() : 0;
    }

  private slots:
    // Every test works in a data directory of its own.
    void init() { QVERIFY(folder_.Enter()); }
    void cleanup() { folder_.Leave(); }

    // Four Leicht puzzles from the seed the dialog shows, counted 0 to 4,
    // written as "leicht.rgt" in the data directory; the next new game
    // plays them.
    void NewPuzzlesGoIntoTheDataDirectoryAndArePlayed() {
        Game game;
        Watch watch;
        RunWatched(game, 13, watch);
        GameHarness& h = *game.harness;
        QCOMPARE(h.flow->CurrentMode(), Mode::Idle);
        QVERIFY(h.window.menuBar()->isEnabled());
        QVERIFY(h.dialogs.asked.empty());
        QVERIFY(watch.dialogs > 0);
        QVERIFY(watch.windowModal);
        QCOMPARE(watch.maximum, 4);
        QVERIFY(watch.label.contains(QStringLiteral("„Leicht“")));
        QVERIFY(!fs::exists("mitgeliefert"));

        QCOMPARE(fs::file_size("leicht.rgt"), std::uintmax_t{48729});
        const std::uint64_t seed = SeedShown(watch.label);
        QVERIFY(seed != 0);
        const GenerateResult again = GeneratePuzzles(Difficulty::Leicht, seed, 4);
        QCOMPARE(again.status, GenerateStatus::Done);
        for (int slot = 0; slot < 4; ++slot) {
            Board board;
            QCOMPARE(LoadBoardSlot(board, "leicht.rgt", slot), LoadOutcome::LoadedWithCandidates);
            QVERIFY(CluesOf(board) == CluesOf(again.puzzles[slot]));
            QVERIFY(MeetsTarget(InspectPuzzle(board), Difficulty::Leicht));
        }

        h.window.MenuAction(8)->trigger();
        QCOMPARE(game.read.back(), std::string("leicht.rgt"));
        h.Key(Qt::Key_Escape);
        QTRY_COMPARE(h.flow->CurrentMode(), Mode::Idle);
    }

    // "Abbrechen" (or Escape) while Extrem puzzles are being made: the old
    // file stays and nothing is asked. Meanwhile the window ran its event
    // loop (the watch saw the dialog again and again).
    void CancelKeepsTheOldFile_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Abbrechen") << false;
        QTest::newRow("Escape") << true;
    }
    void CancelKeepsTheOldFile() {
        QFETCH(bool, byEscape);
        fs::copy_file(fs::path(RG_DATA_DIR) / "leicht.rgt", "extrem.rgt");
        const std::string before = Bytes("extrem.rgt");
        Game game;
        game.window->MenuAction(33)->trigger();
        Watch watch;
        watch.cancelAtSight = 5;
        watch.byEscape = byEscape;
        RunWatched(game, 13, watch);
        GameHarness& h = *game.harness;
        QVERIFY(watch.cancelled);
        QVERIFY(watch.dialogs >= 5);
        QVERIFY(watch.label.contains(QStringLiteral("„Extrem“")));
        QVERIFY(watch.highest < 4);
        QVERIFY(Bytes("extrem.rgt") == before);
        QVERIFY(h.dialogs.asked.empty());
        QVERIFY(h.window.menuBar()->isEnabled());
        auto* dialog = h.window.findChild<QProgressDialog*>();
        QVERIFY(dialog == nullptr);
        QCOMPARE(h.state.difficulty, 3);
    }

    // A folder where "leicht.rgt" should go: the write fails, and the
    // message names the file.
    void FailedWriteIsShownWithTheFileName() {
        fs::create_directory("leicht.rgt");
        Game game;
        Watch watch;
        RunWatched(game, 13, watch);
        GameHarness& h = *game.harness;
        QCOMPARE(watch.highest, 4);
        QCOMPARE(h.dialogs.asked.size(), std::size_t{1});
        const AskedMessage& message = h.dialogs.asked[0];
        QCOMPARE(message.icon, MessageIcon::Exclamation);
        QCOMPARE(message.buttons, std::string("&OK"));
        QVERIFY2(message.text.find("\"leicht.rgt\"") != std::string::npos, message.text.c_str());
        QVERIFY(fs::is_directory("leicht.rgt"));
    }

    // The question before own puzzle files go; without any there is nothing
    // to ask, only a notice.
    void UsingTheShippedPuzzlesAsksAndRemovesTheOwnFiles() {
        Game game;
        GameHarness& h = *game.harness;
        h.window.MenuAction(14)->trigger();
        QCOMPARE(h.dialogs.asked.size(), std::size_t{1});
        QCOMPARE(h.dialogs.asked[0].icon, MessageIcon::Information);
        QCOMPARE(h.dialogs.asked[0].text, std::string(kNoOwnPuzzles));

        for (const char* name : {"leicht.rgt", "extrem.rgt"})
            fs::copy_file(fs::path(RG_DATA_DIR) / "mittel.rgt", name);
        h.dialogs.answers = {2};
        h.window.MenuAction(14)->trigger();
        QCOMPARE(h.dialogs.asked.size(), std::size_t{2});
        QCOMPARE(h.dialogs.asked[1].icon, MessageIcon::Question);
        QCOMPARE(h.dialogs.asked[1].text, std::string(kUseShippedQuestion));
        QCOMPARE(h.dialogs.asked[1].buttons, std::string("&JA|&NEIN"));
        QCOMPARE(h.dialogs.asked[1].defaultButton, 2);
        QVERIFY(fs::exists("leicht.rgt") && fs::exists("extrem.rgt"));

        h.dialogs.answers = {1};
        h.window.MenuAction(14)->trigger();
        QVERIFY(!fs::exists("leicht.rgt") && !fs::exists("extrem.rgt"));
        QCOMPARE(h.dialogs.asked.size(), std::size_t{3});
        h.window.MenuAction(8)->trigger();
        QCOMPARE(game.read.back(), (fs::path(RG_DATA_DIR) / "leicht.rgt").string());
        h.Key(Qt::Key_Escape);
        QTRY_COMPARE(h.flow->CurrentMode(), Mode::Idle);
    }

    // Installed so that the data directory is where the shipped files lie:
    // new puzzles put the shipped file aside, and going back restores it.
    void InTheShippedFolderTheShippedFileIsKept() {
        fs::copy_file(fs::path(RG_DATA_DIR) / "leicht.rgt", "leicht.rgt");
        const std::string shipped = Bytes("leicht.rgt");
        Game game({fs::current_path()});
        GameHarness& h = *game.harness;
        h.window.MenuAction(14)->trigger(); // the shipped file is no own one
        QCOMPARE(h.dialogs.asked.back().text, std::string(kNoOwnPuzzles));
        QVERIFY(Bytes("leicht.rgt") == shipped);

        Watch watch;
        RunWatched(game, 13, watch);
        QCOMPARE(h.dialogs.asked.size(), std::size_t{1});
        QVERIFY(Bytes("leicht.rgt") != shipped);
        QVERIFY(Bytes("mitgeliefert/leicht.rgt") == shipped);

        h.dialogs.answers = {1};
        h.window.MenuAction(14)->trigger();
        QCOMPARE(h.dialogs.asked.back().text, std::string(kUseShippedQuestion));
        QVERIFY(Bytes("leicht.rgt") == shipped);
        QVERIFY(!fs::exists("mitgeliefert"));
    }

  private:
    PerTestFolder folder_;
};

} // namespace rg

QTEST_MAIN(rg::GenerationTest)
#include "GenerationTest.moc"
