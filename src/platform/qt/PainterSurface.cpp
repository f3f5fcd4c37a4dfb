// Drawing primitives, fonts and saved pictures of the surface, painted with QPainter.
#include "PainterSurface.h"

#include <QFontMetrics>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "DirectPixels.h"
#include "Palette.h"

namespace rg {

QColor PaletteColor(int index) {
    // Asked for with every primitive: made once.
    static const std::array<QColor, palette.size()> colours = [] {
        std::array<QColor, palette.size()> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = QColor(RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i]));
        return made;
    }();
    return colours[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(palette.size()) - 1))];
}

namespace {

// The opaque 32-bit word of a palette colour, as the direct paths write it.
QRgb PaletteWord(int index) {
    static const std::array<QRgb, palette.size()> words = [] {
        std::array<QRgb, palette.size()> made;
        for (std::size_t i = 0; i < made.size(); ++i)
            made[i] = PaletteColor(static_cast<int>(i)).rgb();
        return made;
    }();
    return words[static_cast<std::size_t>(
        std::clamp(index, 0, static_cast<int>(palette.size()) - 1))];
}

// Codes 4, 6 and 20 create an Arial font; 8, 14 and 16 pick a stock font,
// unless the fallback turns them into created fonts too.
bool CreatesFont(int code, bool fallback) {
    return code == 4 || code == 6 || code == 20 || (fallback && code == 8);
}

} // namespace

PainterSurface::PainterSurface(QImage& image) : device_(image), image_(&image) {
    currentEntry_ = &Entry(kFontTitle, false);
}

PainterSurface::PainterSurface(QPaintDevice& device, const QTransform& transform)
    : device_(device), transform_(transform) {
    currentEntry_ = &Entry(kFontTitle, false);
}

PainterSurface::~PainterSurface() {
    Flush();
}

void PainterSurface::Flush() {
    if (painter_) {
        painter_->end();
        painter_.reset();
        direct_.reset();
    }
}

void PainterSurface::SetScale(double scale, double devicePixelRatio) {
    Flush();
    scale_ = scale > 0 ? scale : 1.0;
    devicePixelRatio_ = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const double factor = scale_ * devicePixelRatio_;
    // The picture pixels the image holds, for the record of line pixels.
    const int width = image_ ? static_cast<int>(std::ceil(image_->width() / factor)) + 1 : 0;
    const int height = image_ ? static_cast<int>(std::ceil(image_->height() / factor)) + 1 : 0;
    grid_ = DeviceGrid(factor, width, height);
    // Fonts and shaped texts are made for one size.
    fonts_.clear();
    for (auto& byCode : entryByCode_) byCode.fill(nullptr);
    deviceFonts_.clear();
    currentEntry_ = &Entry(State().fontCode, fontFallback_);
}

QRect PainterSurface::DeviceArea(int x1, int y1, int x2, int y2) const {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    return QRect(QPoint(grid_.Edge(left), grid_.Edge(top)),
                 QPoint(grid_.Edge(right + 1) - 1, grid_.Edge(bottom + 1) - 1));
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
    direct_.reset();
    return ended;
}

PainterSurface::FontEntry& PainterSurface::Entry(int code, bool fallback) {
    // Fonts are selected for every cell: the codes in use are kept by index.
    const bool indexed = code >= 0 && code < static_cast<int>(entryByCode_[0].size());
    if (indexed && entryByCode_[fallback][static_cast<std::size_t>(code)] != nullptr)
        return *entryByCode_[fallback][static_cast<std::size_t>(code)];
    std::unique_ptr<FontEntry>& entry = fonts_[{code, fallback}];
    if (!entry) {
        const FontChoice choice = FontForCode(code, fallback);
        const double factor = grid_.Factor();
        const QFont drawn = factor == 1.0 ? choice.font : FontForCode(code, fallback, factor).font;
        entry = std::make_unique<FontEntry>(choice, drawn, &device_);
    }
    if (indexed) entryByCode_[fallback][static_cast<std::size_t>(code)] = entry.get();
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
    textPen_.reset();
    // Begun on an image, so the image is not shared while its words are
    // written, and it is replaced only after the painter ends.
    direct_.reset();
    if (image_ != nullptr && transform_.isIdentity()) direct_ = PixelWords::Of(*image_);
    painter_->setTransform(transform_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

const PixelWords* PainterSurface::Direct() {
    Painter();
    return direct_ ? &*direct_ : nullptr;
}

void PainterSurface::PaintDevice(const std::vector<DeviceRect>& rects, int paletteIndex,
                                 bool merge) {
    if (const PixelWords* words = merge ? nullptr : Direct()) {
        for (const DeviceRect& rect : rects) words->Fill(rect, PaletteWord(paletteIndex));
        return;
    }
    const QColor colour = PaletteColor(paletteIndex);
    QPainter& painter = Painter();
    if (merge) painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    for (const DeviceRect& rect : rects)
        painter.fillRect(QRect(rect.x1, rect.y1, rect.x2 - rect.x1, rect.y2 - rect.y1), colour);
    if (merge) painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void PainterSurface::FillPixels(int x1, int y1, int x2, int y2, int paletteIndex, bool plain) {
    const bool merge = !plain && State().rasterOp == RasterOp::Merge && image_ != nullptr;
    PaintDevice(grid_.Fill(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)),
                paletteIndex, merge);
}

void PainterSurface::Line(int x1, int y1, int x2, int y2) {
    // A square pen centred on the line: width div 2 pixels before it and
    // (width - 1) div 2 after, so a width of 2 takes the pixel before.
    const int width = std::max(1, State().lineWidth);
    const int before = width / 2, after = (width - 1) / 2;
    const bool merge = State().rasterOp == RasterOp::Merge && image_ != nullptr;
    if (x1 == x2 || y1 == y2) {
        PaintDevice(grid_.Line(std::min(x1, x2) - before, std::min(y1, y2) - before,
                               std::max(x1, x2) + after, std::max(y1, y2) + after),
                    State().pen, merge);
        return;
    }
    QPainter& painter = Painter();
    QPen pen(PaletteColor(State().pen));
    pen.setWidth(State().lineWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    textPen_.reset();
    if (merge) painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    const bool scaled = grid_.Factor() != 1.0;
    if (scaled) {
        painter.save();
        painter.scale(grid_.Factor(), grid_.Factor());
    }
    painter.drawLine(x1, y1, x2, y2);
    if (scaled) painter.restore();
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
    // The border first: the interior then starts right after its lines,
    // whatever the scale does to the odd device pixels.
    const int inset = std::max(1, State().lineWidth);
    const int width = State().lineWidth;
    SetLineWidth(1);
    for (int i = 0; i < inset; ++i) Rectangle(left + i, top + i, right - i, bottom - i);
    SetLineWidth(width);
    if (right - left >= 2 * inset && bottom - top >= 2 * inset)
        FillPixels(left + inset, top + inset, right - inset, bottom - inset, State().fill);
}

void PainterSurface::FontSelected(int code) {
    // Every selection after the first releases the font the last one created.
    if (!firstFont_) createdFont_ = false;
    firstFont_ = false;
    if (code == kFontPanel && !fontFallback_) {
        if (!stockFontHeight_) stockFontHeight_ = StockFontPixelHeight();
        fontFallback_ = *stockFontHeight_ > 16;
    }
    currentEntry_ = &Entry(code, fontFallback_);
    if (CreatesFont(code, fontFallback_)) createdFont_ = true;
}

void PainterSurface::SelectDeviceFont(const QFont& font) {
    firstFont_ = false;
    std::unique_ptr<FontEntry>& entry = deviceFonts_[font.key()];
    if (!entry) {
        const QFontMetrics metrics(font, &device_);
        entry = std::make_unique<FontEntry>(
            FontChoice{font, metrics.ascent() + metrics.descent(), 0, metrics.ascent()}, font,
            &device_);
        // A size in points depends on the device's resolution: widths too
        // are measured on the device.
        entry->metrics = metrics;
    }
    currentEntry_ = entry.get();
    createdFont_ = true;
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

PainterSurface::ShapedText& PainterSurface::Shaped(FontEntry& entry, std::string_view utf8) {
    // Marks and cell values are single characters, drawn by the hundred.
    const bool single = utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 128;
    if (single && entry.singles[static_cast<unsigned char>(utf8[0])] != nullptr)
        return *entry.singles[static_cast<unsigned char>(utf8[0])];
    const std::string key(utf8);
    const auto known = entry.texts.find(key);
    if (known != entry.texts.end()) return known->second;
    if (entry.texts.size() >= kMaxShapedTexts) {
        entry.texts.clear();
        entry.singles.fill(nullptr);
    }

    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    ShapedText shaped;
    if (entry.choice.pitch > 0) {
        // Fixed pitch: each character centred in its own cell of the pitch.
        shaped.width = entry.choice.pitch * static_cast<int>(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QString glyph = text.mid(i, 1);
            shaped.pieces.push_back({static_cast<int>(i),
                                     entry.deviceMetrics.horizontalAdvance(glyph),
                                     ShapeOnBaseline(glyph, entry.drawFont, &device_),
                                     0,
                                     {}});
        }
    } else {
        shaped.width = entry.metrics.horizontalAdvance(text);
        shaped.pieces.push_back({-1, 0, ShapeOnBaseline(text, entry.drawFont, &device_), 0, {}});
    }
    ShapedText& kept = entry.texts.emplace(key, std::move(shaped)).first->second;
    if (single) entry.singles[static_cast<unsigned char>(utf8[0])] = &kept;
    return kept;
}

int PainterSurface::TextWidth(std::string_view utf8) {
    return Shaped(*currentEntry_, utf8).width;
}

int PainterSurface::TextHeight() {
    return currentEntry_->choice.cellHeight;
}

void PainterSurface::Text(int x, int y, std::string_view utf8) {
    FontEntry& entry = *currentEntry_;
    ShapedText& shaped = Shaped(entry, utf8);
    const int cellHeight = entry.choice.cellHeight;
    if (!State().transparentText && shaped.width > 0)
        FillPixels(x, y, x + shaped.width - 1, y + cellHeight - 1, State().fill, true);
    QPainter& painter = Painter();
    // Setting a pen is not free, and marks and digits come by the thousand.
    if (textPen_ != State().pen) {
        painter.setPen(PaletteColor(State().pen));
        textPen_ = State().pen;
    }
    const int left = grid_.Edge(x);
    const int baseline = grid_.Edge(y + entry.choice.baseline);
    const int pitch = entry.choice.pitch;
    for (ShapedPiece& piece : shaped.pieces) {
        int offset = 0;
        if (piece.cell >= 0) {
            const int cellLeft = grid_.Edge(x + pitch * piece.cell);
            const int cellWidth = grid_.Edge(x + pitch * (piece.cell + 1)) - cellLeft;
            offset = cellLeft - left + (cellWidth - piece.advance) / 2;
        }
        const QPoint at(left + offset, baseline);
        if (const InkedPiece* inked = Inked(entry, piece)) {
            if (const PixelWords* words = inked->direct ? Direct() : nullptr)
                words->PaintRuns(at + inked->offset, inked->runs, PaletteWord(inked->pen));
            else if (!inked->image.isNull())
                painter.drawImage(at + inked->offset, inked->image);
            continue;
        }
        for (const QGlyphRun& run : piece.runs) painter.drawGlyphRun(at, run);
    }
}

const PainterSurface::InkedPiece* PainterSurface::Inked(const FontEntry& entry,
                                                        ShapedPiece& piece) {
    if (!entry.fullInk || image_ == nullptr) return nullptr;
    const int pen = State().pen;
    for (const InkedPiece& inked : piece.inked)
        if (inked.pen == pen) return &inked;
    // Made only for pieces that come again and again (the marks, the digits
    // of the counts), so a new scale does not pay for every label.
    if (++piece.drawn < 4) return nullptr;
    // The glyphs drawn on a transparent ground with room all round, then cut
    // to the pixels they inked: each is the pen colour or untouched.
    const QFontMetrics& metrics = entry.deviceMetrics;
    const int margin = metrics.height() + 2;
    QImage canvas(piece.advance + metrics.maxWidth() + 2 * margin, metrics.height() + 2 * margin,
                  QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    const QPoint origin(margin, margin + metrics.ascent());
    {
        QPainter painter(&canvas);
        painter.setPen(PaletteColor(pen));
        for (const QGlyphRun& run : piece.runs) painter.drawGlyphRun(origin, run);
    }
    int left = canvas.width(), right = -1, top = canvas.height(), bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    const QRect inked = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    InkedPiece made;
    made.pen = pen;
    if (!inked.isEmpty()) made.image = canvas.copy(inked);
    made.offset = inked.topLeft() - origin;
    // Glyphs drawn without smoothing ink whole pixels: written as runs of
    // the pen colour, without a painter call per mark.
    if (std::optional<std::vector<InkRun>> runs = OpaqueRuns(made.image, PaletteWord(pen))) {
        made.runs = std::move(*runs);
        made.direct = true;
    }
    piece.inked.push_back(std::move(made));
    return &piece.inked.back();
}

namespace {

// A saved rectangle: its device pixels, where they started, and the
// picture pixels and scale they were taken at, with the record of the line
// pixels in it.
class ImagePicture : public Picture {
  public:
    QImage image;
    QPoint deviceOrigin;
    QRect area; // picture pixels
    double factor = 1.0;
    std::vector<std::uint8_t> lines;
};

} // namespace

std::unique_ptr<Picture> PainterSurface::SavePicture(int x1, int y1, int x2, int y2) {
    auto picture = std::make_unique<ImagePicture>();
    if (image_ == nullptr) return picture;
    Flush();
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    const DeviceRect covering = grid_.Covering(left, top, right, bottom);
    picture->deviceOrigin = QPoint(covering.x1, covering.y1);
    picture->image = image_->copy(
        QRect(covering.x1, covering.y1, covering.x2 - covering.x1, covering.y2 - covering.y1));
    picture->area = QRect(QPoint(left, top), QPoint(right, bottom));
    picture->factor = grid_.Factor();
    picture->lines = grid_.SaveLines(left, top, right, bottom);
    return picture;
}

void PainterSurface::PutPicture(const Picture& picture, int x, int y) {
    const auto* saved = dynamic_cast<const ImagePicture*>(&picture);
    if (saved == nullptr || saved->image.isNull()) return;
    const QRect area = saved->area.translated(x - saved->area.left(), y - saved->area.top());
    QPainter& painter = Painter();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (saved->factor == grid_.Factor()) {
        const DeviceRect covering =
            grid_.Covering(area.left(), area.top(), area.right(), area.bottom());
        painter.drawImage(QPoint(covering.x1, covering.y1), saved->image);
        grid_.RestoreLines(area.left(), area.top(), area.right(), area.bottom(), saved->lines);
    } else {
        // Taken before the scale changed: stretched over the same picture
        // pixels (the redraw that follows a change of scale replaces it).
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QRectF source(
            QPointF(saved->area.left() * saved->factor - saved->deviceOrigin.x(),
                    saved->area.top() * saved->factor - saved->deviceOrigin.y()),
            QSizeF(saved->area.width() * saved->factor, saved->area.height() * saved->factor));
        painter.drawImage(QRectF(DeviceArea(area.left(), area.top(), area.right(), area.bottom())),
                          saved->image, source);
        painter.restore();
        grid_.RestoreLines(area.left(), area.top(), area.right(), area.bottom(), {});
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace rg
