// The fonts of the game's font codes, built from Liberation faces with the Windows meaning of
// height and width.
#pragma once

#include <QFont>

namespace rg {

// A font code resolved: the QFont, its cell height in pixels (ascent plus
// descent), and for the fixed-pitch fonts the exact pitch at which text is
// laid out character by character (0 for proportional fonts).
struct FontChoice {
    QFont font;
    int cellHeight = 0;
    int pitch = 0;
};

// Resolves a font code (4, 6, 8, 14, 20, anything else = 16). With fallback
// the stock substitutes of codes 8, 14 and 16 give way to the smaller
// fallback fonts.
FontChoice FontForCode(int code, bool fallback);

// The pixel height of the stock font that code 8 selects: the fallback is
// taken when it exceeds 16.
int StockFontPixelHeight();

// An Arial-style font in the Windows sense: height is the character cell
// height (ascent + descent) and width the average character width, both in
// pixels; weight is 100..900.
QFont WindowsFont(const QString& family, int height, int width, int weight);

} // namespace rg
