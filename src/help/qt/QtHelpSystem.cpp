// Building the help system from the platform's version, the help window and the information form.
#include "QtHelpSystem.h"

#include <QWidget>
#include <utility>

#include "InformationForm.h"

namespace rg {

QtHelpSystem::QtHelpSystem(QWidget* mainWindow, Dialogs& dialogs, HelpOptions options)
    : options_(std::move(options)), mainWindow_(mainWindow),
      viewer_(new HelpWindow(mainWindow, options_.directories, options_.opener)) {
    system_ = std::make_unique<HelpSystem>(options_.version, *viewer_, dialogs, [this] {
        RunInformationForm(mainWindow_, options_.directories, options_.opener);
    });
}

// The help window belongs to the main window; it is deleted here unless the
// main window has already taken it along.
QtHelpSystem::~QtHelpSystem() {
    delete viewer_.data();
}

} // namespace rg
