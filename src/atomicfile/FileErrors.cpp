// Our own file errors and the German reason for every failure of a read or a save.
#include <cerrno>
#include <string>

#include "AtomicFile.h"

namespace rg {
namespace {

// Only names and messages for FileError values live here; message gives a short English text,
// while the German sentence a user sees comes from FileFailureReason below.
class FileErrorCategoryImpl : public std::error_category {
  public:
    const char* name() const noexcept override { return "rg.file"; }
    std::string message(int value) const override {
        switch (static_cast<FileError>(value)) {
        case FileError::LockTimeout:
            return "locked by another program for too long";
        case FileError::NotAFile:
            return "not a regular file";
        case FileError::TooLarge:
            return "file too large to read whole";
        }
        // Reached for a value outside the three enumerators, since the switch has no default.
        return "unknown file error";
    }
};

// The reason for an error number of the system; reading tells whether a
// missing permission is one to read or one to write.
std::string SystemReason(int value, bool reading) {
    // Several numbers share one sentence: ENOSPC and EDQUOT both read as a full disk, and every
    // network and stale-handle number reads as an unreachable network drive.
    switch (value) {
    case ENOSPC:
    case EDQUOT:
        return "Der Datenträger ist voll.";
    case EACCES:
    case EPERM:
        // The step picks the permission kind: EACCES at step "read" gives the missing read
        // permission, at "lock", "write" or "replace" the missing write permission.
        return reading ? "Keine Leseberechtigung." : "Keine Schreibberechtigung.";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt.";
    case EISDIR:
        return "An seiner Stelle steht ein Verzeichnis.";
    case ENOENT:
    case ENOTDIR:
        return "Das Verzeichnis fehlt.";
    case EFBIG:
    case EOVERFLOW:
        return "Die Datei wäre zu groß.";
    case ELOOP:
        return "Die symbolischen Verknüpfungen auf dem Weg zur Datei bilden eine Schleife.";
    case ENAMETOOLONG:
        return "Der Dateiname ist zu lang.";
    case EIO:
        return "Der Datenträger meldet einen Ein-/Ausgabefehler.";
    case EMFILE:
    case ENFILE:
        return "Es sind zu viele Dateien geöffnet.";
    case ENOMEM:
        return "Der Arbeitsspeicher reicht nicht aus.";
    case EBUSY:
    case ETXTBSY:
        return "Die Datei ist gerade in Benutzung.";
    case EXDEV:
        return "Die Datei liegt auf einem anderen Datenträger als ihr Verzeichnis.";
    case EMLINK:
        return "Die Datei hat zu viele Verknüpfungen.";
    case EEXIST:
    case ENOTEMPTY:
        return "An seiner Stelle steht schon etwas anderes.";
    case ENXIO:
    case ENODEV:
        return "Das Gerät ist nicht verfügbar.";
    case EINVAL:
        return "Der Vorgang ist für diese Datei nicht möglich.";
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
    case ETIMEDOUT:
        return "Das Netzlaufwerk ist nicht erreichbar.";
    case EAGAIN:
        return "Die Datei ist vorübergehend nicht verfügbar.";
    case ENOLCK:
        return "Die Datei lässt sich nicht sperren.";
    case EOPNOTSUPP:
        return "Der Datenträger unterstützt diesen Vorgang nicht.";
    case EINTR:
        return "Der Vorgang wurde unterbrochen.";
    default:
        // An unlisted number keeps its value in the text, so a value of 42 reads "(Nummer 42)" and
        // can still be looked up.
        return "Unerwarteter Fehler beim Dateizugriff (Nummer " + std::to_string(value) + ").";
    }
}

} // namespace

// Only a failed read counts as missing; the same error number at "write" or "replace" is a failed
// save, not an absent file. Comparing with std::errc matches both system and generic category
// codes through the standard equivalence.
bool FileResult::Missing() const {
    return !ok && step == "read" &&
           (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory);
}

const std::error_category& FileErrorCategory() {
    // A function-local static, built once on first call and thread-safe; error codes compare
    // categories by address, so every FileError code must refer to this one object.
    static const FileErrorCategoryImpl category;
    return category;
}

// Found by argument-dependent lookup once is_error_code_enum is specialised, so a FileError such
// as FileError::TooLarge converts straight into a std::error_code.
std::error_code make_error_code(FileError error) {
    return {static_cast<int>(error), FileErrorCategory()};
}

std::string FileFailureReason(const FileResult& result) {
    const std::error_code& error = result.error;
    // Checked first because the values 1..3 alone would be ambiguous: the same numbers also exist
    // as system error numbers.
    if (error.category() == FileErrorCategory()) {
        // A value outside FileError leaves the switch, fails both category tests below and ends
        // with the generic sentence.
        switch (static_cast<FileError>(error.value())) {
        case FileError::LockTimeout:
            return "Ein anderes Programm hält die Datei gesperrt; bitte später noch einmal "
                   "versuchen.";
        case FileError::NotAFile:
            return "An seiner Stelle steht keine gewöhnliche Datei.";
        case FileError::TooLarge:
            return "Die Datei ist zu groß, um sie ganz zu lesen.";
        }
    }
    // Codes made from std::errc are generic and codes from system calls are system; both carry
    // errno values here, so both go through SystemReason.
    if (error.category() == std::system_category() || error.category() == std::generic_category())
        return SystemReason(error.value(), result.step == "read");
    // Any other category gets the generic sentence without a number.
    return "Unerwarteter Fehler beim Dateizugriff.";
}

std::string SaveFailureText(std::string_view what, const std::string& fileName,
                            const FileResult& result) {
    // Three lines joined by newlines; for example "Das Brett", file "a.txt", a full disk and
    // oldFileKept true give: Das Brett konnte nicht in "a.txt" gesichert werden. / Der Datenträger
    // ist voll. / Die bisherige Datei ist unverändert. The file name is inserted as given.
    return std::string(what) + " konnte nicht in \"" + fileName + "\" gesichert werden.\n" +
           FileFailureReason(result) + "\n" +
           (result.oldFileKept ? "Die bisherige Datei ist unverändert."
                               : "Die bisherige Datei ist womöglich beschädigt.");
}

} // namespace rg
