// Drawing-test helpers: blank picture, pixel probes, a sample board, a text-recording surface.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "Board.h"
#include "BoardDrawing.h"
#include "BoardFixtures.h"
#include "GameState.h"
#include "Layout.h"
#include "PainterSurface.h"
#include "Palette.h"
#include "Surface.h"

namespace rg::uitest {

// The window's picture before anything is drawn: 1024 x 751 in the
// background colour.
inline QImage BlankPicture() {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(PaletteColor(kBackground));
    return image;
}

inline bool Is(const QImage& image, int x, int y, int index) {
    return image.pixelColor(x, y) == PaletteColor(index);
}

// Pixels of the inclusive rectangle darker than mid grey (glyph strokes).
inline int DarkPixels(const QImage& image, const Rect& area) {
    int dark = 0;
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x) dark += image.pixelColor(x, y).lightness() < 110;
    return dark;
}

// Pixels of the rectangle with exactly the palette colour.
inline int PixelsOf(const QImage& image, const Rect& area, int index) {
    int count = 0;
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x) count += Is(image, x, y, index);
    return count;
}

// Pixels of the rectangle touched by black ink, even faintly (the edges of
// small antialiased glyphs).
inline int InkPixels(const QImage& image, const Rect& area) {
    int ink = 0;
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x) ink += image.pixelColor(x, y).lightness() < 200;
    return ink;
}

// Pixels of the rectangle that are clearly red (antialiased red glyph
// edges included).
inline int ReddishPixels(const QImage& image, const Rect& area) {
    int red = 0;
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x) {
            const QColor colour = image.pixelColor(x, y);
            red += colour.red() > colour.green() + 60 && colour.red() > colour.blue() + 60;
        }
    return red;
}

// Leftmost column of the rectangle touched by ink, or -1.
inline int LeftmostInk(const QImage& image, const Rect& area) {
    for (int x = area.x1; x <= area.x2; ++x)
        for (int y = area.y1; y <= area.y2; ++y)
            if (image.pixelColor(x, y).lightness() < 200) return x;
    return -1;
}

inline bool SameArea(const QImage& a, const QImage& b, const Rect& area) {
    for (int y = area.y1; y <= area.y2; ++y)
        for (int x = area.x1; x <= area.x2; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// A board with clues, player values and candidate marks on the empty cells:
// the pattern solution, 35 % of it as clues, a few more as player values
// and two or three marks per empty cell.
inline Board SampleBoard() {
    Board board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 35, 7);
    const Board solved = fixtures::PatternSolvedBoard();
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                if (board.cellValue[grid][column][row] != 0) continue;
                if ((column * 7 + row * 3 + grid) % 5 == 0)
                    fixtures::SetBoth(board, grid, column, row,
                                      solved.cellValue[grid][column][row]);
            }
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row)
                if (board.cellValue[grid][column][row] == 0)
                    for (int d = 1; d <= 9; ++d)
                        board.candidateFlag[grid][column][row][d] =
                            (d * 5 + column + 2 * row + grid) % 4 == 0;
    return board;
}

// The cells of the redraw: clues on grey, the rest on white, grid by grid.
inline void DrawAllCells(Surface& surface, Board& board, const GameState& state) {
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                const int clue = board.clueValue[grid][column][row];
                if (clue != 0)
                    DrawClueCell(surface, board, state, grid, column, row, clue);
                else
                    DrawPlayerCell(surface, state, grid, column, row,
                                   board.cellValue[grid][column][row]);
            }
}

// One Text call as the drawing procedures made it.
struct TextCall {
    int x = 0;
    int y = 0;
    std::string text;
    int fontCode = 0;
    int pen = 0;
    bool transparent = false;
    friend bool operator==(const TextCall&, const TextCall&) = default;
};

// A surface that draws nothing and records every text with its drawing
// state; the fallback fonts can be switched on to reach their variants.
class RecordingSurface : public Surface {
  public:
    explicit RecordingSurface(bool fallback = false) : fallback_(fallback) {}

    std::vector<TextCall> texts;
    int beeps = 0;

    bool FontFallback() const override { return fallback_; }
    void Line(int, int, int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void FilledRectangle(int, int, int, int) override {}
    void Text(int x, int y, std::string_view utf8) override {
        texts.push_back(
            {x, y, std::string(utf8), State().fontCode, State().pen, State().transparentText});
    }
    int TextWidth(std::string_view utf8) override { return 8 * static_cast<int>(utf8.size()); }
    int TextHeight() override { return 12; }
    std::unique_ptr<Picture> SavePicture(int, int, int, int) override { return nullptr; }
    void PutPicture(const Picture&, int, int) override {}
    void Beep() override { ++beeps; }

    // The recorded texts at (x, y), in drawing order.
    std::vector<TextCall> At(int x, int y) const {
        std::vector<TextCall> found;
        for (const TextCall& call : texts)
            if (call.x == x && call.y == y) found.push_back(call);
        return found;
    }

  protected:
    void FontSelected(int) override {}

  private:
    bool fallback_;
};

} // namespace rg::uitest
