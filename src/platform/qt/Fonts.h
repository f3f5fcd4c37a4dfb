// The fonts of the game's font codes, built from Liberation faces with the Windows meaning of
// height and width.
#pragma once

#include <QFont>

namespace rg {

// A font code resolved: the QFont, its cell height in pixels (ascent plus
// descent), for the fixed-pitch fonts the exact pitch at which text is
// laid out character by character (0 for proportional fonts), and where
// the glyphs stand: the baseline's distance from the top of the cell box
// (a font whose metrics exceed the cell is centred in it). Cell height,
// pitch and baseline are picture pixels at every scale.
struct FontChoice {
    QFont font;
    int cellHeight = 0;
    int pitch = 0;
    int baseline = 0;
};

// The baseline of a font in a cell box of the given height.
int BaselineInCell(const QFont& font, int cellHeight);

// Resolves a font code (4, 6, 8, 14, 20, anything else = 16). With fallback
// the stock substitutes of codes 8, 14 and 16 give way to the smaller
// fallback fonts. The font is made for drawing at the scale (device pixels
// per picture pixel). From scale 0.9 up the candidate marks are drawn in
// full ink, like the fixed-pitch fonts; they are kept inside their erase
// boxes at every scale.
FontChoice FontForCode(int code, bool fallback, double scale = 1.0);

// The pixel height of the stock font that code 8 selects: the fallback is
// taken when it exceeds 16.
int StockFontPixelHeight();

// An Arial-style font in the Windows sense: height is the character cell
// height (ascent + descent) and width the average character width, both in
// pixels; weight is 100..900.
QFont WindowsFont(const QString& family, double height, double width, int weight);

} // namespace rg
