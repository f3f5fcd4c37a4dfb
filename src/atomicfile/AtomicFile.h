// The file code every save shares: a bounded read, and a locked read-modify-write that replaces a
// file as a whole, with one result type for both.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace rg {

// The outcome of a read or a save. step names what was being done when it
// failed: "lock" (waiting for another program), "read" (the file as it is
// now), "write" (the new content) or "replace" (putting it in the file's
// place).
struct FileResult {
    bool ok = true;
    std::error_code error;
    std::string step;
    // False only when a write into the file itself failed and its old content
    // could not be put back; otherwise the previous file is as it was.
    bool oldFileKept = true;

    // A read that failed because there is no such file (or no such folder).
    bool Missing() const;
};

// The first bytes of a file.
struct FileContent {
    std::string bytes;
    bool complete = false; // the file ends within bytes
};

// Reads at most limit bytes of a regular file. A folder, a pipe or a device
// in its place fails (a pipe without a writer does not block), as does a
// file that cannot be read.
FileResult ReadFileBounded(const std::filesystem::path& file, std::size_t limit,
                           FileContent& content);

// A link to an existing file is followed, so that a save replaces the file
// it points to and the link stays; any other path is returned as given.
std::filesystem::path ResolveLinkTarget(const std::filesystem::path& file);

// How long a save waits for another program's save of the same file.
inline constexpr std::chrono::milliseconds kLockWaitLimit{5000};

// How a save makes its new content last. Synced: the content and the rename
// are on the disk before the save returns, so a power cut leaves the old or
// the new file. Deferred: the same temporary file and rename without waiting
// for the disk (which costs milliseconds per save): a crash of the program
// still leaves the old or the new file, the system writes the file out within
// seconds, and a power cut in those seconds may leave the old file or, on a
// file system that does not order the rename after the data, a damaged one.
// Deferred is for a file saved after every move whose reader recognises
// damage. A write into the file itself (the fallback below) is always synced.
enum class Durability { Synced, Deferred };

// Makes the new content from the file as it is now (nullptr when there is
// none). Returning an error refuses the save, as a failed read does.
using ComposeFile = std::function<std::error_code(const FileContent* current, std::string& bytes)>;

// The read-modify-write of one file, safe against other programs doing the
// same: takes the exclusive lock of the file (an advisory lock on the file
// ".NAME.lock" beside it, which the save removes again; a lock left by a
// killed program is free at once), reads at most readLimit bytes of the file
// as it is now, composes the new content and replaces the file, then
// releases the lock. A link is followed. The replacement:
// - never touches a file the user may not write ("write", EACCES), nor one
//   that exists but cannot be read ("read");
// - writes a temporary file beside it, syncs it (unless Deferred) and renames
//   it over the old one, with the old file's permission bits, owner and group;
// - writes into the file itself where that is the only way (the folder may
//   not be written, or the owner or group could not be kept): the whole old
//   content is read first and put back if the write fails;
// - removes the temporary files of interrupted saves in the same folder
//   once they are older than a minute.
// On any failure the temporary file is gone and the old file is as it was
// (unless oldFileKept says otherwise).
FileResult UpdateFile(const std::filesystem::path& file, std::size_t readLimit,
                      const ComposeFile& compose,
                      std::chrono::milliseconds lockWait = kLockWaitLimit,
                      Durability durability = Durability::Synced);

// Errors of our own, beside the system's error numbers.
enum class FileError {
    LockTimeout = 1, // another program held the lock for longer than the wait limit
    NotAFile,        // a pipe, a device or a socket stands in the file's place
    TooLarge,        // the file is larger than its reader takes, so it cannot be read whole
};
const std::error_category& FileErrorCategory();
std::error_code make_error_code(FileError error);

// The reason of a failure in German, one sentence with its full stop
// ("Der Datenträger ist voll."); an access error reads as a missing read
// or write permission according to the step.
std::string FileFailureReason(const FileResult& result);

// The message for a failed save: what ("Das Brett") could not be saved in the
// file, the reason, and whether the previous file is unchanged.
std::string SaveFailureText(std::string_view what, const std::string& fileName,
                            const FileResult& result);

} // namespace rg

template <> struct std::is_error_code_enum<rg::FileError> : std::true_type {};
