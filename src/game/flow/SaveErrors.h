// The messages shown when a board, the game in progress or a puzzle file cannot be saved, loaded or
// removed: the file and the reason, in German.
#pragma once

#include <string>
#include <system_error>

#include "AtomicFile.h"

namespace rg {

// "Das Brett konnte nicht in "FILE" gesichert werden.", the reason, and
// whether the previous file is unchanged.
std::string SaveErrorText(const std::string& fileName, const FileResult& saved);

// "Das Brett konnte nicht aus "FILE" geladen werden." and the reason.
std::string LoadErrorText(const std::string& fileName, const FileResult& read);

// "Der Spielstand konnte nicht in "FILE" gesichert werden.", the reason, and
// whether the previous file is unchanged.
std::string ResumeSaveErrorText(const std::string& fileName, const FileResult& saved);

// New puzzles that cannot be written as their puzzle file.
std::string PuzzleSaveErrorText(const std::string& fileName, const FileResult& saved);

// An own puzzle file that cannot be removed.
std::string PuzzleRemoveErrorText(const std::string& fileName, std::error_code error);

} // namespace rg
