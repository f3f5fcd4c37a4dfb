// Font codes mapped to Liberation fonts sized by cell height and average character width.
#include "Fonts.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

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
double PixelSizeForCell(const QString& family, double cellHeight, int weight) {
    // Ascent plus descent per pixel of size, measured once per face.
    static std::map<std::pair<QString, int>, double> perPixelOf;
    auto known = perPixelOf.find({family, weight});
    if (known == perPixelOf.end()) {
        const QFontMetricsF metrics(BaseFont(family, 100, weight));
        known =
            perPixelOf
                .emplace(std::pair{family, weight}, (metrics.ascent() + metrics.descent()) / 100.0)
                .first;
    }
    return cellHeight / known->second;
}

// The fixed-pitch stock fonts were bitmap fonts: drawn without smoothing,
// a caption drawn again over itself (a button pressed and released) stays
// exactly as it was instead of growing bolder.
QFont BitmapLike(QFont font) {
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

QFont WindowsFont(const QString& family, double height, double width, int weight) {
    // Measuring fonts is slow next to drawing with them, and a redraw at a
    // new scale asks for the unscaled fonts again. Kept for the whole run
    // (a font must not outlive the application's font database).
    using Key = std::tuple<QString, double, double, int>;
    static auto* made = new std::map<Key, QFont>;
    const Key key{family, height, width, weight};
    if (const auto known = made->find(key); known != made->end()) return known->second;
    if (made->size() > 512) made->clear();
    QFont font = BaseFont(family, PixelSizeForCell(family, height, weight), weight);
    if (width > 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 50, 200));
    }
    made->emplace(key, font);
    return font;
}

namespace {

// The font of a code at scale 1 and at the scale it is drawn at; the
// baseline is that of the scale-1 font, so every scale places the glyphs
// alike.
FontChoice Chosen(const QFont& unscaled, const QFont& scaled, int cellHeight, int pitch) {
    return {scaled, cellHeight, pitch, BaselineInCell(unscaled, cellHeight)};
}

// Whether every mark text (digits 1-9, letters A-I) drawn in the font from
// a pen position on a baseline keeps its ink within the columns right of
// the pen and the rows above the baseline.
bool MarksFit(const QFont& font, int columns, int rows) {
    const int margin = 4;
    QImage image(columns + 2 * margin, rows + 2 * margin, QImage::Format_RGB32);
    for (const QChar mark : QStringLiteral("123456789ABCDEFGHI")) {
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QPoint(margin, margin + rows), QString(mark));
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inside =
                    x >= margin && x < margin + columns && y >= margin && y < margin + rows;
                if (!inside && image.pixel(x, y) != qRgb(255, 255, 255)) return false;
            }
    }
    return true;
}

// Smoothed, the 6-pixel strokes of the candidate marks are a faint grey in
// which 3, 5, 8 and 9 look alike: they are drawn in full ink down to a
// scale of 0.9 (a 1366 x 768 screen shows the picture at about 0.99); below
// that, with five rows or fewer to a mark, only smoothing keeps them apart.
constexpr double kFullInkMarksFrom = 0.9;

// The candidate marks: hinted to whole pixels, or smoothed, the digits of
// the documented size may stand a row taller or wider than their
// six-by-six-pixel erase boxes, so the font is made a pixel smaller until
// every mark fits the box at this scale.
QFont MarkFont(double scale) {
    QFont font = WindowsFont(kSans, 10 * scale, 5 * scale, 200);
    const bool fullInk = scale >= kFullInkMarksFrom;
    if (fullInk) {
        font = BitmapLike(font);
        font.setHintingPreference(QFont::PreferFullHinting);
    }
    const int box = std::max(1, static_cast<int>(std::floor(6 * scale + 1e-9)));
    // The size that fits, by box, starting size, stretch and smoothing.
    using Key = std::tuple<int, int, int, bool>;
    static std::map<Key, int> fitting;
    const Key key{box, font.pixelSize(), font.stretch(), fullInk};
    if (const auto known = fitting.find(key); known != fitting.end()) {
        font.setPixelSize(known->second);
        return font;
    }
    for (int size = font.pixelSize(); size > 4; --size) {
        font.setPixelSize(size);
        if (MarksFit(font, box, box)) break;
    }
    fitting.emplace(key, font.pixelSize());
    return font;
}

} // namespace

int BaselineInCell(const QFont& font, int cellHeight) {
    const QFontMetrics metrics(font);
    return (cellHeight + metrics.ascent() - metrics.descent()) / 2;
}

FontChoice FontForCode(int code, bool fallback, double scale) {
    const double s = scale > 0 ? scale : 1.0;
    const auto sans = [&](int height, int width, int weight) {
        return Chosen(WindowsFont(kSans, height, width, weight),
                      WindowsFont(kSans, height * s, width * s, weight), height, 0);
    };
    const auto mono = [&](int height, int weight) {
        return Chosen(WindowsFont(kMono, height, 0, weight),
                      BitmapLike(WindowsFont(kMono, height * s, 0, weight)), height, 8);
    };
    switch (code) {
    case 4:
        return Chosen(WindowsFont(kSans, 10, 5, 200), MarkFont(s), 10, 0);
    case 6:
        return sans(15, 8, 200);
    case 20:
        return sans(25, 12, 500);
    case 8:
        // The OEM fixed-pitch stock font: 8 pixels a character, 12 high.
        if (fallback) return sans(15, 8, 200);
        return mono(12, 400);
    case 14:
        // The system fixed-pitch stock font: 8 pixels a character, 15 high, bold strokes.
        if (fallback) return sans(13, 0, 400);
        return mono(15, 700);
    default:
        // The system font: proportional, bold, 16 high.
        if (fallback) return sans(13, 0, 400);
        return sans(16, 0, 700);
    }
}

int StockFontPixelHeight() {
    return FontForCode(8, false).cellHeight;
}

} // namespace rg
