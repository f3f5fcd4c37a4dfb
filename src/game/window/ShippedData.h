// Where the shipped puzzle files are found: the data directory's own copy wins, else the installed
// or source copy.
#pragma once

#include <QString>
#include <QStringList>
#include <string>

namespace rg {

// The folders that may hold the shipped puzzle files, in order: beside the
// installed program (../share/rautengitter), then the source tree's data/.
QStringList ShippedDataDirectories();

// The path to read a puzzle file from: the bare name when the current (data)
// directory holds the file, else the first shipped folder that has it, else
// the bare name (which then reads as missing).
std::string ResolvePuzzleFile(const std::string& name, const QStringList& shippedDirectories);

} // namespace rg
