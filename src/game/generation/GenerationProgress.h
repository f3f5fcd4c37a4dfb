// Making puzzles from inside the game: the generation runs on worker threads while a progress
// dialog counts the puzzles and offers to cancel.
#pragma once

#include <cstdint>

#include "Generator.h"

class QWidget;

namespace rg {

// Makes `count` puzzles of the difficulty from the seed (GeneratePuzzles with
// one worker thread per core) while a window-modal QProgressDialog over
// parent shows "n of count" and the seed; the window keeps painting.
// "Abbrechen" (or Escape, or closing the dialog) stops the run at its next
// check and gives status Cancelled. Returns when the workers have ended.
GenerateResult GenerateWithProgress(QWidget* parent, Difficulty difficulty, std::uint64_t seed,
                                    int count = 4);

} // namespace rg
