// The drawing layer's record of what the picture shows, cell by cell and panel by panel, so that
// after a change only what differs is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Board.h"
#include "CellSet.h"
#include "GameState.h"

namespace rg {

// What one distinct cell of the board shows. Both copies of a shared cell
// cover the same pixels; the record is kept under the upper copy.
struct CellShown {
    bool known = false;      // false: what the picture shows there is not known
    std::uint8_t value = 0;  // the value drawn, 0 for an empty cell
    bool clue = false;       // drawn on grey
    std::uint16_t marks = 0; // bit d: candidate mark d drawn (empty cells only)
    bool digits = true;      // values and marks as digits, else letters
    bool red = false;        // the value in red: part of a repeat, or wrong after a check
    bool tinted = false;     // the ground tinted: holds the cursor cell's value
    std::uint8_t frame = 0;  // 0 none, kCursorFrame or kHintFrame: a frame inside the cell
    friend bool operator==(const CellShown&, const CellShown&) = default;
};

// What the board shows beyond the cells' contents, decided by the game flow.
// Cells are named by their upper copy; a set may hold both copies.
struct CellHighlights {
    std::optional<CellRef> cursor; // framed in the cursor colour
    CellSet hinted;                // framed in the hint colour (wins over the cursor's)
    CellSet red;                   // values drawn in red
    int tintValue = 0;             // cells holding this value 1..9 get the tint; 0 none
};

// The texts the panels show.
struct PanelsShown {
    PanelCounts counts; // the tally in the statistics, the clue count in the difficulty panel
    BoardStatus status = BoardStatus::Clean;
    int difficulty = 0;
    bool digits = true; // the statistics' row label and headings
    std::string helpText;
};

struct DrawState {
    CellShown cells[10][10][10]{};
    PanelsShown panels;

    // Every cell as the board background shows it: empty and white.
    void CellsEmpty();
    // Nothing known about the cells: the next drawing draws every one.
    void ForgetCells();
};

} // namespace rg
