// Replacing a file as a whole: write a temporary file beside it, sync, rename; and the German
// reason for a failure.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace rg {

struct ReplaceResult {
    bool ok = true;
    std::error_code error; // why the replacement failed
    std::string step;      // "write" (the temporary file) or "replace" (renaming it over the old)
};

// A link to an existing file is followed, so that a save replaces the file
// it points to and the link stays; any other path is returned as given.
std::filesystem::path ResolveLinkTarget(const std::filesystem::path& file);

// Writes bytes to a new temporary file in target's folder (with the
// permission bits keepMode when given, else 0666 less the umask), syncs it
// and renames it over target. On any failure the temporary file is removed
// and target is left as it was.
ReplaceResult ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    std::optional<unsigned> keepMode);

// The reason of a failed save in German, one sentence ("Der Datenträger ist voll.").
std::string SaveFailureReason(std::error_code error);

} // namespace rg
