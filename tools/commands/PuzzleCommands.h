// The puzzle-author commands of the tool: check, generate, export and import.
#pragma once

#include "ToolCommon.h"

namespace rg::tool {

// check FILE SLOT: "rule: ok|conflict" (the board as it stands), "clues: N",
// "solutions: 0|1|many" and "rating: <hardest technique> <score>" of its
// clues; "solutions: unknown" when the search ran out of its budget.
int Check(const Arguments& args);

// generate --difficulty leicht|mittel|schwer|extrem [--seed N] -o OUT: four
// puzzles into slots 0..3 of OUT, then "seed: N" and one line per slot.
int Generate(const Arguments& args);

// export FILE SLOT: the clues as one line of 621 characters, a digit per
// clue and "." per other cell, distinct cells in the order grid 1..9, row
// 1..9, column 1..9, each shared cell once, where its upper copy stands
// (the lower copies, the shared top corner boxes of grids 2..9, are skipped).
int Export(const Arguments& args);

// import LINE -o OUT OUTSLOT: such a line back into a slot, as clues (and
// values); the other slots of OUT are kept.
int Import(const Arguments& args);

} // namespace rg::tool
