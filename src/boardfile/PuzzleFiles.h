// The data directory's own puzzle files: writing one in place of the shipped puzzles, and going
// back to the shipped ones.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "BoardFile.h"

namespace rg {

// Puzzle files are named by their bare names (puzzleFileName) in the data
// directory, which is the current folder; shippedFolders are the folders
// that hold the shipped puzzle files. An install may make the data
// directory one of them; the shipped file that an own one then replaces is
// kept in this subfolder, so that it can come back.
inline constexpr const char* kKeptShippedFolder = "mitgeliefert";

// True when the data directory is one of the shipped folders.
bool DataDirectoryIsShipped(const std::vector<std::filesystem::path>& shippedFolders);

// Writes four puzzles as the puzzle file `name` in the data directory, in
// one atomic replacement (SaveBoardFile), which the game then plays instead
// of the shipped one. Where the file there is the shipped one itself, it is
// first copied into kKeptShippedFolder; a failure of that copy is reported
// like a failed write (step "keep"), and nothing is written.
SaveResult WriteOwnPuzzleFile(const std::string& name, const std::array<Board, 4>& puzzles,
                              RandomSource& random,
                              const std::vector<std::filesystem::path>& shippedFolders);

// The own puzzle files the data directory holds, by name, in the order of
// the difficulties: those played instead of the shipped ones.
std::vector<std::string> OwnPuzzleFiles(const std::vector<std::filesystem::path>& shippedFolders);

struct RemoveResult {
    bool ok = true;
    std::string file; // the file that could not be removed or put back
    std::error_code error;
};

// Removes the own puzzle files, so that the shipped ones are played again;
// a shipped file that was kept goes back in place. Stops at the first file
// that cannot be removed.
RemoveResult UseShippedPuzzleFiles(const std::vector<std::filesystem::path>& shippedFolders);

} // namespace rg
