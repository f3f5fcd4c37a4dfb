// The solve and candidates commands of the puzzle tool.
#pragma once

#include "ToolCommon.h"

namespace rg::tool {

// solve FILE SLOT [--retry] [-o OUT OUTSLOT]: runs the solver (with --retry
// the solve command with its fallback to the clues), prints "placed: N",
// "status: " with the status text and "alerts: K", and saves the board.
int SolveCommand(const Arguments& args);
// candidates FILE SLOT -o OUT OUTSLOT: the automatic candidate marks, saved
// with the board.
int CandidatesCommand(const Arguments& args);

} // namespace rg::tool
