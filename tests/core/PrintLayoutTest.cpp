// Page geometry of the printout: page units, cells and boxes, marked shared boxes, hatch, value and
// footer places.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <tuple>

#include "Board.h"
#include "PrintLayout.h"

namespace rg {
namespace {

TEST(PrintLayout, PageUnitsFromThePrintableArea) {
    struct Case {
        int width, height;
        int unitX, unitY, cellWidth, cellHeight;
        bool fits;
    };
    for (const Case& k : {
             Case{7016, 4961, 48, 48, 192, 144, true}, // A4 landscape at 600 dpi
             Case{6851, 4792, 47, 46, 188, 138, true}, // the same within 10 pt margins
             Case{3508, 2480, 24, 24, 96, 72, true},   // A4 landscape at 300 dpi
             Case{4961, 7016, 34, 68, 136, 204, true}, // portrait: the units follow the area
             Case{144, 102, 1, 1, 4, 3, true},         // smallest page that holds the layout
             Case{143, 102, 0, 1, 0, 3, false},        // one pixel too narrow
             Case{144, 101, 1, 0, 4, 0, false},        // one pixel too low
             Case{0, 0, 0, 0, 0, 0, false},            // a printer reporting no area
             Case{287, 203, 1, 1, 4, 3, true},         // integer division, no rounding up
         }) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        const PrintLayout layout = MakePrintLayout(k.width, k.height);
        EXPECT_EQ(layout.pageWidth, k.width);
        EXPECT_EQ(layout.pageHeight, k.height);
        EXPECT_EQ(layout.printUnitX, k.unitX);
        EXPECT_EQ(layout.printUnitY, k.unitY);
        EXPECT_EQ(layout.printCellWidth, k.cellWidth);
        EXPECT_EQ(layout.printCellHeight, k.cellHeight);
        EXPECT_EQ(LayoutFitsPage(layout), k.fits);
    }
}

TEST(PrintLayout, A4At600DpiPutsGridsAndFooterOnTheDocumentedPixels) {
    const PrintLayout layout = MakePrintLayout(7016, 4961);
    // Grid 1's first cell at (49, 1) units; cells 192 x 144 sharing edges.
    EXPECT_EQ(PrintCellRect(layout, 1, 1, 1), (PrintRect{2352, 48, 2544, 192}));
    EXPECT_EQ(PrintCellRect(layout, 1, 2, 1), (PrintRect{2544, 48, 2736, 192}));
    EXPECT_EQ(PrintCellRect(layout, 1, 1, 2), (PrintRect{2352, 192, 2544, 336}));
    // Grid 6 ends at x 6,384; grid 4 starts one unit from the left edge;
    // grid 9 ends at y 4,800, above the footer at 4,824.
    EXPECT_EQ(PrintCellRect(layout, 6, 9, 9).x2, 6384);
    EXPECT_EQ(PrintCellRect(layout, 4, 1, 1).x1, 48);
    EXPECT_EQ(PrintCellRect(layout, 9, 9, 9).y2, 4800);
    EXPECT_EQ(PrintBoxRect(layout, 5, 2, 2), (PrintRect{2928, 2208, 3504, 2640}));
    EXPECT_EQ(PrintBoxRect(layout, 6, 3, 3).x2, 6384);
    const PlacedText footer = PrintFooterPlace(layout, 0, 0);
    EXPECT_EQ(footer.x, 48);
    EXPECT_EQ(footer.y, 4824);
    // Everything stays inside the printable area.
    for (int grid = 1; grid <= kGrids; ++grid) {
        const PrintRect last = PrintCellRect(layout, grid, 9, 9);
        EXPECT_LT(last.x2, layout.pageWidth);
        EXPECT_LT(last.y2, layout.pageHeight);
    }
}

TEST(PrintLayout, BadIndicesThrow) {
    const PrintLayout layout = MakePrintLayout(7016, 4961);
    EXPECT_THROW(PrintCellRect(layout, 0, 1, 1), std::out_of_range);
    EXPECT_THROW(PrintCellRect(layout, 1, 10, 1), std::out_of_range);
    EXPECT_THROW(PrintBoxRect(layout, 1, 4, 1), std::out_of_range);
    EXPECT_THROW(IsMarkedPrintCell(1, 1, 0), std::out_of_range);
    EXPECT_THROW(PrintValuePlace(layout, true, 10, 1, 1, 1), std::out_of_range);
    EXPECT_THROW(PrintFooterPlace(layout, 4, 0), std::out_of_range);
    EXPECT_THROW(PrintFooterPlace(layout, -1, 0), std::out_of_range);
}

// Each shared box is marked in exactly one of its copies, the two copies lie
// on the same spot of the page, and no cell outside the shared boxes is marked.
TEST(PrintLayout, MarkedCellsAreOneCopyOfEachSharedBox) {
    const PrintLayout layout = MakePrintLayout(7016, 4961);
    int marked = 0;
    std::set<std::tuple<int, int, int, int>> markedSpots;
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                const CellRef other = OtherCopy(grid, column, row);
                if (other.grid == 0) {
                    EXPECT_FALSE(IsMarkedPrintCell(grid, column, row))
                        << grid << "," << column << "," << row;
                    continue;
                }
                EXPECT_EQ(PrintCellRect(layout, grid, column, row),
                          PrintCellRect(layout, other.grid, other.column, other.row));
                EXPECT_NE(IsMarkedPrintCell(grid, column, row),
                          IsMarkedPrintCell(other.grid, other.column, other.row))
                    << grid << "," << column << "," << row;
                if (IsMarkedPrintCell(grid, column, row)) {
                    ++marked;
                    const PrintRect r = PrintCellRect(layout, grid, column, row);
                    markedSpots.insert({r.x1, r.y1, r.x2, r.y2});
                }
            }
    EXPECT_EQ(marked, 12 * 9);
    EXPECT_EQ(markedSpots.size(), 12u * 9u);
    // Grids 7 and 8 leave their shared boxes to grid 9.
    EXPECT_FALSE(IsMarkedPrintCell(7, 8, 8));
    EXPECT_TRUE(IsMarkedPrintCell(9, 2, 2));
    EXPECT_TRUE(IsMarkedPrintCell(9, 8, 2));
    EXPECT_FALSE(IsMarkedPrintCell(9, 2, 8));
    EXPECT_TRUE(IsMarkedPrintCell(4, 8, 8));
    EXPECT_FALSE(IsMarkedPrintCell(4, 2, 8));
    EXPECT_TRUE(IsMarkedPrintCell(6, 2, 8));
    EXPECT_FALSE(IsMarkedPrintCell(6, 8, 8));
}

TEST(PrintLayout, HatchLinesStayInsideTheBorderAndRunOnAcrossCells) {
    struct Case {
        PrintRect cell;
        int spacing;
    };
    for (const Case& k : {Case{{2352, 48, 2544, 192}, 16}, Case{{0, 0, 4, 3}, 3},
                          Case{{100, 7, 137, 70}, 5}, Case{{10, 10, 40, 12}, 4}}) {
        SCOPED_TRACE(testing::Message()
                     << k.cell.x1 << "," << k.cell.y1 << " spacing " << k.spacing);
        const std::vector<PrintLine> lines = HatchLines(k.cell, k.spacing);
        ASSERT_FALSE(lines.empty());
        int expected = 0;
        for (int sum = k.cell.x1 + k.cell.y1 + 2; sum <= k.cell.x2 + k.cell.y2 - 2; ++sum)
            expected += sum % k.spacing == 0;
        EXPECT_EQ(static_cast<int>(lines.size()), expected);
        for (const PrintLine& line : lines) {
            // Rising diagonals on the lattice x + y = k * spacing.
            EXPECT_EQ(line.x1 + line.y1, line.x2 + line.y2);
            EXPECT_EQ((line.x1 + line.y1) % k.spacing, 0);
            EXPECT_LE(line.x1, line.x2);
            for (int x : {line.x1, line.x2}) {
                EXPECT_GT(x, k.cell.x1);
                EXPECT_LT(x, k.cell.x2);
            }
            for (int y : {line.y1, line.y2}) {
                EXPECT_GT(y, k.cell.y1);
                EXPECT_LT(y, k.cell.y2);
            }
            // Each end touches the interior's edge, so the hatch fills it.
            EXPECT_TRUE(line.x1 == k.cell.x1 + 1 || line.y1 == k.cell.y2 - 1);
            EXPECT_TRUE(line.x2 == k.cell.x2 - 1 || line.y2 == k.cell.y1 + 1);
        }
    }
    // No interior: no lines.
    EXPECT_TRUE(HatchLines({5, 5, 6, 40}, 3).empty());
    EXPECT_TRUE(HatchLines({5, 5, 40, 40}, 0).empty());
    EXPECT_EQ(HatchSpacing(MakePrintLayout(7016, 4961)), 16);
    EXPECT_EQ(HatchSpacing(MakePrintLayout(144, 102)), 3);
}

TEST(PrintLayout, ValuePlacesDigitsAndLettersWithPixelOffsets) {
    const PrintLayout a4 = MakePrintLayout(7016, 4961);  // units 48 x 48
    const PrintLayout odd = MakePrintLayout(6851, 4792); // units 47 x 46: halves round up
    struct Case {
        const PrintLayout* layout;
        bool digits;
        int grid, column, row, value;
        int x, y;
        const char* text;
    };
    for (const Case& k : {
             // x = 2u + (column - 1) * cell + (grid x - 1) * u - u / 2 (+7 digit, +5 letter,
             // +14 "I"); y = 1.1u + (row - 1) * cell + (grid y - 1) * u + u / 3 - 4.
             Case{&a4, true, 1, 1, 1, 5, 2383, 65, "5"},
             Case{&a4, false, 1, 1, 1, 5, 2381, 65, "E"},
             Case{&a4, false, 1, 1, 1, 1, 2381, 65, "A"},
             Case{&a4, false, 1, 1, 1, 9, 2390, 65, "I"},
             Case{&a4, true, 1, 1, 1, 9, 2383, 65, "9"},
             Case{&a4, true, 6, 9, 9, 3, 6223, 2945, "3"},
             Case{&a4, true, 4, 1, 9, 7, 79, 2945, "7"},
             Case{&odd, false, 6, 9, 9, 9, 6100, 2822, "I"},
             Case{&odd, false, 6, 9, 9, 8, 6091, 2822, "H"},
             Case{&odd, true, 9, 1, 1, 1, 2333, 3374, "1"},
         }) {
        SCOPED_TRACE(testing::Message() << "grid " << k.grid << " (" << k.column << "," << k.row
                                        << ") value " << k.value);
        const std::optional<PlacedText> place =
            PrintValuePlace(*k.layout, k.digits, k.grid, k.column, k.row, k.value);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(*place, (PlacedText{k.x, k.y, k.text}));
    }
    EXPECT_FALSE(PrintValuePlace(a4, true, 1, 1, 1, 0).has_value());
    EXPECT_FALSE(PrintValuePlace(a4, false, 1, 1, 1, 10).has_value());
    // Every value lies in its own cell: 31 pixels right of the cell's edge
    // and 17 below its top on the 600 dpi page.
    const PrintRect cell = PrintCellRect(a4, 5, 4, 6);
    const PlacedText four = *PrintValuePlace(a4, true, 5, 4, 6, 4);
    EXPECT_EQ(four.x - cell.x1, 31);
    EXPECT_EQ(four.y - cell.y1, 17);
}

TEST(PrintLayout, FooterNamesDifficultyAndClueCount) {
    const PrintLayout layout = MakePrintLayout(6851, 4792);
    struct Case {
        int difficulty, clues;
        const char* text;
    };
    for (const Case& k : {Case{0, 0, "Schwierigkeitsgrad:  Leicht mit 0 Zahlen"},
                          Case{1, 287, "Schwierigkeitsgrad:  Mittel mit 287 Zahlen"},
                          Case{2, 31, "Schwierigkeitsgrad: Schwer mit 31 Zahlen"},
                          Case{3, 621, "Schwierigkeitsgrad: Extrem mit 621 Zahlen"}}) {
        const PlacedText footer = PrintFooterPlace(layout, k.difficulty, k.clues);
        EXPECT_EQ(footer.text, k.text);
        EXPECT_EQ(footer.x, 47);
        EXPECT_EQ(footer.y, 4623); // 100.5 * 46
    }
    // An odd unit: 100.5 * 47 = 4,723.5 rounds to 4,724.
    EXPECT_EQ(PrintFooterPlace(MakePrintLayout(3000, 4794), 0, 0).y, 4724);
}

} // namespace
} // namespace rg
