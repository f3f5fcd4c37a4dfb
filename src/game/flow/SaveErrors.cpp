// German texts for the reasons a save fails.
#include "SaveErrors.h"

#include <cerrno>

namespace rg {
namespace {

std::string Reason(std::error_code error) {
    if (error.category() == std::system_category() || error.category() == std::generic_category()) {
        switch (error.value()) {
        case ENOSPC:
        case EDQUOT:
            return "Der Datenträger ist voll.";
        case EACCES:
        case EPERM:
            return "Keine Schreibberechtigung.";
        case EROFS:
            return "Der Datenträger ist schreibgeschützt.";
        case EISDIR:
            return "An seiner Stelle steht ein Verzeichnis.";
        case ENOENT:
        case ENOTDIR:
            return "Das Verzeichnis fehlt.";
        case EFBIG:
            return "Die Datei wäre zu groß.";
        default:
            break;
        }
    }
    return error.message() + ".";
}

} // namespace

std::string SaveErrorText(const std::string& fileName, std::error_code error) {
    return "Das Brett konnte nicht in \"" + fileName + "\" gesichert werden.\n" + Reason(error) +
           "\nDie bisherige Datei ist unverändert.";
}

} // namespace rg
