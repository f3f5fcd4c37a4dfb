// The messages shown when a board cannot be saved or loaded: the file and the reason, in German.
#pragma once

#include <string>

#include "AtomicFile.h"

namespace rg {

// "Das Brett konnte nicht in "FILE" gesichert werden.", the reason, and
// whether the previous file is unchanged.
std::string SaveErrorText(const std::string& fileName, const FileResult& saved);

// "Das Brett konnte nicht aus "FILE" geladen werden." and the reason.
std::string LoadErrorText(const std::string& fileName, const FileResult& read);

} // namespace rg
