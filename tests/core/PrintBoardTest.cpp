// The printout run against a scripted printer: order of the printer operations, what is drawn in
// which state, the clue count, and "Druckerfehler" on every kind of failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoardFixtures.h"
#include "PrintBoard.h"

namespace rg {
namespace {

// One primitive with the drawing state it was drawn in.
struct Drawn {
    // Kind tells which Surface call produced the entry; for Text both corners hold the text's
    // position.
    enum Kind { Line, Outline, Filled, Text } kind;
    int x1, y1, x2, y2;
    std::string text;
    // Copied from the page at the moment of drawing, so pen, fill, width and text mode can be
    // checked per primitive.
    DrawingState state;
    PrintFont font;
};

// A Surface that draws nothing and records every primitive in call order.
class RecordingPage : public Surface {
  public:
    std::vector<Drawn> drawn;
    PrintFont font;
    bool throwOnText = false;

    bool FontFallback() const override { return false; }
    void Line(int x1, int y1, int x2, int y2) override { Add(Drawn::Line, x1, y1, x2, y2); }
    void Rectangle(int x1, int y1, int x2, int y2) override { Add(Drawn::Outline, x1, y1, x2, y2); }
    void FilledRectangle(int x1, int y1, int x2, int y2) override {
        Add(Drawn::Filled, x1, y1, x2, y2);
    }
    void Text(int x, int y, std::string_view utf8) override {
        // Lets a test make the printer fail in the middle of the page; the exception leaves
        // PrintBoard from inside drawing.
        if (throwOnText) throw std::runtime_error("printer gone");
        Add(Drawn::Text, x, y, x, y, std::string(utf8));
    }
    // Measurement is one unit per byte and one unit of height, a fixed answer independent of any
    // font.
    int TextWidth(std::string_view utf8) override { return static_cast<int>(utf8.size()); }
    int TextHeight() override { return 1; }
    // No picture is kept, and PutPicture ignores what it gets.
    std::unique_ptr<Picture> SavePicture(int, int, int, int) override { return nullptr; }
    void PutPicture(const Picture&, int, int) override {}

    // Filters by kind but keeps drawing order, which the position and order checks rely on.
    std::vector<Drawn> Of(Drawn::Kind kind) const {
        std::vector<Drawn> found;
        for (const Drawn& d : drawn)
            if (d.kind == kind) found.push_back(d);
        return found;
    }

  protected:
    void FontSelected(int) override {}

  private:
    void Add(Drawn::Kind kind, int x1, int y1, int x2, int y2, std::string text = {}) {
        // Each entry takes the page's current drawing state and the font last set through the
        // printer.
        drawn.push_back({kind, x1, y1, x2, y2, std::move(text), State(), font});
    }
};

// A printer that logs each operation and fails where it is told to.
class ScriptedPrinter : public Printer {
  public:
    std::vector<std::string> log;
    // The one page that Page returns on every call.
    RecordingPage page;
    // 7016 x 4961 by default, the page size the position tests also give MakePrintLayout.
    int width = 7016;
    int height = 4961;
    // Answers of SelectPrinter, first to last; true once they run out.
    std::vector<bool> selectAnswers;
    std::string failAt;         // "StartDocument", "StartPage", "EndPage" or "EndDocument"
    bool dialogAccepted = true; // the answer of the printer selection dialog

    bool SelectPrinter() override {
        log.push_back("SelectPrinter");
        // Answers are used in order; once they are used up, each further call returns true.
        if (selectCalls_ < selectAnswers.size()) return selectAnswers[selectCalls_++];
        return true;
    }
    bool ShowPrinterDialog() override {
        log.push_back("ShowPrinterDialog");
        return dialogAccepted;
    }
    void SelectMainWindow() override { log.push_back("SelectMainWindow"); }
    // The document name is appended, so a failAt of "StartDocument" still matches as a prefix.
    bool StartDocument(const std::string& name) override { return Step("StartDocument " + name); }
    bool StartPage() override { return Step("StartPage"); }
    bool EndPage() override { return Step("EndPage"); }
    bool EndDocument() override { return Step("EndDocument"); }
    int PageWidth() override { return width; }
    int PageHeight() override { return height; }
    void SetFont(const PrintFont& font) override {
        log.push_back("SetFont " + font.name + " " + std::to_string(font.points) +
                      (font.bold ? " bold" : ""));
        // Stored on the page so every later primitive records the font active when it was drawn.
        page.font = font;
    }
    Surface& Page() override { return page; }

  private:
    // Logs the step first, so a failing step still appears in the log.
    bool Step(const std::string& entry) {
        log.push_back(entry);
        // rfind from position 0 only finds failAt at the start of entry, which makes this a prefix
        // test. An empty failAt is found that way in every entry, hence the extra check: no failAt
        // means no failure.
        return entry.rfind(failAt, 0) != 0 || failAt.empty();
    }
    // Counts the SelectPrinter calls that used a scripted answer.
    std::size_t selectCalls_ = 0;
};

// Records each message box and answers it with button 1.
class MessageLog : public Dialogs {
  public:
    struct Message {
        MessageIcon icon;
        std::string text;
        int defaultButton;
        std::string buttons;
    };
    std::vector<Message> shown;
    int MessageBox(MessageIcon icon, const std::string& text, int defaultButton,
                   const std::string& buttons) override {
        shown.push_back({icon, text, defaultButton, buttons});
        return 1;
    }
    // Always answers that no slot was chosen.
    std::optional<int> ChooseSlot(bool, int) override { return std::nullopt; }
};

// A puzzle from the solved pattern, filled further like a game in progress.
Board SampleBoard() {
    Board board = fixtures::PuzzleFrom(fixtures::PatternSolvedBoard(), 40, 3);
    const Board solved = fixtures::PatternSolvedBoard();
    // A few player values beside the clues, and candidate flags to keep.
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                // Cells already holding a value, clues included, are left alone.
                if (board.cellValue[grid][column][row] != 0) continue;
                // Chosen cells get their solution digit in both copies; every other empty cell
                // gets one mark at digit (grid + column) % 9 + 1, set on that copy only.
                if ((grid + 2 * column + row) % 4 == 0)
                    fixtures::SetBoth(board, grid, column, row,
                                      solved.cellValue[grid][column][row]);
                else
                    board.candidateFlag[grid][column][row][(grid + column) % 9 + 1] = true;
            }
    return board;
}

// Counts each non-zero value per copy, so a shared cell's value counts twice, once for each copy
// the printout draws.
int StoredValues(const Board& board) {
    int count = 0;
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) count += board.cellValue[grid][column][row] != 0;
    return count;
}

TEST(PrintBoard, PrintsOnePageInTheDocumentedOrderAndLeavesTheBoardAlone) {
    const Board board = SampleBoard();
    Board before;
    // A raw byte copy, so the comparison at the end catches any write to the board, not only
    // changed cells.
    std::memcpy(&before, &board, sizeof(Board));
    GameState state;
    state.difficulty = 2;
    ScriptedPrinter printer;
    MessageLog dialogs;

    const PrintOutcome outcome = PrintBoard(printer, dialogs, board, state);

    EXPECT_TRUE(outcome.printed);
    ASSERT_TRUE(outcome.clueCount.has_value());
    // The reported clue count is that of the printed board.
    EXPECT_EQ(*outcome.clueCount, ClueCount(board));
    EXPECT_TRUE(dialogs.shown.empty());
    // Printer steps in their required order: select, document, page, the three font changes, page
    // end, document end and the main window as the last target.
    EXPECT_EQ(printer.log, (std::vector<std::string>{
                               "SelectPrinter", "StartDocument Brett drucken", "StartPage",
                               "SetFont ARIAL 16", "SetFont ARIAL 16 bold", "SetFont ARIAL 10",
                               "EndPage", "EndDocument", "SelectMainWindow"}));
    EXPECT_EQ(std::memcmp(&before, &board, sizeof(Board)), 0);
}

TEST(PrintBoard, DrawsCellsHatchBoxesValuesAndFooterInTheirStates) {
    const Board board = SampleBoard();
    GameState state;
    state.difficulty = 0;
    ScriptedPrinter printer;
    MessageLog dialogs;
    ASSERT_TRUE(PrintBoard(printer, dialogs, board, state).printed);
    // Built from the scripted printer's default page size, so its positions are the ones
    // PrintBoard worked with.
    const PrintLayout layout = MakePrintLayout(7016, 4961);
    const RecordingPage& page = printer.page;

    // Cells: 621 outlines and 108 marked cells, pen black, fill white, width 1.
    const std::vector<Drawn> outlines = page.Of(Drawn::Outline);
    const std::vector<Drawn> filled = page.Of(Drawn::Filled);
    // 108 = 12 shared boxes of 9 cells, each drawn as a filled marked cell.
    ASSERT_EQ(filled.size(), 108u);
    // 621 cell outlines plus one outline for each of the 9 boxes of each of the 9 grids; with the
    // 108 filled cells that makes 729, one rectangle for every cell of the 9 grids.
    ASSERT_EQ(outlines.size(), 621u + 81u);
    for (const Drawn& d : filled) {
        EXPECT_EQ(d.state.pen, 0);
        EXPECT_EQ(d.state.fill, 15);
        EXPECT_EQ(d.state.lineWidth, 1);
        EXPECT_EQ(d.state.rasterOp, RasterOp::Copy);
        // A marked cell covers exactly one cell of this page, 192 x 144 pixels.
        EXPECT_EQ(d.x2 - d.x1, 192);
        EXPECT_EQ(d.y2 - d.y1, 144);
    }
    // The first cell of the page is grid 1's (1, 1), the order row by row.
    EXPECT_EQ(outlines[0].x1, 2352);
    EXPECT_EQ(outlines[0].y1, 48);
    EXPECT_EQ(outlines[1].x1, 2352 + 192);
    EXPECT_EQ(outlines[1].y1, 48);
    // Boxes: the last 81 outlines, 5 pixels wide, 576 x 432.
    for (std::size_t i = 621; i < outlines.size(); ++i) {
        EXPECT_EQ(outlines[i].state.lineWidth, 5);
        EXPECT_EQ(outlines[i].state.pen, 0);
        EXPECT_EQ(outlines[i].x2 - outlines[i].x1, 576);
        EXPECT_EQ(outlines[i].y2 - outlines[i].y1, 432);
    }
    // The cells, at width 1, come before any box outline.
    for (std::size_t i = 0; i < 621; ++i) EXPECT_EQ(outlines[i].state.lineWidth, 1);

    // Hatch: only inside marked cells, width 1, black.
    const std::vector<Drawn> lines = page.Of(Drawn::Line);
    ASSERT_FALSE(lines.empty());
    for (const Drawn& line : lines) {
        EXPECT_EQ(line.state.lineWidth, 1);
        EXPECT_EQ(line.state.pen, 0);
        // A line counts as inside when both ends lie strictly within some filled cell's border.
        const bool inMarked = std::any_of(filled.begin(), filled.end(), [&](const Drawn& cell) {
            return line.x1 > cell.x1 && line.x2 < cell.x2 && line.y1 < cell.y2 &&
                   line.y2 > cell.y1 && line.y1 > cell.y1 && line.y2 < cell.y2;
        });
        EXPECT_TRUE(inMarked) << line.x1 << "," << line.y1;
    }
    // Every cell corner on this page is a multiple of 48 and so of 16, so each marked cell holds
    // as many hatch lines as a cell of the same size at the origin.
    EXPECT_EQ(lines.size(), 108u * HatchLines({0, 0, 192, 144}, 16).size());

    // Values: every stored value (both copies of a shared cell), bold 16 pt,
    // transparent, black, each where PrintValuePlace puts it; then the footer.
    const std::vector<Drawn> texts = page.Of(Drawn::Text);
    // One text per stored value plus the footer.
    ASSERT_EQ(static_cast<int>(texts.size()), StoredValues(board) + 1);
    // Walks the texts in grid, column, row order, the order the printout must draw them in.
    std::size_t next = 0;
    for (int grid = 1; grid <= kGrids; ++grid)
        for (int column = 1; column <= 9; ++column)
            for (int row = 1; row <= 9; ++row) {
                const int value = board.cellValue[grid][column][row];
                if (value == 0) continue;
                // Digits are asked for because the default state shows them; the letters test
                // turns them off.
                const PlacedText place = *PrintValuePlace(layout, true, grid, column, row, value);
                const Drawn& d = texts[next++];
                EXPECT_EQ(d.x1, place.x);
                EXPECT_EQ(d.y1, place.y);
                EXPECT_EQ(d.text, place.text);
                EXPECT_EQ(d.font, kPrintValueFont);
                EXPECT_TRUE(d.state.transparentText);
                EXPECT_EQ(d.state.pen, 0);
                EXPECT_EQ(d.state.lineWidth, 1);
            }
    const Drawn& footer = texts.back();
    EXPECT_EQ(footer.text,
              "Schwierigkeitsgrad:  Leicht mit " + std::to_string(ClueCount(board)) + " Zahlen");
    EXPECT_EQ(footer.x1, 48);
    // 48 is one unit in from the left; 4824 lies below grid 9's bottom edge at 4800.
    EXPECT_EQ(footer.y1, 4824);
    EXPECT_EQ(footer.font, kPrintFooterFont);
    // Boxes come after every cell, values after the boxes.
    const auto firstText = std::find_if(page.drawn.begin(), page.drawn.end(),
                                        [](const Drawn& d) { return d.kind == Drawn::Text; });
    EXPECT_TRUE(std::all_of(firstText, page.drawn.end(),
                            [](const Drawn& d) { return d.kind == Drawn::Text; }));
}

TEST(PrintBoard, LettersModePrintsLettersWithTheNarrowIFurtherRight) {
    // A default board, empty except for the nine values set next.
    Board board;
    // Values 1 to 9 go into columns 1 to 9 of row 5 in grid 4, each column holding its own number.
    for (int value = 1; value <= 9; ++value) fixtures::SetBoth(board, 4, value, 5, value);
    GameState state;
    state.showDigits = false;
    ScriptedPrinter printer;
    MessageLog dialogs;
    ASSERT_TRUE(PrintBoard(printer, dialogs, board, state).printed);
    const std::vector<Drawn> texts = printer.page.Of(Drawn::Text);
    // Nine values and the footer.
    ASSERT_EQ(texts.size(), 10u);
    // Grid 4 has no shared cell in row 5: one text per value, A..I, each a
    // cell (192 pixels) right of the one before, "I" 9 pixels further.
    for (int value = 1; value <= 9; ++value) {
        const Drawn& d = texts[static_cast<std::size_t>(value - 1)];
        EXPECT_EQ(d.text, std::string(1, static_cast<char>('A' + value - 1)));
        EXPECT_EQ(d.x1, 77 + 192 * (value - 1) + (value == 9 ? 9 : 0));
        // All letters lie on one row, so they share the first one's y.
        EXPECT_EQ(d.y1, texts[0].y1);
    }
}

TEST(PrintBoard, EmptyBoardPrintsGridsMarkedBoxesAndZeroClues) {
    // A default Board: no value, clue or mark anywhere.
    const Board board;
    GameState state;
    state.difficulty = 3;
    ScriptedPrinter printer;
    MessageLog dialogs;
    const PrintOutcome outcome = PrintBoard(printer, dialogs, board, state);
    EXPECT_TRUE(outcome.printed);
    EXPECT_EQ(outcome.clueCount, 0);
    // The frame does not depend on content: 108 filled cells and 621 + 81 outlines, as for a full
    // board.
    EXPECT_EQ(printer.page.Of(Drawn::Filled).size(), 108u);
    EXPECT_EQ(printer.page.Of(Drawn::Outline).size(), 621u + 81u);
    const std::vector<Drawn> texts = printer.page.Of(Drawn::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The footer is the only text; difficulty 3 gives "Extrem" after a single space.
    EXPECT_EQ(texts[0].text, "Schwierigkeitsgrad: Extrem mit 0 Zahlen");
}

TEST(PrintBoard, EveryFailureReportsDruckerfehlerAndReleasesThePrinter) {
    // Each case scripts one failure: the SelectPrinter answers, the step to refuse, the page
    // width, a throw while drawing, whether the selection dialog must appear and whether a clue
    // count is reported.
    struct Case {
        const char* name;
        std::vector<bool> selectAnswers;
        std::string failAt;
        int width;
        bool throwOnText;
        bool dialogShown;
        bool clueCounted;
    };
    for (const Case& k : {
             // Only a failing page end or document end still reports a clue count; every earlier
             // failure reports none. A width of 143 is one pixel too narrow for the layout.
             Case{"no printer even after the dialog", {false, false}, "", 7016, false, true, false},
             Case{"document refused", {}, "StartDocument", 7016, false, false, false},
             Case{"page refused", {}, "StartPage", 7016, false, false, false},
             Case{"page too small for the layout", {}, "", 143, false, false, false},
             Case{"printer fails while drawing", {}, "", 7016, true, false, false},
             Case{"page end fails", {}, "EndPage", 7016, false, false, true},
             Case{"document end fails", {}, "EndDocument", 7016, false, false, true},
         }) {
        SCOPED_TRACE(k.name);
        const Board board = SampleBoard();
        const GameState state;
        ScriptedPrinter printer;
        printer.selectAnswers = k.selectAnswers;
        printer.failAt = k.failAt;
        printer.width = k.width;
        printer.page.throwOnText = k.throwOnText;
        MessageLog dialogs;

        const PrintOutcome outcome = PrintBoard(printer, dialogs, board, state);

        EXPECT_FALSE(outcome.printed);
        // Exactly one message per failure, with a single OK button that is also the default.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Druckerfehler");
        EXPECT_EQ(dialogs.shown[0].buttons, "OK");
        EXPECT_EQ(dialogs.shown[0].defaultButton, 1);
        EXPECT_EQ(outcome.clueCount.has_value(), k.clueCounted);
        // The main window is the target again, once, as the last printer step.
        EXPECT_EQ(std::count(printer.log.begin(), printer.log.end(), "SelectMainWindow"), 1);
        EXPECT_EQ(printer.log.back(), "SelectMainWindow");
        // Only the no-printer case reaches the selection dialog.
        EXPECT_EQ(std::count(printer.log.begin(), printer.log.end(), "ShowPrinterDialog"),
                  k.dialogShown ? 1 : 0);
    }
}

TEST(PrintBoard, PrinterDialogIsOfferedOnceWhenNoPrinterCanBeUsed) {
    const Board board = SampleBoard();
    const GameState state;
    MessageLog dialogs;
    {
        // The dialog makes a printer usable: the page is printed.
        ScriptedPrinter printer;
        // The first select fails, the dialog is accepted, and the second select succeeds.
        printer.selectAnswers = {false, true};
        EXPECT_TRUE(PrintBoard(printer, dialogs, board, state).printed);
        // The dialog and one retry come before the document starts.
        EXPECT_EQ(std::vector<std::string>(printer.log.begin(), printer.log.begin() + 4),
                  (std::vector<std::string>{"SelectPrinter", "ShowPrinterDialog", "SelectPrinter",
                                            "StartDocument Brett drucken"}));
        EXPECT_TRUE(dialogs.shown.empty());
    }
    {
        // A usable printer: no dialog.
        ScriptedPrinter printer;
        // PreparePrinter alone: one successful select and nothing else, not even SelectMainWindow.
        EXPECT_TRUE(PreparePrinter(printer));
        EXPECT_EQ(printer.log, std::vector<std::string>{"SelectPrinter"});
    }
    {
        ScriptedPrinter printer;
        printer.selectAnswers = {false, false};
        // Two refusals: the dialog is offered once between them, and PreparePrinter gives up after
        // the retry.
        EXPECT_FALSE(PreparePrinter(printer));
        EXPECT_EQ(printer.log, (std::vector<std::string>{"SelectPrinter", "ShowPrinterDialog",
                                                         "SelectPrinter"}));
    }
}

// Cancelling the printer selection dialog is the player's choice, not a
// failure: nothing is printed, no message, the printer is released.
TEST(PrintBoard, CancelledPrinterDialogEndsQuietly) {
    const Board board = SampleBoard();
    const GameState state;
    {
        ScriptedPrinter printer;
        // One refusal, then the player cancels the dialog.
        printer.selectAnswers = {false};
        printer.dialogAccepted = false;
        MessageLog dialogs;
        const PrintOutcome outcome = PrintBoard(printer, dialogs, board, state);
        EXPECT_FALSE(outcome.printed);
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_FALSE(outcome.clueCount.has_value());
        EXPECT_TRUE(dialogs.shown.empty());
        // No retry after the cancel, but the main window is still selected last.
        EXPECT_EQ(printer.log, (std::vector<std::string>{"SelectPrinter", "ShowPrinterDialog",
                                                         "SelectMainWindow"}));
        // Nothing reaches the page.
        EXPECT_TRUE(printer.page.drawn.empty());
    }
    {
        // Accepted, but still no printer: that is a failure.
        ScriptedPrinter printer;
        // The dialog is accepted by default, and the retry still fails.
        printer.selectAnswers = {false, false};
        MessageLog dialogs;
        const PrintOutcome outcome = PrintBoard(printer, dialogs, board, state);
        EXPECT_FALSE(outcome.printed);
        EXPECT_FALSE(outcome.cancelled);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "Druckerfehler");
    }
    {
        bool cancelled = false;
        ScriptedPrinter printer;
        printer.selectAnswers = {false};
        printer.dialogAccepted = false;
        // The out parameter reports the cancel.
        EXPECT_FALSE(PreparePrinter(printer, &cancelled));
        EXPECT_TRUE(cancelled);
        // PreparePrinter does not select the main window itself; in the first block that step
        // comes from PrintBoard.
        EXPECT_EQ(printer.log, (std::vector<std::string>{"SelectPrinter", "ShowPrinterDialog"}));
    }
}

} // namespace
} // namespace rg
