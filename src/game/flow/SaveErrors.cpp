// German texts for a board or the game in progress that cannot be saved or loaded.
#include "SaveErrors.h"

namespace rg {

// Shares its wording with ResumeSaveErrorText through SaveFailureText; only the subject passed in
// differs.
std::string SaveErrorText(const std::string& fileName, const FileResult& saved) {
    return SaveFailureText("Das Brett", fileName, saved);
}

std::string ResumeSaveErrorText(const std::string& fileName, const FileResult& saved) {
    return SaveFailureText("Der Spielstand", fileName, saved);
}

// The quoted file name, a line break, then the reason FileFailureReason gives for the failed read.
std::string LoadErrorText(const std::string& fileName, const FileResult& read) {
    return "Das Brett konnte nicht aus \"" + fileName + "\" geladen werden.\n" +
           FileFailureReason(read);
}

// The last line depends on saved.oldFileKept: "unverändert" when the old file was kept, otherwise
// it may be damaged.
std::string PuzzleSaveErrorText(const std::string& fileName, const FileResult& saved) {
    return "Die neuen Rätsel konnten nicht in \"" + fileName + "\" gespeichert werden.\n" +
           FileFailureReason(saved) + "\n" +
           (saved.oldFileKept ? "Die bisherige Datei ist unverändert."
                              : "Die bisherige Datei ist womöglich beschädigt.");
}

// A removal has only an error code, so a FileResult is built from it with "remove" for
// FileFailureReason to word.
std::string PuzzleRemoveErrorText(const std::string& fileName, std::error_code error) {
    return "\"" + fileName + "\" konnte nicht gelöscht werden.\n" +
           FileFailureReason(FileResult{false, error, "remove"});
}

} // namespace rg
