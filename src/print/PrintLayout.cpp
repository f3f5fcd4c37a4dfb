// Page units, cell and box rectangles, the marked boxes, the hatch and the text places of the
// printout.
#include "PrintLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "GameState.h"

namespace rg {
namespace {

void CheckIndex(int value, int last, const char* what) {
    if (value < 1 || value > last) throw std::out_of_range(what);
}

void CheckCell(int grid, int column, int row) {
    CheckIndex(grid, 9, "print: grid outside 1..9");
    CheckIndex(column, 9, "print: column outside 1..9");
    CheckIndex(row, 9, "print: row outside 1..9");
}

// The fractional offsets of the printout are rounded to the nearest
// integer, halves away from zero.
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

// Marked boxes by grid: bit 0 the box of rows 7..9 with columns 1..3, bit 1
// rows 7..9 with columns 7..9, bit 2 rows 1..3 with columns 1..3, bit 3
// rows 1..3 with columns 7..9. Grids 7 and 8 hand their shared boxes to
// grid 9, which marks them in its top row of boxes.
constexpr int kBottomLeft = 1;
constexpr int kBottomRight = 2;
constexpr int kTopLeft = 4;
constexpr int kTopRight = 8;
constexpr int markedBoxes[10] = {0,
                                 kBottomLeft | kBottomRight,
                                 kBottomLeft | kBottomRight,
                                 kBottomLeft | kBottomRight,
                                 kBottomRight,
                                 kBottomLeft | kBottomRight,
                                 kBottomLeft,
                                 0,
                                 0,
                                 kTopLeft | kTopRight};

} // namespace

PrintLayout MakePrintLayout(int pageWidth, int pageHeight) {
    PrintLayout layout;
    layout.pageWidth = pageWidth;
    layout.pageHeight = pageHeight;
    layout.printUnitX = pageWidth / kPageUnitsAcross;
    layout.printUnitY = pageHeight / kPageUnitsDown;
    layout.printCellWidth = 4 * layout.printUnitX;
    layout.printCellHeight = 3 * layout.printUnitY;
    return layout;
}

bool LayoutFitsPage(const PrintLayout& layout) {
    return layout.printUnitX >= 1 && layout.printUnitY >= 1;
}

PrintRect PrintCellRect(const PrintLayout& layout, int grid, int column, int row) {
    CheckCell(grid, column, row);
    const int x = printGridX[grid] * layout.printUnitX + (column - 1) * layout.printCellWidth;
    const int y = printGridY[grid] * layout.printUnitY + (row - 1) * layout.printCellHeight;
    return {x, y, x + layout.printCellWidth, y + layout.printCellHeight};
}

PrintRect PrintBoxRect(const PrintLayout& layout, int grid, int boxColumn, int boxRow) {
    CheckIndex(grid, 9, "print: grid outside 1..9");
    CheckIndex(boxColumn, 3, "print: box column outside 1..3");
    CheckIndex(boxRow, 3, "print: box row outside 1..3");
    const int x =
        printGridX[grid] * layout.printUnitX + (boxColumn - 1) * 3 * layout.printCellWidth;
    const int y = printGridY[grid] * layout.printUnitY + (boxRow - 1) * 3 * layout.printCellHeight;
    return {x, y, x + 3 * layout.printCellWidth, y + 3 * layout.printCellHeight};
}

bool IsMarkedPrintCell(int grid, int column, int row) {
    CheckCell(grid, column, row);
    const bool top = row <= 3, bottom = row >= 7;
    const bool left = column <= 3, right = column >= 7;
    const int marks = markedBoxes[grid];
    return (bottom && left && (marks & kBottomLeft)) ||
           (bottom && right && (marks & kBottomRight)) || (top && left && (marks & kTopLeft)) ||
           (top && right && (marks & kTopRight));
}

int HatchSpacing(const PrintLayout& layout) {
    return std::max(3, layout.printUnitX / 3);
}

std::vector<PrintLine> HatchLines(const PrintRect& cell, int spacing) {
    std::vector<PrintLine> lines;
    if (spacing < 1) return lines;
    // Inside the one-pixel border of the cell.
    const int left = std::min(cell.x1, cell.x2) + 1, right = std::max(cell.x1, cell.x2) - 1;
    const int top = std::min(cell.y1, cell.y2) + 1, bottom = std::max(cell.y1, cell.y2) - 1;
    if (right < left || bottom < top) return lines;
    // First multiple of the spacing at or after left + top (coordinates are
    // not negative on a page, but the rounding must hold for any).
    int sum = left + top;
    const int remainder = ((sum % spacing) + spacing) % spacing;
    if (remainder != 0) sum += spacing - remainder;
    for (; sum <= right + bottom; sum += spacing) {
        const int xStart = std::max(left, sum - bottom);
        const int xEnd = std::min(right, sum - top);
        if (xStart <= xEnd) lines.push_back({xStart, sum - xStart, xEnd, sum - xEnd});
    }
    return lines;
}

std::optional<PlacedText> PrintValuePlace(const PrintLayout& layout, bool showDigits, int grid,
                                          int column, int row, int value) {
    CheckCell(grid, column, row);
    if (value < 1 || value > 9) return std::nullopt;
    // The value's grid origin lies one unit up and left of the cell grid's.
    const int gx = printGridX[grid] - 1;
    const int gy = printGridY[grid] - 1;
    const int ux = layout.printUnitX, uy = layout.printUnitY;
    const int x =
        Round(2.0 * ux) + (column - 1) * layout.printCellWidth + gx * ux - Round(ux / 2.0);
    const int y = Round(1.1 * uy) + (row - 1) * layout.printCellHeight + gy * uy + Round(uy / 3.0);
    // The offsets are device pixels, whatever the resolution.
    if (showDigits) return PlacedText{x + 7, y - 4, std::to_string(value)};
    const char letter = static_cast<char>(64 + value);
    return PlacedText{letter == 'I' ? x + 14 : x + 5, y - 4, std::string(1, letter)};
}

PlacedText PrintFooterPlace(const PrintLayout& layout, int difficulty, int clueCount) {
    if (difficulty < 0 || difficulty > 3) throw std::out_of_range("print: difficulty outside 0..3");
    // The stored names carry their own blanks: two follow the colon for
    // " Leicht " and " Mittel ", one for "Schwer " and "Extrem ".
    std::string text = "Schwierigkeitsgrad: ";
    text += difficultyName[difficulty];
    text += "mit " + std::to_string(clueCount) + " Zahlen";
    return {layout.printUnitX, Round(100.5 * layout.printUnitY), text};
}

} // namespace rg
