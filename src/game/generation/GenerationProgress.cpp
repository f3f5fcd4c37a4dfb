// The worker threads and the progress dialog of generating puzzles in the game.
#include "GenerationProgress.h"

#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <thread>

namespace rg {
namespace {

// The difficulty as the menu names it.
QString DifficultyCaption(Difficulty difficulty) {
    static const char* const kCaptions[kDifficulties] = {"Leicht", "Mittel", "Schwer", "Extrem"};
    return QString::fromUtf8(kCaptions[static_cast<int>(difficulty)]);
}

} // namespace

GenerateResult GenerateWithProgress(QWidget* parent, Difficulty difficulty, std::uint64_t seed,
                                    int count) {
    QProgressDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Neue Rätsel erzeugen"));
    dialog.setLabelText(QStringLiteral("Neue Rätsel „%1“ werden erzeugt (Startwert %2) …")
                            .arg(DifficultyCaption(difficulty))
                            .arg(seed));
    dialog.setCancelButtonText(QStringLiteral("&Abbrechen"));
    auto* bar = new QProgressBar(&dialog); // the dialog takes it over
    bar->setFormat(QStringLiteral("%v von %m"));
    dialog.setBar(bar);
    dialog.setRange(0, count);
    dialog.setValue(0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setWindowModality(Qt::WindowModal);

    std::atomic<bool> cancel{false};
    QEventLoop loop;
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&cancel] { cancel = true; });

    GenerateResult result;
    GenerateOptions options;
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    options.cancel = &cancel;
    // Called on a worker thread: the count goes to the dialog through its
    // event queue (dropped should the dialog be gone).
    options.progress = [&dialog](int done, int) {
        QMetaObject::invokeMethod(
            &dialog, [&dialog, done] { dialog.setValue(done); }, Qt::QueuedConnection);
    };
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        result = GeneratePuzzles(difficulty, seed, count, options);
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    dialog.show();
    loop.exec();
    // The loop also ends when the whole program quits: the work then stops
    // at its next check instead of running on.
    if (!finished) cancel = true;
    worker.join();
    // The keyboard goes back to the game's window, also where no window
    // manager hands it back when the dialog goes.
    dialog.hide();
    if (parent != nullptr) parent->window()->activateWindow();
    return result;
}

} // namespace rg
