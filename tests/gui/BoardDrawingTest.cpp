// Board rendering read back: outline, gap frames, grid and box lines, red frames, cells, marks.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <set>
#include <tuple>

#include "BoardDrawing.h"
#include "Layout.h"
#include "UiTestSupport.h"

namespace rg {

using namespace uitest;

namespace {

struct Probe {
    int x;
    int y;
    int colour;
};

QImage Background() {
    QImage image = BlankPicture();
    PainterSurface surface(image);
    DrawBoardBackground(surface);
    surface.Flush();
    return image;
}

// The top-left pixel of mark d of a cell, where its text box starts.
int MarkX(int grid, int column, int d) {
    return gridOriginX[grid] + (column - 1) * 28 + ((d - 1) % 3) * 8 + 3;
}
int MarkY(int grid, int row, int d) {
    return gridOriginY[grid] + (row - 1) * 22 + ((d - 1) / 3) * 7 - 1;
}

} // namespace

class BoardDrawingTest : public QObject {
    Q_OBJECT

  private slots:
    // The staircase outline: the middle of each of its 40 lines in its
    // colour, with the ground of the window on either side of each band.
    void OutlineLinesHaveTheirColours() {
        const QImage image = Background();
        const Probe probes[] = {
            {474, 0, kWhite},
            {474, 1, kWhite},
            {333, 66, kWhite},
            {334, 66, kWhite},
            {249, 132, kWhite},
            {249, 133, kWhite},
            {165, 198, kWhite},
            {166, 198, kWhite},
            {83, 263, kWhite},
            {83, 264, kWhite},
            {0, 377, kWhite},
            {1, 377, kWhite},
            {698, 132, kWhite},
            {699, 133, kWhite},
            {866, 263, kWhite},
            {866, 264, kWhite},
            {333, 685, kWhite},
            {334, 685, kWhite},
            {165, 557, kWhite},
            {166, 557, kWhite},
            {614, 67, kBlack},
            {615, 66, kBlack},
            {783, 197, kBlack},
            {782, 198, kBlack},
            {951, 377, kBlack},
            {952, 376, kBlack},
            {867, 490, kBlack},
            {867, 491, kBlack},
            {782, 556, kBlack},
            {783, 557, kBlack},
            {698, 622, kBlack},
            {698, 623, kBlack},
            {614, 686, kBlack},
            {615, 686, kBlack},
            {474, 749, kBlack},
            {474, 750, kBlack},
            {249, 623, kBlack},
            {250, 622, kBlack},
            {83, 490, kBlack},
            {82, 491, kBlack},
            // Two lines thick: the window ground on both sides of a band.
            {332, 66, kBackground},
            {335, 66, kBackground},
            {474, 2, kBackground},
            {613, 66, kBackground},
            {616, 66, kBackground},
            {950, 377, kBackground},
            {953, 377, kBackground},
            {867, 489, kBackground},
            {867, 492, kBackground},
            {2, 377, kBackground},
            {83, 262, kBackground},
            {83, 265, kBackground},
        };
        for (const Probe& probe : probes)
            QVERIFY2(Is(image, probe.x, probe.y, probe.colour),
                     qPrintable(QString("(%1, %2)").arg(probe.x).arg(probe.y)));
    }

    // The four gap frames are sunken and two lines thick; their inside
    // keeps the window ground.
    void GapFramesAreSunkenTwoLines() {
        const QImage image = Background();
        const Rect gaps[] = {
            {443, 222, 504, 267}, {443, 487, 504, 532}, {275, 355, 336, 400}, {611, 355, 672, 400}};
        for (const Rect& gap : gaps) {
            const int midX = (gap.x1 + gap.x2) / 2, midY = (gap.y1 + gap.y2) / 2;
            for (int i : {0, 1}) {
                QVERIFY(Is(image, gap.x1 + i, midY, kDarkGrey));
                QVERIFY(Is(image, midX, gap.y1 + i, kDarkGrey));
                QVERIFY(Is(image, gap.x2 - i, midY, kWhite));
                QVERIFY(Is(image, midX, gap.y2 - i, kWhite));
            }
            QVERIFY(Is(image, gap.x1 + 2, midY, kBackground));
            QVERIFY(Is(image, gap.x2 - 2, midY, kBackground));
            QVERIFY(Is(image, midX, midY, kBackground));
        }
    }

    // One grid: black cell lines on white, blue box lines two pixels wide
    // that take the pixel before their coordinate, the outer border included.
    void GridHasCellAndBoxLines() {
        QImage image = BlankPicture();
        const int x = 348, y = 278;
        {
            PainterSurface surface(image);
            DrawGrid(surface, x, y);
        }
        const Probe probes[] = {
            {x + 14, y + 11, kWhite},
            {x + 28, y + 11, kBlack},
            {x + 27, y + 11, kWhite},
            {x + 29, y + 11, kWhite},
            {x + 14, y + 22, kBlack},
            {x + 14, y + 23, kWhite},
            {x + 84, y + 11, kBlue},
            {x + 83, y + 11, kBlue},
            {x + 85, y + 11, kWhite},
            {x + 82, y + 11, kWhite},
            {x + 14, y + 66, kBlue},
            {x + 14, y + 65, kBlue},
            {x + 14, y + 67, kWhite},
            {x + 168, y + 100, kBlue},
            {x + 167, y + 100, kBlue},
            {x - 1, y + 11, kBlue},
            {x, y + 11, kBlue},
            {x - 2, y + 11, kBackground},
            {x + 252, y + 11, kBlue},
            {x + 251, y + 11, kBlue},
            {x + 253, y + 11, kBackground},
            {x + 14, y + 198, kBlue},
            {x + 14, y + 199, kBackground},
            {x + 14, y - 2, kBackground},
            {x + 14 + 28 * 8, y + 11 + 22 * 8, kWhite},
        };
        for (const Probe& probe : probes)
            QVERIFY2(Is(image, probe.x, probe.y, probe.colour),
                     qPrintable(QString("(%1, %2)").arg(probe.x - x).arg(probe.y - y)));
    }

    // The twelve red frames are two pixels wide on the edges of exactly the
    // twelve shared boxes, and nothing else on the board is red.
    void SharedBoxFramesAreRed() {
        std::set<std::tuple<int, int, int, int>> fromBoxes, fromTable;
        for (const SharedBox& box : sharedBoxes) {
            const int left = gridOriginX[box.upperGrid] + (box.upperFirstColumn - 1) * kCellWidth;
            const int top = gridOriginY[box.upperGrid] + 6 * kCellHeight;
            fromBoxes.insert({left, top, left + kBoxWidth, top + kBoxHeight});
            // The lower copy's box lies on the same pixels.
            const int lowerLeft = gridOriginX[box.lowerGrid] +
                                  (box.upperFirstColumn - 1 + box.columnShift) * kCellWidth;
            QCOMPARE(lowerLeft, left);
            QCOMPARE(gridOriginY[box.lowerGrid], top);
        }
        for (const Rect& frame : sharedBoxFrames)
            fromTable.insert({frame.x1, frame.y1, frame.x2, frame.y2});
        QVERIFY(fromBoxes == fromTable);

        const QImage image = Background();
        for (const Rect& frame : sharedBoxFrames) {
            const int midX = (frame.x1 + frame.x2) / 2, midY = (frame.y1 + frame.y2) / 2;
            for (int i : {0, 1}) {
                QVERIFY(Is(image, frame.x1 - i, midY, kRed) && Is(image, frame.x2 - i, midY, kRed));
                QVERIFY(Is(image, midX, frame.y1 - i, kRed) && Is(image, midX, frame.y2 - i, kRed));
            }
            QVERIFY(Is(image, frame.x1 + 1, midY, kWhite) && Is(image, frame.x1 - 2, midY, kWhite));
            QVERIFY(Is(image, frame.x2 - 2, midY, kWhite) && Is(image, frame.x2 + 1, midY, kWhite));
        }
        // 12 frames of 86 x 68 outer and 82 x 64 inner pixels, none overlapping.
        QCOMPARE(PixelsOf(image, {0, 0, kPictureWidth - 1, kPictureHeight - 1}, kRed),
                 12 * (86 * 68 - 82 * 64));
    }

    // Clue cells of every column and row of grid 5: grey ground with a glyph
    // exactly on x0..x0+26-e, y0..y0+20-f (e, f = 1 in columns and rows 3,
    // 6, 9), every line around it untouched. Drawing stores nothing: the
    // board is not handed to it.
    void ClueGroundKeepsClearOfTheLines() {
        const QImage before = Background();
        QImage image = before;
        GameState state;
        {
            PainterSurface surface(image);
            for (int column = 1; column <= 9; ++column)
                for (int row = 1; row <= 9; ++row)
                    DrawClueCell(surface, state, 5, column, row, (column + row) % 9 + 1);
        }
        const int gx = gridOriginX[5], gy = gridOriginY[5];
        auto groundOf = [](int column, int row) {
            const int x0 = CellInteriorX(5, column), y0 = CellInteriorY(5, row);
            return Rect{x0, y0, x0 + 26 - (column % 3 == 0), y0 + 20 - (row % 3 == 0)};
        };
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                const Rect ground = groundOf(column, row);
                QVERIFY(Is(image, ground.x1, ground.y1, kGrey));
                QVERIFY(Is(image, ground.x2, ground.y2, kGrey));
                QVERIFY(Is(image, ground.x2, ground.y1, kGrey));
                QVERIFY(DarkPixels(image, ground) > 10);
                QCOMPARE(PixelsOf(image, ground, kWhite), 0);
            }
        // Outside the grounds (the cell, box and frame lines) nothing changed.
        QString firstChange;
        for (int y = gy - 2; y <= gy + 199 && firstChange.isEmpty(); ++y)
            for (int x = gx - 2; x <= gx + 253 && firstChange.isEmpty(); ++x) {
                const Rect ground = groundOf(std::clamp((x - gx) / 28 + 1, 1, 9),
                                             std::clamp((y - gy) / 22 + 1, 1, 9));
                const bool inside =
                    x >= ground.x1 && x <= ground.x2 && y >= ground.y1 && y <= ground.y2;
                if (!inside && image.pixel(x, y) != before.pixel(x, y))
                    firstChange = QString("(%1, %2)").arg(x - gx).arg(y - gy);
            }
        QVERIFY2(firstChange.isEmpty(), qPrintable("changed at " + firstChange));
    }

    // Player cells: white ground, the value drawn, nothing stored; value 0
    // paints a plain white cell that clears any marks in it.
    void PlayerCellDrawsOnWhiteAndStoresNothing() {
        QImage image = Background();
        Board board;
        board.cellValue[5][4][4] = 7;
        board.candidateFlag[5][5][5][1] = board.candidateFlag[5][5][5][9] = true;
        const Board before = board;
        GameState state;
        PainterSurface surface(image);
        DrawPlayerCell(surface, state, 5, 4, 4, 7);
        DrawCandidates(surface, board, state);
        surface.Flush();
        const Rect marked{CellInteriorX(5, 5), CellInteriorY(5, 5), CellInteriorX(5, 5) + 26,
                          CellInteriorY(5, 5) + 20};
        QVERIFY(InkPixels(image, marked) > 6);
        DrawPlayerCell(surface, state, 5, 5, 5, 0);
        surface.Flush();
        QCOMPARE(PixelsOf(image, marked, kWhite), 27 * 21);
        const Rect valued{CellInteriorX(5, 4), CellInteriorY(5, 4), CellInteriorX(5, 4) + 26,
                          CellInteriorY(5, 4) + 20};
        QVERIFY(DarkPixels(image, valued) > 10);
        QCOMPARE(PixelsOf(image, valued, kGrey), 0);
        QVERIFY(fixtures::Digest(board) == fixtures::Digest(before));
    }

    // Where a value's text box starts: digits at x0 + 7, letters at x0 + 5,
    // the narrow "I" at x0 + 11; one pixel above the ground, black,
    // transparent, font code 20; opaque black on white restored afterwards.
    void ValueTextPlaces() {
        struct Case {
            bool showDigits;
            int value;
            int dx;
            const char* text;
        };
        const Case cases[] = {{true, 1, 7, "1"},
                              {true, 9, 7, "9"},
                              {false, 1, 5, "A"},
                              {false, 8, 5, "H"},
                              {false, 9, 11, "I"}};
        for (const Case& c : cases) {
            RecordingSurface surface;
            GameState state;
            state.showDigits = c.showDigits;
            DrawClueCell(surface, state, 3, 4, 5, c.value);
            DrawPlayerCell(surface, state, 3, 4, 5, c.value);
            const TextCall expected{CellInteriorX(3, 4) + c.dx,
                                    CellInteriorY(3, 5) - 1,
                                    c.text,
                                    kFontValue,
                                    kBlack,
                                    true};
            QCOMPARE(surface.texts.size(), std::size_t(2));
            QVERIFY(surface.texts[0] == expected && surface.texts[1] == expected);
            QCOMPARE(surface.State().pen, kBlack);
            QCOMPARE(surface.State().fill, kWhite);
            QVERIFY(!surface.State().transparentText);
        }
        RecordingSurface empty;
        DrawPlayerCell(empty, GameState{}, 1, 1, 1, 0);
        QVERIFY(empty.texts.empty());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, DrawClueCell(empty, GameState{}, 10, 1, 1, 5));
    }

    // In pixels: the letter "I" of a value stands 6 pixels, that of a mark
    // 1 pixel right of where the same glyph would stand unshifted.
    void NarrowLetterStandsFurtherRight() {
        GameState letters;
        letters.showDigits = false;
        Board board;
        board.candidateFlag[5][5][5][9] = true;
        const int x0 = CellInteriorX(5, 4), y0 = CellInteriorY(5, 4);
        const int mx = MarkX(5, 5, 9), my = MarkY(5, 5, 9);
        QImage drawn = Background(), unshifted = Background();
        {
            PainterSurface surface(drawn);
            DrawPlayerCell(surface, letters, 5, 4, 4, 9);
            DrawCandidates(surface, board, letters);
        }
        {
            PainterSurface surface(unshifted);
            surface.SetPen(kBlack);
            surface.SetTransparentText(true);
            surface.SelectFont(kFontValue);
            surface.Text(x0 + 5, y0 - 1, "I");
            surface.SelectFont(kFontMarks);
            surface.Text(mx, my, "I");
        }
        const Rect cell{x0, y0, x0 + 25, y0 + 19};
        const Rect mark{mx - 2, my + 1, mx + 6, my + 7};
        QVERIFY(LeftmostInk(unshifted, cell) > 0 && LeftmostInk(unshifted, mark) > 0);
        QCOMPARE(LeftmostInk(drawn, cell), LeftmostInk(unshifted, cell) + 6);
        QCOMPARE(LeftmostInk(drawn, mark), LeftmostInk(unshifted, mark) + 1);
    }

    // Marks stand at their nine places in the empty cells only, and a clear
    // flag erases its place; a filled cell keeps its pixels whatever its
    // flags say. Erasing every mark gives back the empty cell and its lines.
    void CandidateMarksDrawnAndErased() {
        const QImage background = Background();
        QImage image = background;
        Board board;
        GameState state;
        const int grid = 4, column = 5, row = 4; // not shared; a blue box line above
        for (int d = 1; d <= 9; ++d) {
            board.candidateFlag[grid][column][row][d] = true;
            board.candidateFlag[grid][column][row + 1][d] = true;
        }
        board.cellValue[grid][column][row + 1] = 3;
        PainterSurface surface(image);
        DrawPlayerCell(surface, state, grid, column, row + 1, 3);
        surface.Flush();
        const QImage withValue = image;
        DrawCandidates(surface, board, state);
        surface.Flush();
        for (int d = 1; d <= 9; ++d) {
            const int x = MarkX(grid, column, d), y = MarkY(grid, row, d);
            QVERIFY2(InkPixels(image, {x, y + 2, x + 5, y + 7}) >= 4,
                     qPrintable(QString("mark %1").arg(d)));
        }
        const Rect filled{CellInteriorX(grid, column), CellInteriorY(grid, row + 1),
                          CellInteriorX(grid, column) + 26, CellInteriorY(grid, row + 1) + 20};
        QVERIFY(SameArea(image, withValue, filled));

        for (int d = 2; d <= 9; d += 2) board.candidateFlag[grid][column][row][d] = false;
        DrawCandidates(surface, board, state);
        surface.Flush();
        for (int d = 1; d <= 9; ++d) {
            const int x = MarkX(grid, column, d), y = MarkY(grid, row, d);
            if (d % 2 == 1)
                QVERIFY2(InkPixels(image, {x, y + 2, x + 5, y + 7}) >= 4,
                         qPrintable(QString("mark %1").arg(d)));
            else
                QCOMPARE(PixelsOf(image, {x, y + 2, x + 6, y + 7}, kWhite), 7 * 6);
        }

        for (int d = 1; d <= 9; ++d) board.candidateFlag[grid][column][row][d] = false;
        DrawCandidates(surface, board, state);
        surface.Flush();
        const Rect cellWithLines{CellInteriorX(grid, column) - 1, CellInteriorY(grid, row) - 1,
                                 CellInteriorX(grid, column) + 27, CellInteriorY(grid, row) + 21};
        QVERIFY(SameArea(image, background, cellWithLines));
    }

    // On a cell painted black: a set flag whitens x..x+5 under its mark, a
    // clear flag x..x+6, both from y+2 to y+7; nothing around them changes.
    void MarkAndEraseBoxSizes() {
        QImage image = Background();
        Board board;
        GameState state;
        const int grid = 5, column = 5, row = 5;
        for (int d = 1; d <= 9; d += 2) board.candidateFlag[grid][column][row][d] = true;
        PainterSurface surface(image);
        surface.SetPen(kBlack);
        surface.SetFill(kBlack);
        const int x0 = CellInteriorX(grid, column), y0 = CellInteriorY(grid, row);
        surface.FilledRectangle(x0, y0, x0 + 26, y0 + 20);
        DrawCandidates(surface, board, state);
        surface.Flush();
        for (int d = 1; d <= 9; ++d) {
            const int x = MarkX(grid, column, d), y = MarkY(grid, row, d);
            const QString name = QString("mark %1").arg(d);
            if (d % 2 == 0) {
                QVERIFY2(PixelsOf(image, {x, y + 2, x + 6, y + 7}, kWhite) == 7 * 6,
                         qPrintable(name));
                QVERIFY2(Is(image, x + 7, y + 4, kBlack) && Is(image, x - 1, y + 4, kBlack),
                         qPrintable(name));
            } else {
                // White box, black glyph: at least half of the box is light.
                QVERIFY2(36 - DarkPixels(image, {x, y + 2, x + 5, y + 7}) >= 18, qPrintable(name));
                QVERIFY2(Is(image, x + 6, y + 4, kBlack) && Is(image, x - 1, y + 4, kBlack),
                         qPrintable(name));
            }
            QVERIFY2(Is(image, x + 3, y + 1, kBlack) || d > 3, qPrintable(name));
        }
        QVERIFY(Is(image, x0 + 26, y0 + 20, kBlack) && Is(image, x0, y0 + 20, kBlack));
    }

    // Mark texts: digit d (or letter 64 + d) in font code 4, black and
    // transparent at its place; the letter "I" one pixel further right.
    void CandidateMarkPlaces() {
        for (bool showDigits : {true, false}) {
            RecordingSurface surface;
            Board board;
            GameState state;
            state.showDigits = showDigits;
            for (int d = 1; d <= 9; ++d) board.candidateFlag[9][9][9][d] = true;
            board.candidateFlag[1][1][1][5] = true;
            DrawCandidates(surface, board, state);
            QCOMPARE(surface.texts.size(), std::size_t(10));
            // Column outermost, grid innermost: (1, 1) of grid 1 comes first.
            QVERIFY(surface.texts[0] == (TextCall{348 + 8 + 3, 14 + 7 - 1, showDigits ? "5" : "E",
                                                  kFontMarks, kBlack, true}));
            for (int d = 1; d <= 9; ++d) {
                const bool narrow = !showDigits && d == 9;
                const TextCall expected{MarkX(9, 9, d) + (narrow ? 1 : 0),
                                        MarkY(9, 9, d),
                                        showDigits ? std::to_string(d)
                                                   : std::string(1, char(64 + d)),
                                        kFontMarks,
                                        kBlack,
                                        true};
                QVERIFY2(surface.texts[static_cast<std::size_t>(d)] == expected,
                         qPrintable(QString("mark %1").arg(d)));
            }
            QVERIFY(!surface.State().transparentText);
        }
    }
};

} // namespace rg

QTEST_MAIN(rg::BoardDrawingTest)
#include "BoardDrawingTest.moc"
