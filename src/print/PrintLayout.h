// Geometry of the board printout: page units, cells, boxes, marked shared boxes, value and footer
// places, decided without drawing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rg {

// The printable area is divided into 144 x 102 page units (close to an A4
// sheet in landscape); a cell is 4 x 3 units, a grid 36 x 27.
inline constexpr int kPageUnitsAcross = 144;
inline constexpr int kPageUnitsDown = 102;

// Top-left corner of each grid's first cell in page units: the diamond of
// the screen, diagonal neighbours 24 units apart across and 18 down.
inline constexpr int printGridX[10] = {0, 49, 25, 73, 1, 49, 97, 25, 73, 49};
inline constexpr int printGridY[10] = {0, 1, 19, 19, 37, 37, 37, 55, 55, 73};

inline constexpr const char* kPrintDocumentName = "Brett drucken";
inline constexpr const char* kPrinterErrorText = "Druckerfehler";

// The work values of one printout, in device pixels of the printer.
struct PrintLayout {
    int pageWidth = 0;  // printable width
    int pageHeight = 0; // printable height
    int printUnitX = 0; // pageWidth div 144
    int printUnitY = 0; // pageHeight div 102
    int printCellWidth = 0;
    int printCellHeight = 0;
    friend bool operator==(const PrintLayout&, const PrintLayout&) = default;
};

// Device-pixel rectangle, both corners included.
struct PrintRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const PrintRect&, const PrintRect&) = default;
};

struct PrintLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const PrintLine&, const PrintLine&) = default;
};

// A text and the top-left corner of its cell box.
struct PlacedText {
    int x = 0;
    int y = 0;
    std::string text;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

// The work values for a printable area of the given size (integer division).
PrintLayout MakePrintLayout(int pageWidth, int pageHeight);

// False when the page is too small for one device pixel per unit: every
// cell would collapse onto the page corner, so nothing can be printed.
bool LayoutFitsPage(const PrintLayout& layout);

// The cell rectangle (grid, column, row all 1..9): from the cell's corner
// to one cell further, so neighbouring cells share their edges. Indices
// outside 1..9 throw std::out_of_range.
PrintRect PrintCellRect(const PrintLayout& layout, int grid, int column, int row);

// The outline of box (boxColumn, boxRow), each 1..3, of a grid.
PrintRect PrintBoxRect(const PrintLayout& layout, int grid, int boxColumn, int boxRow);

// True for the cells of the twelve shared boxes in the one copy that is
// drawn marked (the other copy lies on the same spot of the page).
bool IsMarkedPrintCell(int grid, int column, int row);

// Distance in device pixels between the hatch lines of marked cells: a
// third of a unit (at least 3), so some twenty lines cross a cell whatever
// the printer's resolution, light enough to keep the values legible.
int HatchSpacing(const PrintLayout& layout);

// The hatch of a marked cell: rising diagonal lines ("/") inside the
// cell's border, on the page-wide lattice x + y = k * spacing so that the
// lines run on without a break from cell to cell of a box.
std::vector<PrintLine> HatchLines(const PrintRect& cell, int spacing);

// Where and as what a cell value is printed: the digit, or the letter of
// code value + 64 when showDigits is false ("I" further right, as it is
// narrow). Nothing for 0 or anything outside 1..9. Bad indices throw.
std::optional<PlacedText> PrintValuePlace(const PrintLayout& layout, bool showDigits, int grid,
                                          int column, int row, int value);

// The footer "Schwierigkeitsgrad: <name>mit <count> Zahlen" at one unit
// from the left and 100.5 units down. A difficulty outside 0..3 throws
// std::out_of_range.
PlacedText PrintFooterPlace(const PrintLayout& layout, int difficulty, int clueCount);

} // namespace rg
