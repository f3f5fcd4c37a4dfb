// Opaque pixels written straight into a 32-bit QImage: the fast path of the painter surface.
#pragma once

#include <QImage>
#include <QPoint>
#include <optional>
#include <vector>

#include "DeviceGrid.h"

namespace rg {

// A row of ink pixels of a glyph image: dx, dy from its top-left corner.
struct InkRun {
    int dx = 0;
    int dy = 0;
    int length = 0;
};

// The pixel words of an image that can be written directly with the same
// result as QPainter's raster engine: 32 bits per pixel (an opaque colour
// is the same word in all three such formats) and one image pixel per
// device pixel. Taken while a painter is active on the image, so the image
// is not shared and its words stay where they are until the painter ends.
class PixelWords {
  public:
    // None when the image's pixels cannot be written directly.
    static std::optional<PixelWords> Of(QImage& image);

    // Fills the device rectangle (x2, y2 exclusive) with an opaque colour,
    // clipped to the image.
    void Fill(const DeviceRect& rect, QRgb colour) const;
    // Writes the runs with their top-left corner at `at`, clipped to the image.
    void PaintRuns(QPoint at, const std::vector<InkRun>& runs, QRgb colour) const;

  private:
    PixelWords(QRgb* first, qsizetype wordsPerLine, int width, int height)
        : first_(first), wordsPerLine_(wordsPerLine), width_(width), height_(height) {}
    QRgb* first_;
    qsizetype wordsPerLine_;
    int width_;
    int height_;
};

// A 32-bit image whose rows lie an odd number of 64-byte cache lines
// apart. A row of 1024 pixels is 4096 bytes: every row of a cell would fall
// into the same few sets of the processor's first-level cache, and drawing
// a cell (its ground, then its marks) would push its own rows out again.
// The padding is not part of the picture; painting and copying behave as
// with any QImage.
QImage PaddedImage(int width, int height, QImage::Format format);

// The runs of an image whose every pixel is either the opaque colour or
// fully transparent; none when some pixel is anything else (a smoothed
// edge), so the image must be drawn with QPainter.
std::optional<std::vector<InkRun>> OpaqueRuns(const QImage& image, QRgb colour);

} // namespace rg
