// The puzzle-author commands of the tool: check, generate, export and import.
#pragma once

#include "ToolCommon.h"

namespace rg::tool {

// check FILE SLOT: "rule: ok|conflict" (the board as it stands), "clues: N",
// "solutions: 0|1|many", "rating: <hardest technique> <score>" of its clues
// and "steps:" with the steps per technique ("hidden-single=41 pointing=3");
// "solutions: unknown" when the search ran out of its budget.
int Check(const Arguments& args);

// rate-classic LINE: a classic 9x9 sudoku as 81 characters (digits, "." or
// "0" for empty, row by row), rated by the same rater: the "rating:" and
// "steps:" lines of check.
int RateClassic(const Arguments& args);

// generate --difficulty leicht|mittel|schwer|extrem [--seed N] [--count N]
// [--jobs J] -o OUT | --lines: N puzzles (4 without --count), made by J
// worker threads (default: one per core), the result the same for any J.
// With -o they go four per file into OUT, OUT-2, OUT-3 ... ("-2" before the
// extension), written once all are made; then "seed: N" and one line per
// slot (prefixed by the file's name after the first file). With --lines each
// puzzle is printed as one line as export prints it, and "seed: N" goes to
// standard error. A terminal on standard error sees the puzzles counted.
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
