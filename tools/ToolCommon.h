// Shared pieces of the puzzle tool's commands: exit codes, argument parsing, slot reads and writes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Board.h"
#include "RandomSource.h"

namespace rg::tool {

// Exit status: 0 success, 1 usage error, 2 a file that cannot be read or written.
inline constexpr int kOk = 0;
inline constexpr int kUsage = 1;
inline constexpr int kFileError = 2;

// Thrown for a usage error; the dispatcher prints it in one line with exit 1.
struct UsageError {
    std::string message;
};

using Arguments = std::vector<std::string>;

// A command: its arguments after the command word; returns the exit status.
struct Command {
    const char* name;
    const char* usage; // e.g. "show FILE SLOT"
    int (*run)(const Arguments& args);
};

// Parses a whole decimal number 0..max or throws UsageError naming what.
std::uint64_t ParseNumber(std::string_view text, std::uint64_t max, const char* what);
// Slots are 0..3, the slot numbers of the board file (the game shows 1..4).
int ParseSlot(std::string_view text);

// The common options: -o OUT OUTSLOT, --seed N, and single flags; what is
// left over are the positional arguments.
struct Options {
    Arguments positional;
    std::optional<std::string> out;
    std::optional<int> outSlot;
    std::optional<std::uint64_t> seed;
    std::vector<std::string> flags; // every "--name" given without a value
};
// valueOptions: options taking one value besides -o and --seed (e.g.
// "--difficulty"); their values land in namedValues.
struct ParsedOptions : Options {
    std::vector<std::pair<std::string, std::string>> namedValues;
    bool HasFlag(std::string_view flag) const;
    std::optional<std::string> Value(std::string_view option) const;
};
ParsedOptions ParseOptions(const Arguments& args, const std::vector<std::string>& allowedFlags,
                           const std::vector<std::string>& valueOptions = {});

// The seed given, or a fresh one from entropy.
RandomSource MakeRandom(const std::optional<std::uint64_t>& seed);

// Reads a slot; a missing or unreadable file prints one line and returns
// false (the game itself would silently keep its board).
bool LoadForTool(Board& board, const std::string& file, int slot);
// Writes a slot through the game's save code; a failure prints one line.
bool SaveForTool(const Board& board, const std::string& file, int slot, RandomSource& random);
// Writes four boards as a whole file in one atomic replacement; a failure
// prints one line.
bool SaveFileForTool(const std::array<Board, 4>& boards, const std::string& file,
                     RandomSource& random);

} // namespace rg::tool
