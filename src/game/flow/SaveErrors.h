// The messages shown when a board or a puzzle file cannot be saved or removed: the file and the
// reason, in German.
#pragma once

#include <string>
#include <system_error>

namespace rg {

std::string SaveErrorText(const std::string& fileName, std::error_code error);
// New puzzles that cannot be written as their puzzle file.
std::string PuzzleSaveErrorText(const std::string& fileName, std::error_code error);
// An own puzzle file that cannot be removed.
std::string PuzzleRemoveErrorText(const std::string& fileName, std::error_code error);

} // namespace rg
