// Finding help pages, keyword anchors and the help index in the help folders.
#include "HelpFiles.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace rg {

bool OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

std::uint32_t PlatformVersion() {
    return PackVersion(true, 6, 2, 9200);
}

QStringList HelpDirectories() {
    // The current directory comes first, so the data directory's own pages win; the folder beside
    // the program is added only when Qt reports a program path.
    QStringList directories{QStringLiteral(".")};
    const QString program = QCoreApplication::applicationDirPath();
    if (!program.isEmpty())
        directories << QDir(program).filePath(QStringLiteral("../share/rautengitter/help"));
#ifdef RG_SOURCE_HELP_DIR
    directories << QStringLiteral(RG_SOURCE_HELP_DIR);
#endif
    return directories;
}

QString FindHelpPage(const QString& name, const QStringList& directories) {
    if (name.isEmpty()) return {};
    for (const QString& directory : directories) {
        const QFileInfo page(QDir(directory).filePath(name));
        // A folder without the page is skipped and the next one is tried; the first folder holding
        // a readable page wins.
        if (!page.isFile()) continue;
        // A page that exists but cannot be read counts as missing.
        QFile file(page.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly)) return page.absoluteFilePath();
    }
    return {};
}

QString FindKeywordPage(const QString& keyword, const QStringList& directories) {
    if (keyword.isEmpty()) return {};
    // The keyword is escaped, so it is matched literally; the pattern accepts name= or id=, spaces
    // around the equals sign and either quote, and matches case-sensitively, e.g. id =
    // 'Erklärung'.
    const QRegularExpression anchor(
        QStringLiteral(R"((?:name|id)\s*=\s*["']%1["'])").arg(QRegularExpression::escape(keyword)));
    for (const QString& directory : directories) {
        const QDir folder(directory);
        const QStringList pages =
            folder.entryList({QStringLiteral("*.htm"), QStringLiteral("*.html")},
                             QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& name : pages) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) continue;
            // Pages are read as UTF-8; the first page holding the anchor wins, in folder order and
            // then in name order within a folder.
            if (QString::fromUtf8(file.readAll()).contains(anchor))
                return QFileInfo(file).absoluteFilePath();
        }
    }
    return {};
}

QUrl HelpIndexUrl(const QStringList& directories) {
    // Names are tried before folders, so an index.htm in any folder beats an Übersicht.htm in an
    // earlier folder.
    for (const QString& name : {QStringLiteral("index.htm"), QStringLiteral("Übersicht.htm")}) {
        const QString path = FindHelpPage(name, directories);
        if (!path.isEmpty()) return QUrl::fromLocalFile(path);
    }
    return {};
}

} // namespace rg
