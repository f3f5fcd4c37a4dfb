// The drawing surface over a QPainter: the screen's QImage backing store, or a printer page.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "DeviceGrid.h"
#include "DirectPixels.h"
#include "Fonts.h"
#include "Surface.h"

namespace rg {

QColor PaletteColor(int index);

// Paints every primitive with one QPainter that is opened on first use and
// closed by Flush, so the widget can show the image between batches.
// Pictures can be saved only when the device is a QImage.
//
// On an image the picture may be drawn at any scale: coordinates stay
// picture pixels, and every primitive is mapped to whole device pixels by
// the DeviceGrid (lines snapped, never vanishing), text is drawn in fonts
// made for the scaled size. At scale 1 and ratio 1 a picture pixel is an
// image pixel.
class PainterSurface : public Surface {
  public:
    // image: the screen backing store (pictures work).
    explicit PainterSurface(QImage& image);
    // Any other paint device (a printer page); the transform maps the
    // surface's pixels to the device.
    PainterSurface(QPaintDevice& device, const QTransform& transform);
    ~PainterSurface() override;

    // Ends the current painter so the device can be read or shown.
    void Flush();

    // Draws from now on at scale x devicePixelRatio device pixels per
    // picture pixel (the image must be that much larger than the picture).
    // Fonts are made anew for the size; what was drawn is not redrawn.
    void SetScale(double scale, double devicePixelRatio = 1.0);
    double Scale() const { return scale_; }
    double DevicePixelRatio() const { return devicePixelRatio_; }
    // Device pixels per picture pixel.
    double Factor() const { return grid_.Factor(); }
    // The device pixels a filled rectangle (x1, y1)-(x2, y2) covers.
    QRect DeviceArea(int x1, int y1, int x2, int y2) const;

    // For a printer page: opens the painter now rather than on first use,
    // false when the device refuses (a document that cannot start); End
    // closes it, false when the device reports a failure on closing.
    bool Begin();
    bool End();
    // Makes a font given by family, size and weight current instead of a
    // font code (the printer's fonts, sized in points for the device). It
    // counts as the created font: the next selection releases it.
    void SelectDeviceFont(const QFont& font);

    bool FontFallback() const override { return fontFallback_; }
    void Line(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FilledRectangle(int x1, int y1, int x2, int y2) override;
    void Text(int x, int y, std::string_view utf8) override;
    int TextWidth(std::string_view utf8) override;
    int TextHeight() override;
    std::unique_ptr<Picture> SavePicture(int x1, int y1, int x2, int y2) override;
    void PutPicture(const Picture& picture, int x, int y) override;

    // Lets a window element (the clock label) paint with Qt directly, in
    // device pixels (see DeviceArea and Factor).
    void PaintDirect(const std::function<void(QPainter&)>& paint) {
        paint(Painter());
        textPen_.reset();
    }

    // How many fonts the surface has created and not yet released (at most one).
    int LiveCreatedFonts() const { return createdFont_ ? 1 : 0; }

  protected:
    void FontSelected(int code) override;

  private:
    // A text laid out once in one font: its TextWidth (picture pixels) and
    // the shaped glyphs standing on the baseline. A fixed-pitch text is one
    // piece per character (cell: its place, advance: its device width),
    // centred in its cell; a proportional text is one piece at the left edge.
    // A piece in a full-ink font that is drawn again and again is also kept
    // as an image per pen colour (offset: its top-left from the pen position
    // on the baseline): copying those few pixels is several times faster
    // than drawing the glyphs, and the marks come by the thousand.
    struct InkedPiece {
        int pen = 0;
        QImage image;
        QPoint offset;
        std::vector<InkRun> runs; // the image's pixels, when all are the pen colour
        bool direct = false;      // runs hold every pixel
    };
    struct ShapedPiece {
        int cell = -1;
        int advance = 0;
        QList<QGlyphRun> runs;
        int drawn = 0; // times drawn as glyphs
        std::vector<InkedPiece> inked;
    };
    struct ShapedText {
        int width = 0;
        std::vector<ShapedPiece> pieces;
    };

    // A font code resolved once per surface and scale: building a QFont and
    // its metrics, and shaping a text, is far slower than drawing a digit,
    // and a board redraw selects a font for every cell and writes the same
    // few digits and labels again and again.
    struct FontEntry {
        FontEntry(const FontChoice& font, const QFont& drawn, QPaintDevice* device)
            : choice(font), drawFont(drawn), deviceMetrics(drawn, device), metrics(font.font),
              fullInk((drawn.styleStrategy() & QFont::NoAntialias) != 0) {}
        FontChoice choice;          // picture pixels: cell height, pitch, widths
        QFont drawFont;             // the font the glyphs are drawn in, at the scale
        QFontMetrics deviceMetrics; // ascent, descent and glyph advances as drawn
        QFontMetrics metrics;       // TextWidth of the proportional fonts
        bool fullInk;               // drawn without smoothing
        std::unordered_map<std::string, ShapedText> texts; // by the UTF-8 text
        std::array<ShapedText*, 128> singles{};            // the ASCII characters among them
    };

    QPainter& Painter();
    // The image's words when primitives may write them directly (see
    // DirectPixels.h), with the painter begun; null otherwise.
    const PixelWords* Direct();
    void SetUpPainter(); // transform and render hints of a freshly begun painter
    // Fills the picture pixels x1..x2, y1..y2 (inclusive, any order) with a
    // palette colour, under the current raster operation unless plain.
    void FillPixels(int x1, int y1, int x2, int y2, int paletteIndex, bool plain = false);
    // Paints device rectangles in a palette colour.
    void PaintDevice(const std::vector<DeviceRect>& rects, int paletteIndex, bool merge);
    FontEntry& Entry(int code, bool fallback);
    ShapedText& Shaped(FontEntry& entry, std::string_view utf8);
    // The piece as an image in the current pen colour; null once more
    // when it has not been drawn often enough yet to be worth one.
    const InkedPiece* Inked(const FontEntry& entry, ShapedPiece& piece);

    QPaintDevice& device_;
    QImage* image_ = nullptr;
    double scale_ = 1.0;
    double devicePixelRatio_ = 1.0;
    DeviceGrid grid_;
    QTransform transform_;
    std::optional<QPainter> painter_;
    std::optional<PixelWords> direct_; // while painter_ is active on a directly writable image
    std::optional<int> textPen_;       // the palette colour the painter's pen has, if known
    bool fontFallback_ = false;
    bool firstFont_ = true;
    bool createdFont_ = false; // the last selection created a font, not yet released
    std::map<std::pair<int, bool>, std::unique_ptr<FontEntry>> fonts_;
    std::array<std::array<FontEntry*, 32>, 2> entryByCode_{};   // fonts_ by fallback, then code
    std::map<QString, std::unique_ptr<FontEntry>> deviceFonts_; // by QFont::key
    FontEntry* currentEntry_ = nullptr;
    std::optional<int> stockFontHeight_;
};

} // namespace rg
