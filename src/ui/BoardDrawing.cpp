// Board rendering: board background, empty grids, clue and player cells, candidate marks.
#include "BoardDrawing.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "Frames.h"
#include "Layout.h"
#include "Palette.h"

namespace rg {
namespace {

bool ValidCell(int grid, int column, int row) {
    return grid >= 1 && grid <= kGrids && column >= 1 && column <= 9 && row >= 1 && row <= 9;
}

// The text of a value or mark: the digit, or the letter with code 64 + value.
std::string_view ValueText(int value, bool showDigits) {
    static constexpr char digits[] = "0123456789";
    static constexpr char letters[] = "@ABCDEFGHI";
    if (value < 0 || value > 9) return {}; // no board holds one; nothing is drawn
    return {(showDigits ? digits : letters) + value, 1};
}

// The left edge of a value's text in a cell whose ground starts at x0. The
// narrow "I" moves right so it stands in the middle like the wide letters.
int ValueLeft(int x0, int value, bool showDigits) {
    if (showDigits) return x0 + 7;
    return value == 9 ? x0 + 11 : x0 + 5;
}

// A cell's ground, corners included. It is one pixel clear of every cell
// line; the thick box lines in columns and rows 3, 6 and 9 take one pixel
// more on the right and bottom of a box, so the ground ends one pixel
// earlier there.
struct Ground {
    int x0, y0, x1, y1;
};

Ground CellGround(int grid, int column, int row) {
    const int x0 = CellInteriorX(grid, column);
    const int y0 = CellInteriorY(grid, row);
    return {x0, y0, x0 + 26 - (column % 3 == 0 ? 1 : 0), y0 + 20 - (row % 3 == 0 ? 1 : 0)};
}

void DrawCell(Surface& surface, bool showDigits, int grid, int column, int row, int value,
              int ground, int ink = kBlack) {
    surface.SelectFont(kFontValue);
    const auto [x0, y0, x1, y1] = CellGround(grid, column, row);
    surface.SetPen(ground);
    surface.SetFill(ground);
    surface.FilledRectangle(x0, y0, x1, y1);
    if (value != 0) {
        surface.SetPen(ink);
        surface.SetTransparentText(true);
        surface.Text(ValueLeft(x0, value, showDigits), y0 - 1, ValueText(value, showDigits));
    }
    surface.SetPen(kBlack);
    surface.SetFill(kWhite);
    surface.SetTransparentText(false);
}

// A value taken from a cell on a white ground: the ground's full height
// whitened across the value's text box and two pixels either side (smoothed
// glyphs may reach a device pixel beyond their advance). That is where its
// ink lay, so the cell is a fresh white ground again at a fraction of the
// pixels (an undo or a new board empties hundreds of cells at once).
void EraseValue(Surface& surface, bool showDigits, int grid, int column, int row, int value) {
    surface.SelectFont(kFontValue);
    const Ground cell = CellGround(grid, column, row);
    const int left = ValueLeft(cell.x0, value, showDigits);
    const int width = surface.TextWidth(ValueText(value, showDigits));
    surface.SetPen(kWhite);
    surface.SetFill(kWhite);
    surface.FilledRectangle(std::max(cell.x0, left - 2), cell.y0,
                            std::min(cell.x1, left + width + 1), cell.y1);
    surface.SetPen(kBlack);
}

// Mark d of a cell: a set flag draws the mark on a white box x..x+5, a
// clear one whitens x..x+6 (where a mark may have stood). Digits 1-3 stand
// on the top line of the cell, 4-6 in the middle, 7-9 below. Expects font
// code 4; leaves pen white or black, fill white, opaque text. On a fresh
// white ground (freshGround) the box is white already and is not drawn.
void DrawMarkPlace(Surface& surface, int grid, int column, int row, int d, bool set,
                   bool showDigits, bool freshGround = false) {
    const int x = gridOriginX[grid] + (column - 1) * kCellWidth + ((d - 1) % 3) * 8 + 3;
    const int y = gridOriginY[grid] + (row - 1) * kCellHeight + ((d - 1) / 3) * 7 - 1;
    surface.SetPen(kWhite);
    surface.SetFill(kWhite);
    if (set) {
        if (!freshGround) surface.FilledRectangle(x, y + 2, x + 5, y + 7);
        surface.SetPen(kBlack);
        surface.SetTransparentText(true);
        // The narrow "I" one pixel further right, as the cell letters do.
        const bool narrow = !showDigits && d == 9;
        surface.Text(narrow ? x + 1 : x, y, ValueText(d, showDigits));
        surface.SetTransparentText(false);
    } else {
        surface.FilledRectangle(x, y + 2, x + 6, y + 7);
    }
}

// The frame of a framed cell on the outermost pixels of its ground: two
// columns at each side (left of and right of every mark place), one row at
// the top and bottom.
void DrawCellFrame(Surface& surface, int grid, int column, int row, int colour) {
    const auto [x0, y0, x1, y1] = CellGround(grid, column, row);
    surface.SetPen(colour);
    surface.SetFill(colour);
    surface.FilledRectangle(x0, y0, x0 + 1, y1);
    surface.FilledRectangle(x1 - 1, y0, x1, y1);
    surface.FilledRectangle(x0, y0, x1, y0);
    surface.FilledRectangle(x0, y1, x1, y1);
    surface.SetPen(kBlack);
    surface.SetFill(kWhite);
}

void EndMarks(Surface& surface) {
    surface.SetPen(kBlack);
    surface.SetFill(kWhite);
    surface.SetTransparentText(false);
}

bool MarkSet(unsigned marks, int d) {
    return ((marks >> d) & 1u) != 0;
}

} // namespace

void DrawBoardBackground(Surface& surface) {
    for (const Rect& gap : gapFrames)
        DrawBevel(surface, kBevelSunken, 2, gap.x1, gap.y1, gap.x2, gap.y2);
    surface.SetLineWidth(1);
    for (const OutlineLine& line : boardOutline) {
        surface.SetPen(line.colour);
        surface.Line(line.x1, line.y1, line.x2, line.y2);
    }
    for (int grid = 1; grid <= kGrids; ++grid)
        DrawGrid(surface, gridOriginX[grid], gridOriginY[grid]);
    surface.SetLineWidth(2);
    surface.SetPen(kRed);
    for (const Rect& frame : sharedBoxFrames)
        surface.Rectangle(frame.x1, frame.y1, frame.x2, frame.y2);
    surface.SetLineWidth(1);
    surface.SetPen(kBlack);
}

void DrawGrid(Surface& surface, int x, int y) {
    surface.SetLineWidth(1);
    surface.SetPen(kBlack);
    surface.SetFill(kWhite);
    surface.FilledRectangle(x - 1, y - 1, x + kGridWidth, y + kGridHeight);
    for (int r = 0; r <= 8; ++r)
        for (int c = 0; c <= 8; ++c)
            surface.Rectangle(x + kCellWidth * c, y + kCellHeight * r,
                              x + kCellWidth * c + kCellWidth, y + kCellHeight * r + kCellHeight);
    surface.SetLineWidth(2);
    surface.SetPen(kBlue);
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 2; ++i)
            surface.Rectangle(x + kBoxWidth * i, y + kBoxHeight * j, x + kBoxWidth * i + kBoxWidth,
                              y + kBoxHeight * j + kBoxHeight);
    surface.SetLineWidth(1);
    surface.SetPen(kBlack);
}

void DrawClueCell(Surface& surface, const GameState& state, int currentGrid, int column, int row,
                  int value) {
    if (!ValidCell(currentGrid, column, row)) throw std::out_of_range("DrawClueCell: no such cell");
    DrawCell(surface, state.showDigits, currentGrid, column, row, value, kGrey);
}

void DrawPlayerCell(Surface& surface, const GameState& state, int currentGrid, int column, int row,
                    int value) {
    if (!ValidCell(currentGrid, column, row))
        throw std::out_of_range("DrawPlayerCell: no such cell");
    DrawCell(surface, state.showDigits, currentGrid, column, row, value, kWhite);
}

void DrawCandidates(Surface& surface, const Board& board, const GameState& state) {
    surface.SelectFont(kFontMarks);
    for (int column = 1; column <= 9; ++column)
        for (int row = 1; row <= 9; ++row)
            for (int grid = 1; grid <= kGrids; ++grid) {
                if (board.cellValue[grid][column][row] != 0) continue;
                for (int d = 1; d <= 9; ++d)
                    DrawMarkPlace(surface, grid, column, row, d,
                                  board.candidateFlag[grid][column][row][d], state.showDigits);
            }
    EndMarks(surface);
}

CellShown CellToShow(const Board& board, const GameState& state, int grid, int column, int row,
                     const CellHighlights& highlights) {
    CellShown shown;
    shown.known = true;
    if (state.paused) return shown; // the board hidden: every cell empty and white
    const int clue = board.clueValue[grid][column][row];
    shown.clue = clue != 0;
    shown.value = static_cast<std::uint8_t>(clue != 0 ? clue : board.cellValue[grid][column][row]);
    if (board.cellValue[grid][column][row] == 0) {
        // DrawCandidates walks columns outermost, so of the two copies of a
        // shared cell the one with the higher column draws its marks last.
        CellRef last{grid, column, row};
        const CellRef other = OtherCopy(grid, column, row);
        if (other.grid != 0 && other.column > column &&
            board.cellValue[other.grid][other.column][other.row] == 0)
            last = other;
        // Without a branch per mark: the marks of neighbouring cells differ
        // at random, and every cell of the board is asked after each input.
        const bool* const flags = board.candidateFlag[last.grid][last.column][last.row];
        unsigned marks = 0;
        for (int d = 1; d <= 9; ++d) marks |= static_cast<unsigned>(flags[d]) << d;
        shown.marks = static_cast<std::uint16_t>(marks);
    }
    // An empty cell without marks looks the same with digits or letters.
    shown.digits = shown.value == 0 && shown.marks == 0 ? true : state.showDigits;
    if (shown.value != 0) {
        const CellRef other = OtherCopy(grid, column, row);
        shown.red =
            highlights.red.Contains(grid, column, row) ||
            (other.grid != 0 && highlights.red.Contains(other.grid, other.column, other.row));
        shown.tinted = shown.value == highlights.tintValue;
    }
    const CellRef self{grid, column, row};
    if (highlights.hinted.Contains(grid, column, row))
        shown.frame = kHintFrame;
    else if (highlights.cursor == self)
        shown.frame = kCursorFrame;
    return shown;
}

void DrawShownCell(Surface& surface, int grid, int column, int row, const CellShown& now,
                   const CellShown& before) {
    const bool marksOnly = before.known && before.value == 0 && now.value == 0 &&
                           before.clue == now.clue && before.digits == now.digits &&
                           before.frame == now.frame;
    // A player's value going from a plain white cell, which stays white and unframed.
    const bool onlyValueGoes = before.known && before.value != 0 && !before.clue &&
                               !before.tinted && before.frame == 0 && now.value == 0 && !now.clue &&
                               now.frame == 0;
    if (onlyValueGoes) {
        EraseValue(surface, before.digits, grid, column, row, before.value);
    } else if (!marksOnly) {
        const int ground = now.tinted ? (now.clue ? kClueTint : kTint) : now.clue ? kGrey : kWhite;
        DrawCell(surface, now.digits, grid, column, row, now.value, ground,
                 now.red ? kRed : kBlack);
    }
    if (now.value != 0 && !marksOnly) {
        if (now.frame != 0) DrawCellFrame(surface, grid, column, row, now.frame);
        return;
    }
    // A fresh ground is white where every mark place lies, as a clear place
    // draws it (the ground covers each place's box, from the same first
    // pixel row and column): only the set marks need drawing on it.
    const unsigned redraw = marksOnly ? static_cast<unsigned>(now.marks ^ before.marks)
                                      : static_cast<unsigned>(now.marks) & 0x3FEu;
    surface.SelectFont(kFontMarks);
    for (int d = 1; d <= 9; ++d)
        if (MarkSet(redraw, d))
            DrawMarkPlace(surface, grid, column, row, d, MarkSet(now.marks, d), now.digits,
                          !marksOnly);
    EndMarks(surface);
    if (now.frame != 0) DrawCellFrame(surface, grid, column, row, now.frame);
}

void DrawNumberPad(Surface& surface, const GameState& state, int left, int top, int highlighted) {
    surface.SelectFont(kFontPad);
    for (int padRow = 0, k = 1; padRow < 3; ++padRow)
        for (int padColumn = 0; padColumn < 3; ++padColumn, ++k) {
            const int x = left + kPadSquare * padColumn, y = top + kPadSquare * padRow;
            surface.SetPen(kBlack);
            surface.SetFill(k == highlighted ? kGrey : kWhite);
            surface.FilledRectangle(x, y, x + kPadSquare, y + kPadSquare);
            surface.SetTransparentText(true);
            if (state.showDigits)
                surface.Text(x + 3, y + 1, ValueText(k, true));
            else
                surface.Text(k == 9 ? x + 6 : x + 2, y + 1, ValueText(k, false));
        }
    surface.SetFill(kWhite);
    surface.SetTransparentText(false);
}

} // namespace rg
