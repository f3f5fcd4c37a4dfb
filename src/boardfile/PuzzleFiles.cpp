// Own puzzle files in the data directory, and the shipped copies they replace.
#include "PuzzleFiles.h"

#include "GameState.h"

namespace rg {
namespace fs = std::filesystem;

namespace {

// The kept copy's path, relative to the data directory (the current folder).
fs::path Kept(const std::string& name) {
    return fs::path(kKeptShippedFolder) / name;
}

// Any error while checking reads as "not a regular file", so a missing or inaccessible path gives
// false.
bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

} // namespace

bool DataDirectoryIsShipped(const std::vector<fs::path>& shippedFolders) {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    // If the current folder cannot be found, the data directory counts as not shipped.
    if (error) return false;
    // A folder that cannot be compared, for example a missing one, does not match and the loop
    // goes on.
    for (const fs::path& folder : shippedFolders)
        if (fs::equivalent(here, folder, error) && !error) return true;
    return false;
}

SaveResult WriteOwnPuzzleFile(const std::string& name, const std::array<Board, 4>& puzzles,
                              RandomSource& random, const std::vector<fs::path>& shippedFolders) {
    // The shipped file is put aside only the first time; later writes find the kept copy and leave
    // it untouched.
    if (DataDirectoryIsShipped(shippedFolders) && IsFile(name) && !IsFile(Kept(name))) {
        std::error_code error;
        fs::create_directories(kKeptShippedFolder, error);
        if (!error) fs::copy_file(name, Kept(name), error);
        if (error) return SaveResult{false, error, "keep"};
    }
    return SaveBoardFile(puzzles, name, random);
}

std::vector<std::string> OwnPuzzleFiles(const std::vector<fs::path>& shippedFolders) {
    const bool shippedHere = DataDirectoryIsShipped(shippedFolders);
    std::vector<std::string> own;
    for (const char* name : puzzleFileName)
        // In a shipped folder a puzzle file is an own one only where it has
        // put a shipped one aside.
        if (IsFile(name) && (!shippedHere || IsFile(Kept(name)))) own.emplace_back(name);
    return own;
}

RemoveResult UseShippedPuzzleFiles(const std::vector<fs::path>& shippedFolders) {
    for (const std::string& name : OwnPuzzleFiles(shippedFolders)) {
        std::error_code error;
        if (IsFile(Kept(name)))
            fs::rename(Kept(name), name, error);
        else
            fs::remove(name, error);
        // Files handled before the failure stay changed.
        if (error) return RemoveResult{false, name, error};
    }
    std::error_code ignored;
    // The error is ignored, so a folder that still holds files stays in place.
    fs::remove(kKeptShippedFolder, ignored); // only when empty
    return {};
}

} // namespace rg
