// Drawing primitives, fonts and saved pictures of the surface, painted with QPainter.
#include "PainterSurface.h"

#include <QFontMetrics>
#include <QString>
#include <QTextLayout>
#include <algorithm>

#include "Palette.h"

namespace rg {

QColor PaletteColor(int index) {
    const std::uint32_t colorref = palette[static_cast<std::size_t>(std::clamp(index, 0, 15))];
    return QColor(RedOf(colorref), GreenOf(colorref), BlueOf(colorref));
}

namespace {

class ImagePicture : public Picture {
  public:
    explicit ImagePicture(QImage image) : image_(std::move(image)) {}
    const QImage& Image() const { return image_; }

  private:
    QImage image_;
};

// Codes 4, 6 and 20 create an Arial font; 8, 14 and 16 pick a stock font,
// unless the fallback turns them into created fonts too.
bool CreatesFont(int code, bool fallback) {
    return code == 4 || code == 6 || code == 20 || (fallback && code == 8);
}

} // namespace

PainterSurface::PainterSurface(QImage& image) : device_(image), image_(&image) {
    currentEntry_ = &Entry(kFontTitle, false);
    currentFont_ = currentEntry_->choice;
}

PainterSurface::PainterSurface(QPaintDevice& device, const QTransform& transform)
    : device_(device), transform_(transform) {
    currentEntry_ = &Entry(kFontTitle, false);
    currentFont_ = currentEntry_->choice;
}

PainterSurface::~PainterSurface() {
    Flush();
}

void PainterSurface::Flush() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

bool PainterSurface::Begin() {
    if (painter_) return painter_->isActive();
    painter_.emplace();
    if (!painter_->begin(&device_)) {
        painter_.reset();
        return false;
    }
    SetUpPainter();
    return true;
}

bool PainterSurface::End() {
    if (!painter_) return false;
    const bool ended = painter_->end();
    painter_.reset();
    return ended;
}

PainterSurface::FontEntry& PainterSurface::Entry(int code, bool fallback) {
    std::unique_ptr<FontEntry>& entry = fonts_[{code, fallback}];
    if (!entry) entry = std::make_unique<FontEntry>(FontForCode(code, fallback), &device_);
    return *entry;
}

QPainter& PainterSurface::Painter() {
    if (!painter_) {
        painter_.emplace(&device_);
        SetUpPainter();
    }
    return *painter_;
}

void PainterSurface::SetUpPainter() {
    painter_->setTransform(transform_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

void PainterSurface::FillPixels(int x1, int y1, int x2, int y2, int paletteIndex) {
    QPainter& painter = Painter();
    const QRect area(QPoint(std::min(x1, x2), std::min(y1, y2)),
                     QPoint(std::max(x1, x2), std::max(y1, y2)));
    if (State().rasterOp == RasterOp::Merge && image_ != nullptr) {
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter.fillRect(area, PaletteColor(paletteIndex));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        painter.fillRect(area, PaletteColor(paletteIndex));
    }
}

void PainterSurface::Line(int x1, int y1, int x2, int y2) {
    // A square pen centred on the line: width div 2 pixels before it and
    // (width - 1) div 2 after, so a width of 2 takes the pixel before.
    const int width = std::max(1, State().lineWidth);
    const int before = width / 2, after = (width - 1) / 2;
    if (x1 == x2 || y1 == y2) {
        FillPixels(std::min(x1, x2) - before, std::min(y1, y2) - before, std::max(x1, x2) + after,
                   std::max(y1, y2) + after, State().pen);
        return;
    }
    QPainter& painter = Painter();
    QPen pen(PaletteColor(State().pen));
    pen.setWidth(State().lineWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    if (State().rasterOp == RasterOp::Merge && image_ != nullptr)
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawLine(x1, y1, x2, y2);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterSurface::Rectangle(int x1, int y1, int x2, int y2) {
    Line(x1, y1, x2, y1);
    Line(x1, y2, x2, y2);
    Line(x1, y1, x1, y2);
    Line(x2, y1, x2, y2);
}

void PainterSurface::FilledRectangle(int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (State().pen == State().fill) {
        // Border and interior in one colour cover the whole rectangle.
        FillPixels(left, top, right, bottom, State().fill);
        return;
    }
    const int inset = std::max(1, State().lineWidth);
    if (right - left >= 2 * inset && bottom - top >= 2 * inset)
        FillPixels(left + inset, top + inset, right - inset, bottom - inset, State().fill);
    const int width = State().lineWidth;
    SetLineWidth(1);
    for (int i = 0; i < inset; ++i) Rectangle(left + i, top + i, right - i, bottom - i);
    SetLineWidth(width);
}

void PainterSurface::FontSelected(int code) {
    // Every selection after the first releases the font the last one created.
    if (!firstFont_) createdFont_.reset();
    firstFont_ = false;
    if (code == kFontPanel && !fontFallback_) {
        if (!stockFontHeight_) stockFontHeight_ = StockFontPixelHeight();
        fontFallback_ = *stockFontHeight_ > 16;
    }
    currentEntry_ = &Entry(code, fontFallback_);
    currentFont_ = currentEntry_->choice;
    if (CreatesFont(code, fontFallback_)) createdFont_ = currentFont_;
}

void PainterSurface::SelectDeviceFont(const QFont& font) {
    firstFont_ = false;
    std::unique_ptr<FontEntry>& entry = deviceFonts_[font.key()];
    if (!entry) {
        const QFontMetrics metrics(font, &device_);
        entry = std::make_unique<FontEntry>(
            FontChoice{font, metrics.ascent() + metrics.descent(), 0}, &device_);
        // A size in points depends on the device's resolution: widths too
        // are measured on the device.
        entry->metrics = metrics;
    }
    currentEntry_ = entry.get();
    currentFont_ = entry->choice;
    createdFont_ = currentFont_;
}

namespace {

// The glyphs of a text as QPainter::drawText would place them with its
// baseline at y = 0 and its left edge at x = 0.
QList<QGlyphRun> ShapeOnBaseline(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    const qreal ascent = line.isValid() ? line.ascent() : 0;
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions) position.ry() -= ascent;
        run.setPositions(positions);
    }
    return runs;
}

// Texts differ in few ways (digits, counts, labels, hints); a surface that
// is handed ever new texts starts its cache afresh now and then.
constexpr std::size_t kMaxShapedTexts = 4096;

} // namespace

const PainterSurface::ShapedText& PainterSurface::Shaped(FontEntry& entry, std::string_view utf8) {
    const std::string key(utf8);
    const auto known = entry.texts.find(key);
    if (known != entry.texts.end()) return known->second;
    if (entry.texts.size() >= kMaxShapedTexts) entry.texts.clear();

    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    ShapedText shaped;
    if (entry.choice.pitch > 0) {
        // Fixed pitch: each character centred in its own cell of the pitch.
        shaped.width = entry.choice.pitch * static_cast<int>(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QString glyph = text.mid(i, 1);
            const int advance = entry.deviceMetrics.horizontalAdvance(glyph);
            const int left =
                entry.choice.pitch * static_cast<int>(i) + (entry.choice.pitch - advance) / 2;
            shaped.pieces.emplace_back(left, ShapeOnBaseline(glyph, entry.choice.font, &device_));
        }
    } else {
        shaped.width = entry.metrics.horizontalAdvance(text);
        shaped.pieces.emplace_back(0, ShapeOnBaseline(text, entry.choice.font, &device_));
    }
    return entry.texts.emplace(key, std::move(shaped)).first->second;
}

int PainterSurface::TextWidth(std::string_view utf8) {
    return Shaped(*currentEntry_, utf8).width;
}

int PainterSurface::TextHeight() {
    return currentEntry_->choice.cellHeight;
}

void PainterSurface::Text(int x, int y, std::string_view utf8) {
    FontEntry& entry = *currentEntry_;
    const ShapedText& shaped = Shaped(entry, utf8);
    QPainter& painter = Painter();
    if (!State().transparentText && shaped.width > 0)
        painter.fillRect(QRect(x, y, shaped.width, entry.choice.cellHeight),
                         PaletteColor(State().fill));
    painter.setPen(PaletteColor(State().pen));
    // The glyphs stand on a baseline one ascent below the top of the cell
    // box; a font whose metrics exceed the cell is centred in it.
    const QFontMetrics& metrics = entry.deviceMetrics;
    const int baseline = y + (entry.choice.cellHeight + metrics.ascent() - metrics.descent()) / 2;
    for (const auto& [left, runs] : shaped.pieces)
        for (const QGlyphRun& run : runs) painter.drawGlyphRun(QPointF(x + left, baseline), run);
}

std::unique_ptr<Picture> PainterSurface::SavePicture(int x1, int y1, int x2, int y2) {
    if (image_ == nullptr) return std::make_unique<ImagePicture>(QImage());
    Flush();
    // The image may hold more device pixels than logical ones (high-density
    // screens); the copy keeps that ratio so it is put back at the same size.
    const double ratio = image_->devicePixelRatio();
    const QRect area(QPoint(static_cast<int>(std::min(x1, x2) * ratio),
                            static_cast<int>(std::min(y1, y2) * ratio)),
                     QPoint(static_cast<int>((std::max(x1, x2) + 1) * ratio) - 1,
                            static_cast<int>((std::max(y1, y2) + 1) * ratio) - 1));
    QImage copy = image_->copy(area);
    copy.setDevicePixelRatio(ratio);
    return std::make_unique<ImagePicture>(std::move(copy));
}

void PainterSurface::PutPicture(const Picture& picture, int x, int y) {
    const auto* saved = dynamic_cast<const ImagePicture*>(&picture);
    if (saved == nullptr || saved->Image().isNull()) return;
    QPainter& painter = Painter();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), saved->Image());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace rg
