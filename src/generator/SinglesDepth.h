// Rounds of simultaneous singles: a bound on the game solver's passes that a shuffle cannot change.
#pragma once

#include <optional>

#include "DiamondCells.h"

namespace rg {

// Rounds of simultaneous singles: each round places every naked and hidden
// single of the position it starts from. Every pass of the game's solver
// places at least what one round places (it sweeps every unit, and a single
// stays a single while other cells fill), so it needs at most this many
// passes to fill the board, in whatever orientation a shuffle has turned the
// board (a shuffle maps units to units, so the rounds stay the same).
// Nothing when singles alone do not fill the board.
//
// kinds narrows the singles a round may place: only hidden singles of boxes,
// only hidden singles (of any unit), or all. The rater's hardest technique
// is at most box-single, hidden-single or naked-single exactly when the
// rounds of that kind fill the board (placing digits never takes a single
// away, so the order of the steps does not matter).
enum class Singles { BoxHidden, Hidden, All };
std::optional<int> SinglesDepth(const CellDigits& givens, Singles kinds = Singles::All);

} // namespace rg
