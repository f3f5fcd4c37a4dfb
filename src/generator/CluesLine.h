// The clues of a board as one line of text: 621 characters, a digit or "." per distinct cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DiamondCells.h"

namespace rg {

// One character per distinct cell in the order of CellDigits (grid 1..9,
// row by row, columns left to right, the lower copy of a shared cell left
// out): the clue digit, or "." for no clue.
std::string CluesLine(const CellDigits& clues);

// Reads such a line back. Anything else (another length, another
// character) gives nothing and a one-line reason in error.
std::optional<CellDigits> ParseCluesLine(std::string_view line, std::string& error);
// The same for any shape: one character per distinct cell in the shape's
// order (for a classic 9x9: 81, row by row).
std::optional<CellDigits> ParseCluesLine(const Shape& shape, std::string_view line,
                                         std::string& error);

} // namespace rg
