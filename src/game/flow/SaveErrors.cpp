// German texts for a board that cannot be saved or loaded.
#include "SaveErrors.h"

namespace rg {

std::string SaveErrorText(const std::string& fileName, const FileResult& saved) {
    return SaveFailureText("Das Brett", fileName, saved);
}

std::string LoadErrorText(const std::string& fileName, const FileResult& read) {
    return "Das Brett konnte nicht aus \"" + fileName + "\" geladen werden.\n" +
           FileFailureReason(read);
}

} // namespace rg
