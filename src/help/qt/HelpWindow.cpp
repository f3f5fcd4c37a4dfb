// Showing help pages and sections in the help window, and following their links.
#include "HelpWindow.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <utility>

namespace rg {

HelpWindow::HelpWindow(QWidget* owner, QStringList directories, UrlOpener opener)
    : QTextBrowser(owner), directories_(std::move(directories)), opener_(std::move(opener)) {
    // A window of its own beside the game, closed with the game.
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QString::fromUtf8(kHelpWindowTitle));
    resize(720, 560);
    // Links are resolved here, so that a page found in any help folder can
    // lead to a page found in another.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

bool HelpWindow::DisplayTopic(const std::string& helpFile, const std::string& topic) {
    const QString path = FindHelpPage(QString::fromStdString(topic), directories_);
    if (path.isEmpty()) return false;
    shownHelpFile_ = helpFile;
    ShowPage(path, {});
    return true;
}

void HelpWindow::ShowKeyword(const std::string& helpFile, const std::string& keyword) {
    const QString anchor = QString::fromStdString(keyword);
    const QString path = FindKeywordPage(anchor, directories_);
    if (path.isEmpty()) return;
    shownHelpFile_ = helpFile;
    ShowPage(path, anchor);
}

void HelpWindow::QuitHelp(const std::string& helpFile) {
    if (helpFile == shownHelpFile_) close();
}

void HelpWindow::ShowPage(const QString& path, const QString& anchor) {
    // Shown before the page is laid out, so that the section is scrolled to
    // with the window's real width.
    show();
    raise();
    activateWindow();
    const QUrl page = QUrl::fromLocalFile(path);
    if (source() == page)
        reload();
    else
        setSource(page, QTextDocument::HtmlResource);
    if (anchor.isEmpty())
        verticalScrollBar()->setValue(0);
    else
        scrollToAnchor(anchor);
}

void HelpWindow::FollowLink(const QUrl& link) {
    if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https") ||
        link.scheme() == QLatin1String("mailto")) {
        if (opener_) opener_(link);
        return;
    }
    const QString anchor = link.fragment(QUrl::FullyDecoded);
    const QString name = QFileInfo(link.path(QUrl::FullyDecoded)).fileName();
    if (name.isEmpty()) {
        if (!anchor.isEmpty()) scrollToAnchor(anchor);
        return;
    }
    const QString path = FindHelpPage(name, directories_);
    if (!path.isEmpty()) ShowPage(path, anchor);
}

} // namespace rg
