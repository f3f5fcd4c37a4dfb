// The painter surface on a QImage: primitives with both ends included, thick lines, raster ops,
// text, pictures, fonts.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

#include "PainterSurface.h"
#include "Palette.h"

namespace rg {

// Checks PainterSurface against pixel-exact expectations on small RGB32 images filled with the
// background palette colour.
class SurfaceTest : public QObject {
    Q_OBJECT

  private:
    static QImage Blank() {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(PaletteColor(kBackground));
        return image;
    }
    static bool Is(const QImage& image, int x, int y, int index) {
        return image.pixelColor(x, y) == PaletteColor(index);
    }

  private slots:
    // The backing store's rows lie an odd number of cache lines apart; the
    // image paints, compares and copies as any other (a copy keeps its
    // pixels when the original is painted again).
    void PaddedImageRowsAndCopies() {
        for (int width : {1, 16, 1024, 1280, 2048, 2560}) {
            QImage image = PaddedImage(width, 40, QImage::Format_RGB32);
            QCOMPARE(image.width(), width);
            QCOMPARE(image.height(), 40);
            // A plain 1024-wide RGB32 row is 4096 bytes, exactly 64 cache lines and so even; this
            // check fails unless PaddedImage widens such rows to an odd count of 64-byte lines.
            QVERIFY2(image.bytesPerLine() % 64 == 0 && (image.bytesPerLine() / 64) % 2 == 1,
                     qPrintable(QString::number(width)));
            image.fill(PaletteColor(kBackground));
            QImage plain(width, 40, QImage::Format_RGB32);
            plain.fill(PaletteColor(kBackground));
            // QImage equality compares size, format and pixels, so the row padding must not make
            // the padded image differ from an unpadded one.
            QCOMPARE(image, plain);
            // The copy shares pixel data with image until one of them is written; painting below
            // must detach it so before still equals plain.
            const QImage before = image;
            {
                // The surface lives only inside this block, so its destruction ends painting
                // before the pixels are read; tests that keep a surface alive call Flush instead.
                PainterSurface surface(image);
                surface.SetPen(kBlack);
                surface.SetFill(kBlack);
                // The inclusive corners (0, 0) and (width - 1, 39) cover the whole image; at width
                // 1 this is a single column.
                surface.FilledRectangle(0, 0, width - 1, 39);
            }
            QVERIFY(Is(image, width - 1, 39, kBlack));
            QCOMPARE(before, plain);
        }
    }

    void PaletteFollowsColorrefByteOrder() {
        QCOMPARE(PaletteColor(kRed), QColor(218, 0, 0));
        QCOMPARE(PaletteColor(kBlue), QColor(0, 0, 188));
        QCOMPARE(PaletteColor(kBackground), QColor(180, 201, 208));
        QCOMPARE(PaletteColor(14), QColor(0, 255, 255));
    }

    void LinesIncludeBothEnds() {
        QImage image = Blank();
        {
            PainterSurface surface(image);
            surface.SetPen(kBlack);
            surface.Line(10, 5, 20, 5);
            // Drawn from the larger y to the smaller one, so both ends must still be included when
            // the order is reversed.
            surface.Line(30, 20, 30, 10);
        }
        QVERIFY(Is(image, 10, 5, kBlack));
        QVERIFY(Is(image, 20, 5, kBlack));
        QVERIFY(Is(image, 9, 5, kBackground));
        QVERIFY(Is(image, 21, 5, kBackground));
        QVERIFY(Is(image, 10, 4, kBackground) && Is(image, 10, 6, kBackground));
        QVERIFY(Is(image, 30, 10, kBlack) && Is(image, 30, 20, kBlack));
        QVERIFY(Is(image, 30, 9, kBackground) && Is(image, 30, 21, kBackground));
    }

    void ThickLinesTakeThePixelBeforeTheCoordinate() {
        QImage image = Blank();
        {
            PainterSurface surface(image);
            surface.SetPen(kBlue);
            surface.SetLineWidth(2);
            // With width 2 each edge takes the pixel before its coordinate: the left edge at 10
            // covers columns 9 and 10, the right edge at 30 covers 29 and 30, and 8, 11, 28 and 31
            // stay background.
            surface.Rectangle(10, 10, 30, 30);
        }
        for (int x : {9, 10, 29, 30}) QVERIFY(Is(image, x, 20, kBlue));
        for (int x : {8, 11, 28, 31}) QVERIFY(Is(image, x, 20, kBackground));
        for (int y : {9, 10, 29, 30}) QVERIFY(Is(image, 20, y, kBlue));
        QVERIFY(Is(image, 9, 9, kBlue));
        QVERIFY(Is(image, 30, 30, kBlue));
    }

    void FilledRectangleHasPenBorderAndFillInterior() {
        QImage image = Blank();
        {
            PainterSurface surface(image);
            surface.SetPen(kBlack);
            surface.SetFill(kWhite);
            surface.FilledRectangle(5, 5, 15, 12);
        }
        // The pen border lies on the inclusive outline (x 5 to 15, y 5 to 12), so the white fill
        // only spans x 6 to 14, y 6 to 11.
        QVERIFY(Is(image, 5, 5, kBlack) && Is(image, 15, 12, kBlack) && Is(image, 15, 8, kBlack));
        QVERIFY(Is(image, 6, 6, kWhite) && Is(image, 14, 11, kWhite));
        QVERIFY(Is(image, 16, 8, kBackground) && Is(image, 4, 8, kBackground));
    }

    void MergeOrsThePenIntoThePixels() {
        QImage image = Blank();
        {
            PainterSurface surface(image);
            // Merge combines pen and pixel by bitwise OR instead of replacing the pixel.
            surface.SetRasterOp(RasterOp::Merge);
            surface.SetPen(kDarkGrey);
            surface.Line(0, 0, 10, 0);
            surface.SetPen(kBlack);
            surface.Line(0, 1, 10, 1);
        }
        // (180, 201, 208) | (64, 64, 64) = (244, 201, 208); black leaves the pixel.
        QCOMPARE(image.pixelColor(5, 0), QColor(244, 201, 208));
        QVERIFY(Is(image, 5, 1, kBackground));
    }

    void PicturesRestoreWhatWasUnderThem() {
        QImage image = Blank();
        PainterSurface surface(image);
        surface.SetPen(kRed);
        surface.Line(0, 10, 63, 10);
        // Saves the inclusive area x 5 to 20, y 5 to 15, which the red line at row 10 crosses.
        const std::unique_ptr<Picture> saved = surface.SavePicture(5, 5, 20, 15);
        surface.SetPen(kWhite);
        surface.SetFill(kWhite);
        surface.FilledRectangle(0, 0, 63, 47);
        // Putting the picture back at its own origin restores exactly that area, so column 21 and
        // column 4 keep the white fill.
        surface.PutPicture(*saved, 5, 5);
        // The surface is still alive here, so pending drawing is flushed before pixels are read.
        surface.Flush();
        QVERIFY(Is(image, 5, 10, kRed) && Is(image, 20, 10, kRed));
        QVERIFY(Is(image, 21, 10, kWhite) && Is(image, 4, 10, kWhite));
        QVERIFY(Is(image, 10, 5, kBackground) && Is(image, 10, 15, kBackground));
    }

    void OpaqueTextFillsItsBoxTransparentTextDoesNot() {
        QImage image = Blank();
        PainterSurface surface(image);
        surface.SelectFont(kFontPanel);
        // Six characters at 8 pixels each give 48.
        QCOMPARE(surface.TextWidth("Anzahl"), 48); // fixed pitch, 8 pixels a character
        surface.SetPen(kBlack);
        surface.SetFill(kWhite);
        surface.SetTransparentText(false);
        // Two opaque spaces fill a 16 by 12 box from (2, 2) to (17, 13), which the checks below
        // probe at both corners and one pixel past the right edge.
        surface.Text(2, 2, "  ");
        surface.SetTransparentText(true);
        // Transparent text must leave no white in its box while its glyphs still darken more than
        // five pixels.
        surface.Text(2, 20, "Ä8");
        surface.Flush();
        QVERIFY(Is(image, 2, 2, kWhite) && Is(image, 17, 13, kWhite));
        QVERIFY(Is(image, 18, 2, kBackground));
        int dark = 0, white = 0;
        for (int y = 20; y < 32; ++y)
            for (int x = 2; x < 18; ++x) {
                dark += image.pixelColor(x, y).lightness() < 100;
                white += Is(image, x, y, kWhite);
            }
        QVERIFY(dark > 5);
        QCOMPARE(white, 0);
    }

    void AtMostOneCreatedFontAndFallbackStaysOff() {
        QImage image = Blank();
        PainterSurface surface(image);
        surface.SelectFont(kFontValue);
        QCOMPARE(surface.LiveCreatedFonts(), 1);
        surface.SelectFont(kFontMarks);
        // Selecting a second created font replaces the first, so the count stays at one.
        QCOMPARE(surface.LiveCreatedFonts(), 1);
        surface.SelectFont(kFontTitle); // a stock font releases the created one
        QCOMPARE(surface.LiveCreatedFonts(), 0);
        surface.SelectFont(kFontPanel);
        QVERIFY(!surface.FontFallback()); // the stock panel font is 12 pixels high
        // The surface state records the code of the last selected font.
        QCOMPARE(surface.State().fontCode, kFontPanel);
    }
};

} // namespace rg

QTEST_MAIN(rg::SurfaceTest)
#include "SurfaceTest.moc"
