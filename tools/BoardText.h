// The board as text: the diamond with one character per cell position, and the summary lines.
#pragma once

#include <string>

#include "Board.h"

namespace rg {

// The diamond as 33 lines of 33 cell positions separated by blanks, each
// position one character: a clue as its digit, a player's value as a letter
// a..i (a = 1), an empty cell as '.', and a blank where no grid lies. A
// shared cell is shown by its upper copy.
std::string DiamondText(const Board& board);

// "rule: ok|conflict", "clues: N" and "tally: n1 ... n9", one per line.
std::string SummaryText(const Board& board);

} // namespace rg
