// The game's help on this platform: the help window, the information form and the choice of the
// help system, ready to be wired to the game flow's help services.
#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "HelpFiles.h"
#include "HelpSystem.h"
#include "HelpWindow.h"

class QWidget;

namespace rg {

struct HelpOptions {
    QStringList directories = HelpDirectories(); // where the help pages are looked up
    UrlOpener opener = OpenWithDesktop;          // opens the help index in the browser
    VersionQuery version = PlatformVersion;      // decides the help system once
};

class QtHelpSystem {
  public:
    // mainWindow owns the help window and the information form; dialogs
    // shows the error when a topic cannot be displayed.
    QtHelpSystem(QWidget* mainWindow, Dialogs& dialogs, HelpOptions options = {});
    ~QtHelpSystem();
    QtHelpSystem(const QtHelpSystem&) = delete;
    QtHelpSystem& operator=(const QtHelpSystem&) = delete;

    void ShowInstructions() { system_->ShowInstructions(); }   // menu "&Anleitung"
    void ShowButtonHelp() { system_->ShowButtonHelp(); }       // button "Hilfe", key H
    void ShowAbout() { system_->ShowAbout(); }                 // menu "über &Rautengitter..."
    void BeforeMenuCommand() { system_->BeforeMenuCommand(); } // before every menu command

    bool UsesHtmlHelp() const { return system_->UsesHtmlHelp(); }
    HelpWindow& Viewer() { return *viewer_; }

  private:
    HelpOptions options_;
    QPointer<QWidget> mainWindow_;
    QPointer<HelpWindow> viewer_;
    std::unique_ptr<HelpSystem> system_;
};

} // namespace rg
