// Argument parsing and slot access shared by the puzzle tool's commands.
#include "ToolCommon.h"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "BoardFile.h"
#include "GameState.h"

namespace rg::tool {

std::uint64_t ParseNumber(std::string_view text, std::uint64_t max, const char* what) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The value must fill the whole text: from_chars stops at the first non-digit, so "1\n" leaves
    // end short and is rejected. An overflow sets error, and a value above max is rejected too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max)
        throw UsageError{std::string("invalid ") + what + ": '" + std::string(text) + "'"};
    return value;
}

int ParseSlot(std::string_view text) {
    return static_cast<int>(ParseNumber(text, 3, "slot"));
}

bool ParsedOptions::HasFlag(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> ParsedOptions::Value(std::string_view option) const {
    for (const auto& [name, value] : namedValues)
        if (name == option) return value;
    return std::nullopt;
}

ParsedOptions ParseOptions(const Arguments& args, const std::vector<std::string>& allowedFlags,
                           const std::vector<std::string>& valueOptions) {
    ParsedOptions options;
    const auto contains = [](const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    // -o and --seed are checked before the caller's lists, so those lists cannot redefine them.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o") {
            // -o needs two more arguments: i + 2 must still be an index.
            if (i + 2 >= args.size()) throw UsageError{"-o needs OUT OUTSLOT"};
            options.out = args[++i];
            // out and outSlot are always set together, so a command that finds out set may
            // dereference outSlot.
            options.outSlot = ParseSlot(args[++i]);
        } else if (arg == "--seed") {
            // The next argument is taken as the value even when it starts with '-', so "--seed -o"
            // fails as an invalid seed.
            if (++i == args.size()) throw UsageError{"--seed needs a number"};
            options.seed = ParseNumber(args[i], UINT64_MAX, "seed");
        } else if (contains(valueOptions, arg)) {
            if (++i == args.size()) throw UsageError{arg + " needs a value"};
            options.namedValues.emplace_back(arg, args[i]);
        } else if (contains(allowedFlags, arg)) {
            options.flags.push_back(arg);
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError{"unknown option '" + arg + "'"};
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

RandomSource MakeRandom(const std::optional<std::uint64_t>& seed) {
    return seed ? RandomSource(*seed) : RandomSource::FromEntropy();
}

bool LoadForTool(Board& board, const std::string& file, int slot) {
    GameState state;
    const LoadOutcome outcome = LoadBoardSlot(board, state, file, slot);
    // Every other outcome counts as loaded, and the board is used as LoadBoardSlot left it.
    if (outcome == LoadOutcome::Missing || outcome == LoadOutcome::Unreadable) {
        std::cerr << "rautengitter-tool: cannot read '" << file << "'\n";
        return false;
    }
    return true;
}

namespace {

bool Saved(const SaveResult& saved, const std::string& file) {
    if (!saved.ok)
        std::cerr << "rautengitter-tool: cannot write '" << file << "' (" << saved.step
                  << "): " << saved.error.message() << "\n";
    return saved.ok;
}

} // namespace

bool SaveForTool(const Board& board, const std::string& file, int slot, RandomSource& random) {
    return Saved(SaveBoardSlot(board, file, slot, random), file);
}

bool SaveFileForTool(const std::array<Board, 4>& boards, const std::string& file,
                     RandomSource& random) {
    return Saved(SaveBoardFile(boards, file, random), file);
}

} // namespace rg::tool
