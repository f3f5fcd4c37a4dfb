// Drawing at a scale: snapped device pixels, solid lines at every scale, full-ink marks that are
// told apart and erased cleanly, the panel font in full ink.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>
#include <cmath>
#include <set>
#include <vector>

#include "BoardDrawing.h"
#include "DeviceGrid.h"
#include "Layout.h"
#include "MainScreen.h"
#include "UiTestSupport.h"

namespace rg {

using namespace uitest;

namespace {

struct ScaleCase {
    double scale;
    double ratio;
};

// The scales tried, each at device pixel ratio 1 and 2.
const ScaleCase kScales[] = {{0.75, 1}, {1, 1}, {1.25, 1}, {2, 1},
                             {0.75, 2}, {1, 2}, {1.25, 2}, {2, 2}};

QString Name(const ScaleCase& c) {
    return QStringLiteral("scale %1 ratio %2").arg(c.scale).arg(c.ratio);
}

// The window's picture at a factor, in the background colour.
QImage ScaledPicture(double factor) {
    const DeviceGrid grid(factor, 0, 0);
    QImage image(grid.Edge(kPictureWidth), grid.Edge(kPictureHeight), QImage::Format_RGB32);
    image.fill(PaletteColor(kBackground));
    return image;
}

// The whole window's picture (screen, board with clues, values, a red one,
// tinted ones, a framed cell, marks, and a number pad) drawn twice, so the
// second time the marks and digits come from their kept glyph images.
QImage WholePicture(QImage::Format format, const ScaleCase& c, bool digits) {
    const DeviceGrid grid(c.scale * c.ratio, 0, 0);
    QImage image(grid.Edge(kPictureWidth), grid.Edge(kPictureHeight), format);
    image.fill(PaletteColor(kBackground));
    const Board board = SampleBoard();
    GameState state;
    state.showDigits = digits;
    CellHighlights highlights;
    highlights.cursor = {5, 5, 5};
    highlights.tintValue = 4;
    for (const CellRef& cell : {CellRef{5, 1, 1}, CellRef{5, 2, 2}, CellRef{1, 9, 9}})
        highlights.red.Add(cell.grid, cell.column, cell.row);
    PainterSurface surface(image);
    surface.SetScale(c.scale, c.ratio);
    for (int pass = 0; pass < 2; ++pass) {
        DrawState shown;
        DrawMainScreen(surface, state, shown);
        RedrawBoard(surface, board, state, shown, highlights);
        DrawNumberPad(surface, state, 300, 200, 5);
    }
    surface.Flush();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The pixels of two pictures of one size that differ by more than a
// rounding (2) in some channel.
int FarApart(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2 ||
                     std::abs(qBlue(p) - qBlue(q)) > 2;
        }
    return count;
}

// Ink of a device rectangle as a bitmap (dark pixels), row by row.
std::vector<bool> Bitmap(const QImage& image, const QRect& area) {
    std::vector<bool> bits;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            bits.push_back(image.pixelColor(x, y).lightness() < 128);
    return bits;
}

} // namespace

class ScaledDrawingTest : public QObject {
    Q_OBJECT

  private slots:
    // Edges are monotone and snapped; a line is round(factor) device pixels
    // wide (at least 1); a whole factor needs no record of lines.
    void DeviceGridSnapsEdgesAndLineWidths() {
        struct Case {
            double factor;
            int lineWidth;
            bool whole;
        };
        const Case cases[] = {{0.6, 1, false},       {0.75, 1, false}, {1, 1, true},
                              {1.2421875, 1, false}, {1.5, 2, false},  {2, 2, true},
                              {2.5, 3, false},       {4, 4, true}};
        for (const Case& c : cases) {
            const DeviceGrid grid(c.factor, 100, 100);
            const QString name = QString::number(c.factor);
            QVERIFY2(grid.LineWidth() == c.lineWidth, qPrintable(name));
            QVERIFY2(grid.Whole() == c.whole, qPrintable(name));
            for (int x = 0; x < 1024; ++x) {
                const int span = grid.Edge(x + 1) - grid.Edge(x);
                QVERIFY2(span >= std::floor(c.factor) && span <= std::ceil(c.factor),
                         qPrintable(name));
            }
            QCOMPARE(grid.Edge(1024), static_cast<int>(std::lround(1024 * c.factor)));
        }
    }

    // Beside a line, a ground filled afterwards starts right after the
    // line's device pixels; two 1-pixel lines side by side leave no gap;
    // a ground next to a ground leaves no gap either.
    void FillsKeepClearOfLinesAndCloseGaps() {
        for (double factor : {0.6, 0.75, 0.97, 1.2421875, 1.5, 1.75, 2.5}) {
            const QString name = QString::number(factor);
            for (int x = 10; x < 40; ++x) {
                DeviceGrid grid(factor, 100, 100);
                const DeviceRect line = grid.Line(x, 5, x, 30).front();
                QVERIFY2(line.x2 - line.x1 == grid.LineWidth(), qPrintable(name));
                int groundLeft = 1 << 20;
                for (const DeviceRect& rect : grid.Fill(x + 1, 5, x + 20, 30))
                    groundLeft = std::min(groundLeft, rect.x1);
                QVERIFY2(groundLeft == line.x2, qPrintable(name));

                DeviceGrid band(factor, 100, 100);
                const DeviceRect first = band.Line(x, 5, x, 30).front();
                int bandRight = 0, bandLeft = 1 << 20;
                for (const DeviceRect& rect : band.Line(x + 1, 5, x + 1, 30)) {
                    bandLeft = std::min(bandLeft, rect.x1);
                    bandRight = std::max(bandRight, rect.x2);
                }
                QVERIFY2(bandLeft <= first.x2 && bandRight >= first.x2, qPrintable(name));

                DeviceGrid grounds(factor, 100, 100);
                const int firstEnd = grounds.Fill(x - 5, 5, x, 30).back().x2;
                QVERIFY2(grounds.Fill(x + 1, 5, x + 9, 30).front().x1 <= firstEnd,
                         qPrintable(name));
            }
        }
    }

    // The board at every scale: each thin cell line is one solid black
    // line of exactly round(scale x ratio) device pixels (at least one),
    // every 2-pixel box line a solid band of one colour, no pixel of them a
    // blend, no pixel beside them of their colour.
    void GridLinesAreSolidAtEveryScale() {
        const Board board = SampleBoard();
        for (const ScaleCase& c : kScales) {
            const double factor = c.scale * c.ratio;
            QImage image = ScaledPicture(factor);
            Board drawn = board;
            GameState state;
            {
                PainterSurface surface(image);
                surface.SetScale(c.scale, c.ratio);
                DrawBoardBackground(surface);
                DrawAllCells(surface, drawn, state);
            }
            const DeviceGrid grid(factor, 0, 0);
            const int width = grid.LineWidth();
            const QString name = Name(c);
            for (int g = 1; g <= kGrids; ++g)
                for (int k = 1; k <= 8; ++k)
                    for (int i = 0; i <= 8; ++i) {
                        const bool box = k % 3 == 0;
                        // Vertical line k crossed at the middle of row i, and
                        // horizontal line k at the middle of column i.
                        for (bool vertical : {true, false}) {
                            const int at = vertical ? gridOriginX[g] + kCellWidth * k
                                                    : gridOriginY[g] + kCellHeight * k;
                            const int across = vertical ? gridOriginY[g] + kCellHeight * i + 11
                                                        : gridOriginX[g] + kCellWidth * i + 14;
                            const int from = box ? grid.Edge(at - 1) : grid.Edge(at);
                            const int to = grid.Edge(at) + width; // exclusive
                            const int probe = grid.Edge(across);
                            const auto pixel = [&](int d) {
                                return vertical ? image.pixel(d, probe) : image.pixel(probe, d);
                            };
                            const QRgb colour = pixel(from);
                            if (!box)
                                QVERIFY2(colour == PaletteColor(kBlack).rgb(), qPrintable(name));
                            else
                                QVERIFY2(colour == PaletteColor(kBlue).rgb() ||
                                             colour == PaletteColor(kRed).rgb(),
                                         qPrintable(name));
                            for (int d = from; d < to; ++d)
                                QVERIFY2(pixel(d) == colour, qPrintable(name));
                            QVERIFY2(pixel(from - 1) != colour && pixel(to) != colour,
                                     qPrintable(QStringLiteral("%1: grid %2 line %3 %4 wider")
                                                    .arg(name)
                                                    .arg(g)
                                                    .arg(k)
                                                    .arg(vertical ? "|" : "-")));
                        }
                    }
        }
    }

    // From scale 1 up every pixel of the marks is black or white, at
    // ratio 1 and 2, the letters as well as the digits; so down to 0.9 (a
    // 1366 x 768 screen), and at 0.75 on a screen of ratio 2.
    void MarksInFullInk() {
        std::vector<ScaleCase> cases(std::begin(kScales), std::end(kScales));
        cases.push_back({0.97, 1});
        cases.push_back({0.9, 1});
        for (const ScaleCase& c : cases) {
            if (c.scale * c.ratio < 0.9) continue;
            for (bool digits : {true, false}) {
                QImage image = ScaledPicture(c.scale * c.ratio);
                Board board;
                GameState state;
                state.showDigits = digits;
                for (int d = 1; d <= 9; ++d) board.candidateFlag[5][5][5][d] = true;
                PainterSurface surface(image);
                surface.SetScale(c.scale, c.ratio);
                DrawPlayerCell(surface, state, 5, 5, 5, 0);
                DrawCandidates(surface, board, state);
                surface.Flush();
                const int x0 = CellInteriorX(5, 5), y0 = CellInteriorY(5, 5);
                const QRect cell = surface.DeviceArea(x0, y0, x0 + 26, y0 + 20);
                int black = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const QRgb pixel = image.pixel(x, y);
                        QVERIFY2(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255),
                                 qPrintable(Name(c)));
                        black += pixel == qRgb(0, 0, 0);
                    }
                QVERIFY2(black > 9 * 8, qPrintable(Name(c)));
            }
        }
    }

    // Each mark digit 1-9 (and letter A-I) has its own bitmap at 1:1 and at
    // 1.25, drawn at the same place.
    void MarkDigitsHaveDistinctBitmaps() {
        for (double scale : {1.0, 1.25}) {
            for (const char* marks : {"123456789", "ABCDEFGHI"}) {
                std::set<std::vector<bool>> bitmaps;
                for (const char* mark = marks; *mark != '\0'; ++mark) {
                    QImage image = ScaledPicture(scale);
                    PainterSurface surface(image);
                    surface.SetScale(scale);
                    surface.SetPen(kWhite);
                    surface.SetFill(kWhite);
                    surface.FilledRectangle(100, 100, 120, 120);
                    surface.SelectFont(kFontMarks);
                    surface.SetPen(kBlack);
                    surface.SetTransparentText(true);
                    surface.Text(103, 104, std::string(1, *mark));
                    surface.Flush();
                    bitmaps.insert(Bitmap(image, surface.DeviceArea(103, 106, 108, 111)));
                }
                QVERIFY2(bitmaps.size() == 9,
                         qPrintable(QStringLiteral("%1 at %2").arg(marks).arg(scale)));
            }
        }
    }

    // Clearing the marks of a cell leaves its white ground without a trace
    // of ink, at any scale: every mark stays inside its erase box.
    void MarksEraseWithoutTrace() {
        for (double factor : {0.75, 0.9, 0.97, 1.0, 1.1, 1.2421875, 1.25, 1.5, 2.0, 2.5, 3.0}) {
            for (bool digits : {true, false}) {
                QImage image = ScaledPicture(factor);
                Board board;
                GameState state;
                state.showDigits = digits;
                PainterSurface surface(image);
                surface.SetScale(factor);
                for (int column = 1; column <= 9; ++column)
                    for (int row = 1; row <= 9; ++row) {
                        DrawPlayerCell(surface, state, 5, column, row, 0);
                        for (int d = 1; d <= 9; ++d) board.candidateFlag[5][column][row][d] = true;
                    }
                DrawCandidates(surface, board, state);
                std::fill_n(&board.candidateFlag[0][0][0][0], 10000, false);
                DrawCandidates(surface, board, state);
                surface.Flush();
                for (int column = 1; column <= 9; ++column)
                    for (int row = 1; row <= 9; ++row) {
                        const int x0 = CellInteriorX(5, column), y0 = CellInteriorY(5, row);
                        const QRect ground = surface.DeviceArea(x0, y0, x0 + 26 - (column % 3 == 0),
                                                                y0 + 20 - (row % 3 == 0));
                        for (int y = ground.top(); y <= ground.bottom(); ++y)
                            for (int x = ground.left(); x <= ground.right(); ++x)
                                QVERIFY2(image.pixel(x, y) == qRgb(255, 255, 255),
                                         qPrintable(QStringLiteral("%1 cell %2,%3")
                                                        .arg(factor)
                                                        .arg(column)
                                                        .arg(row)));
                    }
            }
        }
    }

    // An RGB32 image is filled and inked by writing its pixels directly; an
    // RGBX8888 one goes through QPainter alone. Both give the same picture
    // at every scale, with digits and with letters (smoothed text in the
    // other format may round a channel differently).
    void DirectPixelsEqualThePainters() {
        for (const ScaleCase& c : kScales)
            for (bool digits : {true, false}) {
                const QImage direct = WholePicture(QImage::Format_RGB32, c, digits);
                const QImage painted = WholePicture(QImage::Format_RGBX8888, c, digits);
                QVERIFY2(FarApart(direct, painted) == 0,
                         qPrintable(Name(c) + (digits ? " digits" : " letters")));
            }
    }

    // A value taken from a white cell is erased within its text box: the
    // cell then equals one drawn afresh with its marks, at every scale, for
    // every digit and letter, in black and red, beside thin and thick lines.
    void ErasedValueLeavesAFreshGround() {
        std::vector<ScaleCase> cases(std::begin(kScales), std::end(kScales));
        for (double scale : {0.6, 0.9, 0.97, 1.1, 1.2421875, 1.5, 2.5, 3.0})
            cases.push_back({scale, 1});
        for (const ScaleCase& c : cases)
            for (bool digits : {true, false})
                for (bool red : {false, true}) {
                    QImage erased = ScaledPicture(c.scale * c.ratio);
                    QImage fresh = erased;
                    {
                        PainterSurface surface(erased);
                        surface.SetScale(c.scale, c.ratio);
                        PainterSurface other(fresh);
                        other.SetScale(c.scale, c.ratio);
                        for (int v = 1; v <= 9; ++v) {
                            CellShown value{true, static_cast<std::uint8_t>(v), false, 0, digits};
                            value.red = red;
                            const CellShown marks{true, 0, false,
                                                  static_cast<std::uint16_t>(0x2AA >> (v % 2)),
                                                  digits};
                            DrawShownCell(surface, 5, v, v, value, CellShown{});
                            DrawShownCell(surface, 5, v, v, marks, value);
                            DrawShownCell(other, 5, v, v, marks, CellShown{});
                        }
                    }
                    QVERIFY2(erased == fresh,
                             qPrintable(Name(c) + (digits ? " digits" : " letters") +
                                        (red ? " red" : "")));
                }
    }

    // The panel font (code 8) and the button font (code 14) in full ink
    // at every scale from 1 up, their fixed pitch kept in picture pixels.
    void FixedPitchFontsInFullInk() {
        for (double factor : {1.0, 1.25, 1.5, 2.0}) {
            for (int code : {kFontPanel, kFontButton}) {
                QImage image = ScaledPicture(factor);
                PainterSurface surface(image);
                surface.SetScale(factor);
                surface.SelectFont(code);
                surface.SetPen(kBlack);
                surface.SetFill(kWhite);
                surface.SetTransparentText(false);
                surface.Text(20, 20, "Anzahl 29 38");
                QCOMPARE(surface.TextWidth("Anzahl 29 38"), 12 * 8);
                surface.Flush();
                const QRect box = surface.DeviceArea(20, 20, 20 + 12 * 8 - 1, 34);
                int black = 0;
                for (int y = box.top(); y <= box.bottom(); ++y)
                    for (int x = box.left(); x <= box.right(); ++x) {
                        const QRgb pixel = image.pixel(x, y);
                        QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255) ||
                                pixel == PaletteColor(kBackground).rgb());
                        black += pixel == qRgb(0, 0, 0);
                    }
                QVERIFY(black > 40 * factor * factor);
            }
        }
    }
};

} // namespace rg

QTEST_MAIN(rg::ScaledDrawingTest)
#include "ScaledDrawingTest.moc"
