// Opaque pixels written straight into a 32-bit QImage: the fast path of the painter surface.
#include "DirectPixels.h"

#include <algorithm>

namespace rg {
// Refuses null images, a device pixel ratio other than 1, any format but the three 32-bit ones,
// and rows whose byte stride is not a whole number of pixel words; otherwise wraps the image's own
// bits with its stride counted in words.
std::optional<PixelWords> PixelWords::Of(QImage& image) {
    if (image.isNull() || image.devicePixelRatio() != 1.0) return std::nullopt;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return std::nullopt;
    }
    if (image.bytesPerLine() % static_cast<qsizetype>(sizeof(QRgb)) != 0) return std::nullopt;
    return PixelWords(reinterpret_cast<QRgb*>(image.bits()),
                      image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)), image.width(),
                      image.height());
}

void PixelWords::Fill(const DeviceRect& rect, QRgb colour) const {
    // Clips to the image, so a rectangle wholly outside writes nothing. Example: x1 = -3, x2 = 5
    // on a 4-pixel-wide image fills columns 0 to 3.
    const int left = std::max(rect.x1, 0), right = std::min(rect.x2, width_);
    const int top = std::max(rect.y1, 0), bottom = std::min(rect.y2, height_);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        QRgb* const line = first_ + y * wordsPerLine_;
        std::fill(line + left, line + right, colour);
    }
}

void PixelWords::PaintRuns(QPoint at, const std::vector<InkRun>& runs, QRgb colour) const {
    for (const InkRun& run : runs) {
        const int y = at.y() + run.dy;
        if (y < 0 || y >= height_) continue;
        // Each run is clipped on its own: at x 2, dx -5 and length 4 give columns max(-3, 0) = 0
        // up to min(-1 + 4, width) = 1, one pixel.
        const int left = std::max(at.x() + run.dx, 0);
        const int right = std::min(at.x() + run.dx + run.length, width_);
        if (left >= right) continue;
        QRgb* const line = first_ + y * wordsPerLine_;
        std::fill(line + left, line + right, colour);
    }
}

QImage PaddedImage(int width, int height, QImage::Format format) {
    constexpr int kLine = 64;
    const int bytesPerPixel = QImage(1, 1, format).depth() / 8;
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0) return QImage(width, height, format);
    // Example: 1024 pixels of 4 bytes make 64 lines of 64 bytes, an even count, so 65; the owner
    // is 1040 pixels wide with rows 4160 bytes apart.
    int lines = (width * bytesPerPixel + kLine - 1) / kLine;
    if (lines % 2 == 0) ++lines;
    // The wider image owns the memory; the one returned shows its left part
    // and lets it go with its last copy.
    auto* owner = new QImage(lines * kLine / bytesPerPixel, height, format);
    // An owner that could not be made, or whose stride differs from the one asked for, gives a
    // plain unpadded image instead.
    if (owner->isNull() || owner->bytesPerLine() != lines * kLine) {
        delete owner;
        return QImage(width, height, format);
    }
    return QImage(
        owner->bits(), width, height, owner->bytesPerLine(), format,
        [](void* info) { delete static_cast<QImage*>(info); }, owner);
}

std::optional<std::vector<InkRun>> OpaqueRuns(const QImage& image, QRgb colour) {
    // Premultiplied, a fully transparent pixel is the word 0 and an opaque colour keeps its own
    // word.
    const QImage pixels = image.format() == QImage::Format_ARGB32_Premultiplied
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<InkRun> runs;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width();) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            // Gives up at the first pixel that is neither 0 nor the colour; an image without
            // pixels gives an empty list. Example: a row 0 C C 0 C gives runs (1, y, 2) and (4, y,
            // 1).
            if (line[x] != colour) return std::nullopt;
            const int start = x;
            while (x < pixels.width() && line[x] == colour) ++x;
            runs.push_back({start, y, x - start});
        }
    }
    return runs;
}

} // namespace rg
