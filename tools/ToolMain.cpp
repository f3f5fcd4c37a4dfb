// rautengitter-tool: command-line companion for puzzle authors; dispatches to the commands.
#include <iostream>
#include <string>

#include "BoardCommands.h"
#include "PuzzleCommands.h"
#include "SolverCommands.h"
#include "ToolCommon.h"

namespace {

using namespace rg::tool;

// One entry per command; each command lives in tools/commands/.
constexpr Command kCommands[] = {
    {"show", "show FILE SLOT", Show},
    {"shuffle", "shuffle FILE SLOT [--seed N] [--no-symmetry] -o OUT OUTSLOT", ShuffleCommand},
    {"solve", "solve FILE SLOT [--retry] [-o OUT OUTSLOT]", SolveCommand},
    {"candidates", "candidates FILE SLOT -o OUT OUTSLOT", CandidatesCommand},
    {"check", "check FILE SLOT", Check},
    {"rate-classic", "rate-classic LINE", RateClassic},
    {"generate",
     "generate --difficulty leicht|mittel|schwer|extrem [--seed N] [--count N] [--jobs J] "
     "-o OUT|--lines",
     Generate},
    {"export", "export FILE SLOT", Export},
    {"import", "import LINE -o OUT OUTSLOT", Import},
};

// One line, as every message of the tool.
std::string UsageText() {
    // All command usages are joined by " | " into one line, so every usage message stays a single
    // line.
    std::string text = "usage: rautengitter-tool";
    const char* separator = " ";
    for (const Command& command : kCommands) {
        text += separator;
        text += command.usage;
        separator = " | ";
    }
    return text + " (SLOT 0..3)";
}

int Run(const Arguments& all) {
    if (all.empty()) {
        std::cerr << UsageText() << "\n";
        return kUsage;
    }
    // Help is recognised only as the first argument and goes to standard output with status 0.
    if (all[0] == "--help" || all[0] == "-h") {
        std::cout << UsageText() << "\n";
        return kOk;
    }
    // Commands receive their arguments without the command word.
    const Arguments args(all.begin() + 1, all.end());
    try {
        for (const Command& command : kCommands)
            if (all[0] == command.name) return command.run(args);
        // An unknown command and any UsageError thrown by a command end up in the same handler:
        // the message, then the full usage, with status 1.
        throw UsageError{"unknown command '" + all[0] + "'"};
    } catch (const UsageError& error) {
        ReportError(error.message + "; " + UsageText());
        return kUsage;
    }
}

} // namespace

int main(int argc, char** argv) {
    const int status = Run(Arguments(argv + 1, argv + argc));
    // Whatever the command printed must have arrived.
    if (!FlushStandardOutput()) return kFileError;
    return status;
}
