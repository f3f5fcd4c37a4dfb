// Argument parsing and slot access shared by the puzzle tool's commands.
#include "ToolCommon.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "BoardFile.h"

namespace rg::tool {

std::uint64_t ParseNumber(std::string_view text, std::uint64_t max, const char* what) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o") {
            if (i + 2 >= args.size()) throw UsageError{"-o needs OUT OUTSLOT"};
            options.out = args[++i];
            options.outSlot = ParseSlot(args[++i]);
        } else if (arg == "--seed") {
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
    FileResult read;
    const LoadOutcome outcome = LoadBoardSlot(board, file, slot, &read);
    if (outcome == LoadOutcome::Missing || outcome == LoadOutcome::Unreadable) {
        ReportError("cannot read '" + file + "': " + read.error.message());
        return false;
    }
    return true;
}

namespace {

bool Saved(const SaveResult& saved, const std::string& file) {
    if (!saved.ok)
        ReportError("cannot write '" + file + "' (" + saved.step + "): " + saved.error.message() +
                    (saved.oldFileKept ? "" : "; the file may be damaged"));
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

std::string OneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
            continue;
        }
        switch (c) {
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default: {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            line += escape;
        }
        }
    }
    return line;
}

void ReportError(std::string_view message) {
    std::cerr << "rautengitter-tool: " << OneLine(message) << "\n";
}

bool FlushStandardOutput() {
    errno = 0;
    std::cout.flush();
    const bool lost = !std::cout.good() || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!lost) return true;
    const int error = errno;
    ReportError(std::string("cannot write to standard output: ") +
                (error != 0 ? std::strerror(error) : "output error"));
    return false;
}

} // namespace rg::tool
