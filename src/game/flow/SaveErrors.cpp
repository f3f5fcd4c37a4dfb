// German texts for the reasons a save fails.
#include "SaveErrors.h"

#include "AtomicFile.h"

namespace rg {

std::string SaveErrorText(const std::string& fileName, std::error_code error) {
    return "Das Brett konnte nicht in \"" + fileName + "\" gesichert werden.\n" +
           SaveFailureReason(error) + "\nDie bisherige Datei ist unverändert.";
}

std::string PuzzleSaveErrorText(const std::string& fileName, std::error_code error) {
    return "Die neuen Rätsel konnten nicht in \"" + fileName + "\" gespeichert werden.\n" +
           SaveFailureReason(error) + "\nDie bisherige Datei ist unverändert.";
}

std::string PuzzleRemoveErrorText(const std::string& fileName, std::error_code error) {
    return "\"" + fileName + "\" konnte nicht gelöscht werden.\n" + SaveFailureReason(error);
}

} // namespace rg
