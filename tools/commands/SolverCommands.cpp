// The solve and candidates commands of the puzzle tool.
#include "SolverCommands.h"

#include <iostream>

#include "Candidates.h"
#include "Panels.h"
#include "Solver.h"

namespace rg::tool {

int SolveCommand(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {"--retry"});
    // Any --seed is refused, because the save below always draws its filler from
    // MakeRandom(std::nullopt).
    if (options.positional.size() != 2 || options.seed)
        throw UsageError{"solve takes FILE SLOT [--retry] [-o OUT OUTSLOT]"};
    const int slot = ParseSlot(options.positional[1]);
    Board board;
    if (!LoadForTool(board, options.positional[0], slot)) return kFileError;
    // A loaded board shows no computed marks, as in the game.
    GameState state;
    int placed = 0, alerts = 0;
    // With --retry, SolveBoard fills state and gives its own counts of placed digits and alerts.
    if (options.HasFlag("--retry")) {
        const SolveOutcome outcome = SolveBoard(board, state);
        placed = outcome.placed;
        alerts = outcome.alerts;
    } else {
        const SolverResult result = RunSolver(board, state);
        placed = result.placed;
        // RunSolver reports no alert count, so an unsolved board counts as exactly one alert and a
        // solved one as none.
        alerts = result.solved ? 0 : 1;
    }
    std::cout << "placed: " << placed << "\nstatus: " << StatusMessage(state.status)
              << "\nalerts: " << alerts << "\n";
    // Without -o the board is only reported and nothing is written.
    if (!options.out) return kOk;
    RandomSource random = MakeRandom(std::nullopt);
    return SaveForTool(board, *options.out, *options.outSlot, random) ? kOk : kFileError;
}

int CandidatesCommand(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {});
    // -o is required here, as the saved board is the command's only output.
    if (options.positional.size() != 2 || !options.out || options.seed)
        throw UsageError{"candidates takes FILE SLOT -o OUT OUTSLOT"};
    const int slot = ParseSlot(options.positional[1]);
    Board board;
    if (!LoadForTool(board, options.positional[0], slot)) return kFileError;
    GameState state;
    // The fresh state starts with no computed marks; the flag is set before ComputeCandidates
    // fills them.
    state.showCandidates = true;
    ComputeCandidates(board, state);
    RandomSource random = MakeRandom(std::nullopt);
    return SaveForTool(board, *options.out, *options.outSlot, random) ? kOk : kFileError;
}

} // namespace rg::tool
