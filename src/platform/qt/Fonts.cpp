// Font codes mapped to Liberation fonts sized by cell height and average character width.
#include "Fonts.h"

#include <QFontMetricsF>
#include <cmath>

namespace rg {
namespace {

// "Arial" resolves to Liberation Sans through fontconfig; naming the metric
// twin directly draws the same glyphs on every machine.
const QString kSans = QStringLiteral("Liberation Sans");
const QString kMono = QStringLiteral("Liberation Mono");

QFont BaseFont(const QString& family, double pixelSize, int weight) {
    QFont font(family);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setStyleStrategy(QFont::PreferAntialias);
    // Vertical hinting keeps the glyphs inside the documented cell boxes (the
    // candidate marks' erase boxes are only six rows high).
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setKerning(false);
    return font;
}

// Pixel size whose ascent + descent comes closest to the wanted cell height.
double PixelSizeForCell(const QString& family, int cellHeight, int weight) {
    QFont probe = BaseFont(family, 100, weight);
    const QFontMetricsF metrics(probe);
    const double perPixel = (metrics.ascent() + metrics.descent()) / 100.0;
    return cellHeight / perPixel;
}

// The fixed-pitch stock fonts were bitmap fonts: drawn without smoothing,
// a caption drawn again over itself (a button pressed and released) stays
// exactly as it was instead of growing bolder.
QFont BitmapLike(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

QFont WindowsFont(const QString& family, int height, int width, int weight) {
    QFont font = BaseFont(family, PixelSizeForCell(family, height, weight), weight);
    if (width > 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 50, 200));
    }
    return font;
}

FontChoice FontForCode(int code, bool fallback) {
    switch (code) {
    case 4:
        return {WindowsFont(kSans, 10, 5, 200), 10, 0};
    case 6:
        return {WindowsFont(kSans, 15, 8, 200), 15, 0};
    case 20:
        return {WindowsFont(kSans, 25, 12, 500), 25, 0};
    case 8:
        // The OEM fixed-pitch stock font: 8 pixels a character, 12 high.
        if (fallback) return {WindowsFont(kSans, 15, 8, 200), 15, 0};
        return {BitmapLike(WindowsFont(kMono, 12, 0, 400)), 12, 8};
    case 14:
        // The system fixed-pitch stock font: 8 pixels a character, 15 high, bold strokes.
        if (fallback) return {WindowsFont(kSans, 13, 0, 400), 13, 0};
        return {BitmapLike(WindowsFont(kMono, 15, 0, 700)), 15, 8};
    default:
        // The system font: proportional, bold, 16 high.
        if (fallback) return {WindowsFont(kSans, 13, 0, 400), 13, 0};
        return {WindowsFont(kSans, 16, 0, 700), 16, 0};
    }
}

int StockFontPixelHeight() {
    return FontForCode(8, false).cellHeight;
}

} // namespace rg
