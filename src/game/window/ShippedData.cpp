// Locating the shipped puzzle files.
#include "ShippedData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rg {

QStringList ShippedDataDirectories() {
    QStringList directories;
    const QString program = QCoreApplication::applicationDirPath();
    // An empty program directory adds no candidate.
    if (!program.isEmpty())
        directories << QDir(program).filePath(QStringLiteral("../share/rautengitter"));
#ifdef RG_SOURCE_DATA_DIR
    directories << QStringLiteral(RG_SOURCE_DATA_DIR);
#endif
    return directories;
}

std::string ResolvePuzzleFile(const std::string& name, const QStringList& shippedDirectories) {
    const QString file = QString::fromStdString(name);
    // A name that is a file relative to the current directory is returned unchanged.
    if (QFileInfo(file).isFile()) return name;
    for (const QString& directory : shippedDirectories) {
        const QFileInfo shipped(QDir(directory).filePath(file));
        // The first shipped folder that holds the file wins, given as an absolute path.
        if (shipped.isFile()) return shipped.absoluteFilePath().toStdString();
    }
    // When nothing is found, the unchanged name is returned, so the later read finds it missing.
    return name;
}

} // namespace rg
