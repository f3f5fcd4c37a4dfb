// The help window: a non-modal page viewer that stands in for both help files, showing topics by
// page name and keywords by their anchor.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <string>

#include "HelpFiles.h"
#include "HelpSystem.h"

namespace rg {

inline constexpr const char* kHelpWindowTitle = "Rautengitter – Hilfe";

// The pages come from the help folders (the data directory first). Links
// between pages are looked up there too; addresses outside the help
// (http, mailto) go to the opener.
class HelpWindow : public QTextBrowser, public HelpViewer {
    Q_OBJECT
  public:
    HelpWindow(QWidget* owner, QStringList directories, UrlOpener opener);

    bool DisplayTopic(const std::string& helpFile, const std::string& topic) override;
    void ShowKeyword(const std::string& helpFile, const std::string& keyword) override;
    void QuitHelp(const std::string& helpFile) override;

    // The help file whose page is shown last (empty before the first one).
    const std::string& ShownHelpFile() const { return shownHelpFile_; }

  private:
    void ShowPage(const QString& path, const QString& anchor);
    void FollowLink(const QUrl& link);

    QStringList directories_;
    UrlOpener opener_;
    std::string shownHelpFile_;
};

} // namespace rg
