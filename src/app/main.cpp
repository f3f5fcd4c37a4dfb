// Program entry: command line, data directory, German Qt texts, the main window and the game flow.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>
#include <cstdio>

#include "Board.h"
#include "BoardFile.h"
#include "FameDialogs.h"
#include "GameFlow.h"
#include "GameState.h"
#include "GameWindow.h"
#include "GenerationProgress.h"
#include "HallOfFame.h"
#include "QtHelpSystem.h"
#include "QtPrinter.h"
#include "RandomSource.h"
#include "ResumeFile.h"
#include "ShippedData.h"

namespace {

// Changes into the data directory (created when missing); every file is
// then opened by its bare name there.
bool EnterDataDirectory(const QString& requested) {
    const QString path = requested.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : requested;
    if (path.isEmpty() || !QDir().mkpath(path) || !QDir::setCurrent(path)) {
        std::fprintf(stderr, "rautengitter: cannot use the data directory '%s'\n",
                     qPrintable(path));
        return false;
    }
    return true;
}

// Names the puzzle files the game reads, with the clue count of each of
// their four puzzles; 2 when one is missing or holds an empty puzzle.
int ReportPuzzleFiles(const QStringList& shipped) {
    int status = 0;
    for (const char* name : rg::puzzleFileName) {
        const std::string path = rg::ResolvePuzzleFile(name, shipped);
        const QFileInfo file(QString::fromStdString(path));
        if (!file.isFile()) {
            std::fprintf(stderr, "rautengitter: %s not found\n", name);
            status = 2;
            continue;
        }
        std::string clues;
        for (int slot = 0; slot < rg::kBoardSlots; ++slot) {
            rg::Board board;
            rg::LoadBoardSlot(board, path, slot);
            const int count = rg::ClueCount(board);
            if (count == 0) status = 2;
            clues += " " + std::to_string(count);
        }
        std::printf("%s: %s: clues%s\n", name, qPrintable(file.canonicalFilePath()), clues.c_str());
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rautengitter"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rautengitter"));
    QApplication::setApplicationVersion(QStringLiteral("5.0m"));
    QApplication::setDesktopFileName(QStringLiteral("rautengitter"));
    QApplication::setWindowIcon(QIcon::fromTheme(
        QStringLiteral("rautengitter"),
        QIcon(QApplication::applicationDirPath() +
              QStringLiteral("/../share/icons/hicolor/256x256/apps/rautengitter.png"))));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Rautengitter: ein Sudoku aus neun Gittern in Rautenform."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dirOption(
        QStringLiteral("dir"),
        QStringLiteral("Verzeichnis für gespeicherte Bretter und die Ruhmeshalle."),
        QStringLiteral("DIR"));
    parser.addOption(dirOption);
    const QCommandLineOption measureOption(
        QStringLiteral("measure-startup"),
        QStringLiteral(
            "Gibt die Zeit bis zum ersten gezeichneten Bild aus und beendet das Spiel."));
    parser.addOption(measureOption);
    const QCommandLineOption puzzlesOption(
        QStringLiteral("check-puzzles"),
        QStringLiteral("Nennt die Rätseldateien, die das Spiel liest, mit der Zahl der Vorgaben "
                       "jedes Rätsels, und beendet das Spiel."));
    parser.addOption(puzzlesOption);
    parser.process(app);

    // An empty folder name would silently mean the default folder.
    if (parser.isSet(dirOption) && parser.value(dirOption).isEmpty()) {
        std::fprintf(stderr, "rautengitter: --dir needs a folder name, not an empty one\n");
        return 1;
    }
    if (!EnterDataDirectory(parser.value(dirOption))) return 2;
    if (parser.isSet(puzzlesOption)) return ReportPuzzleFiles(rg::ShippedDataDirectories());

    // Qt's own texts (standard buttons, print dialog) in German.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    rg::Board board;
    rg::GameState state;
    rg::HallOfFame fame;
    rg::LoadHallOfFame(fame);
    rg::RandomSource random = rg::RandomSource::FromEntropy();
    rg::GameWindow window(app.devicePixelRatio());
    // Declared before the flow, so it outlives it.
    rg::QtHelpSystem help(&window, window.Dialogs());
    rg::FlowServices services;
    services.showInstructions = [&help] { help.ShowInstructions(); };
    services.showButtonHelp = [&help] { help.ShowButtonHelp(); };
    services.showAbout = [&help] { help.ShowAbout(); };
    services.beforeMenuCommand = [&help] { help.BeforeMenuCommand(); };
    services.checkForChampion = [&window, &fame, &state](double elapsedSeconds) {
        rg::CheckForChampion(fame, state, elapsedSeconds,
                             rg::ChampionHooksFor(&window, fame, state, window.Dialogs()));
    };
    services.showHallOfFame = [&window, &fame, &state] {
        rg::ShowHallOfFameDialog(&window, fame, state, window.Dialogs());
    };
    services.printBoard = [&window, &board, &state] {
        rg::PrintBoardOnPrinter(&window, board, state, window.Dialogs());
    };
    const QStringList shipped = rg::ShippedDataDirectories();
    services.puzzlePath = [shipped](const std::string& name) {
        return rg::ResolvePuzzleFile(name, shipped);
    };
    // The resume file lies in the data directory, the current one.
    services.saveResume = [](const rg::ResumeState& game, rg::Durability durability) {
        return rg::SaveResumeFile(game, rg::resumeFileName, durability);
    };
    for (const QString& folder : shipped)
        services.shippedFolders.emplace_back(folder.toStdString());
    services.makePuzzles = [&window](int difficulty, std::uint64_t seed) {
        return rg::GenerateWithProgress(&window, static_cast<rg::Difficulty>(difficulty), seed);
    };
    rg::GameFlow flow(board, state, window.Surface(), window.Dialogs(), window, random,
                      std::move(services));
    // Placed before the flow is connected: the picture is made at the
    // window's scale and drawn once, by the start-up.
    window.PlaceOnScreen();
    window.Connect(flow);
    flow.StartUp();
    if (parser.isSet(measureOption))
        QObject::connect(&window.View(), &rg::BoardView::FirstFramePainted, [&sinceStart] {
            std::printf("first frame after %lld ms\n",
                        static_cast<long long>(sinceStart.elapsed()));
            QApplication::exit(0);
        });
    else
        // The game kept at the last quit, once the window shows its first
        // picture. A damaged or foreign file reads as a first start.
        QObject::connect(
            &window.View(), &rg::BoardView::FirstFramePainted, &window,
            [&flow] {
                rg::ResumeState saved;
                rg::LoadResumeFile(rg::resumeFileName, saved);
                flow.Resume(saved);
            },
            Qt::SingleShotConnection);
    // The game kept however the program ends (the quit question has saved
    // already; then nothing is written twice).
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [&flow] { flow.SaveBeforeQuitting(); });
    window.show();
    return QApplication::exec();
}
