// Bevels, panel frames and fields, and every panel text at its place, in pixels and as calls.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "Frames.h"
#include "MainScreen.h"
#include "Panels.h"
#include "Status.h"
#include "UiTestSupport.h"

namespace rg {

using namespace uitest;

namespace {

// A board whose grid 5 holds `clues` clues in its middle band of columns
// (no shared cell), digits kept apart so the board has no conflict.
Board BoardWithClues(int clues) {
    Board board;
    const Board solved = fixtures::PatternSolvedBoard();
    for (int i = 0; i < clues; ++i) {
        const int column = 4 + i / 9, row = 1 + i % 9;
        board.cellValue[5][column][row] = board.clueValue[5][column][row] =
            solved.cellValue[5][column][row];
    }
    return board;
}

// The solved pattern board with two neighbours of one row swapped: every
// digit still stands 69 times, but two columns now repeat a digit.
Board FullBoardWithConflict() {
    Board board = fixtures::PlayerFilledFrom(fixtures::PatternSolvedBoard(), 100, 1);
    std::swap(board.cellValue[5][4][4], board.cellValue[5][5][4]);
    return board;
}

// Two player digits 3 side by side in one row of grid 5.
Board TwoEqualDigitsInARow() {
    Board board = BoardWithClues(9);
    board.cellValue[5][7][5] = board.cellValue[5][8][5] = 3;
    return board;
}

bool Contains(const std::vector<TextCall>& calls, const TextCall& wanted) {
    return std::find(calls.begin(), calls.end(), wanted) != calls.end();
}

QString Describe(const TextCall& call) {
    return QString("\"%1\" at (%2, %3) font %4 pen %5 %6")
        .arg(QString::fromStdString(call.text))
        .arg(call.x)
        .arg(call.y)
        .arg(call.fontCode)
        .arg(call.pen)
        .arg(call.transparent ? "transparent" : "opaque");
}

} // namespace

class PanelsTest : public QObject {
    Q_OBJECT

  private slots:
    // Raised frames have depth + 1 lines per edge (white top and left, dark
    // grey bottom and right), sunken ones depth lines in the swapped
    // colours; the bottom edge reaches one pixel past the right corner.
    void BevelThickness() {
        struct Case {
            int style, depth, lines, highlight, shadow;
        };
        const Case cases[] = {{kBevelRaised, 2, 3, kWhite, kDarkGrey},
                              {kBevelSunken, 2, 2, kDarkGrey, kWhite},
                              {kBevelRaised, 1, 2, kWhite, kDarkGrey},
                              {kBevelSunken, 1, 1, kDarkGrey, kWhite}};
        const int x1 = 100, y1 = 100, x2 = 200, y2 = 160, midX = 150, midY = 130;
        for (const Case& c : cases) {
            QImage image = BlankPicture();
            PainterSurface surface(image);
            surface.SetLineWidth(2);
            DrawBevel(surface, c.style, c.depth, x1, y1, x2, y2);
            surface.Flush();
            const QString name = QString("style %1 depth %2").arg(c.style).arg(c.depth);
            for (int i = 0; i < c.lines; ++i) {
                QVERIFY2(Is(image, midX, y1 + i, c.highlight), qPrintable(name));
                QVERIFY2(Is(image, x1 + i, midY, c.highlight), qPrintable(name));
                QVERIFY2(Is(image, midX, y2 - i, c.shadow), qPrintable(name));
                QVERIFY2(Is(image, x2 - i, midY, c.shadow), qPrintable(name));
                QVERIFY2(Is(image, x2 + 1, y2 - i, c.shadow), qPrintable(name));
            }
            QVERIFY2(Is(image, midX, y1 + c.lines, kBackground), qPrintable(name));
            QVERIFY2(Is(image, x1 + c.lines, midY, kBackground), qPrintable(name));
            QVERIFY2(Is(image, midX, y2 - c.lines, kBackground), qPrintable(name));
            QVERIFY2(Is(image, x2 - c.lines, midY, kBackground), qPrintable(name));
            QVERIFY2(Is(image, x2 + 1, y2 - c.lines, kBackground), qPrintable(name));
            QVERIFY2(Is(image, x2 + 2, y2, kBackground), qPrintable(name));
            QCOMPARE(surface.State().lineWidth, 1);
            QCOMPARE(surface.State().pen, kBlack);
        }
    }

    // The five panels of the main screen and the help panel: raised outer
    // frame three lines thick, a white field in a black border, the white
    // lines of the sunken field right of and below it, and a title.
    void PanelFramesAndWhiteFields() {
        struct Case {
            const char* name;
            Rect outer, inner, field;
            int titleX, titleY;
        };
        const Case cases[] = {
            {"statistics", {10, 649, 318, 727}, {16, 671, 312, 721}, {16, 671, 311, 720}, 132, 669},
            {"status",
             {789, 496, 1023, 566},
             {795, 520, 1015, 560},
             {795, 518, 1016, 559},
             846,
             515},
            {"difficulty",
             {789, 578, 1023, 658},
             {795, 600, 1017, 652},
             {795, 600, 1016, 651},
             827,
             598},
            {"help", {789, 669, 1023, 741}, {795, 691, 1017, 735}, {795, 691, 1016, 734}, 853, 689},
            {"clock",
             {789, 187, 1023, 259},
             {795, 209, 1017, 253},
             {795, 209, 1016, 252},
             853,
             207},
        };
        QImage image = BlankPicture();
        Board board;
        GameState state;
        SettleStatus(board, state);
        DrawState shown;
        {
            PainterSurface surface(image);
            DrawMainScreen(surface, state, shown);
            DrawHelpPanel(surface, state, shown.panels);
        }
        for (const Case& c : cases) {
            const int midY = (c.outer.y1 + c.outer.y2) / 2;
            const int fieldMidY = (c.field.y1 + c.field.y2) / 2;
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(Is(image, c.outer.x1 + i, midY, kWhite), c.name);
                QVERIFY2(Is(image, c.outer.x1 + 100, c.outer.y1 + i, kWhite), c.name);
                QVERIFY2(Is(image, c.outer.x2 - i, midY, kDarkGrey), c.name);
                QVERIFY2(Is(image, c.outer.x1 + 100, c.outer.y2 - i, kDarkGrey), c.name);
            }
            QVERIFY2(Is(image, c.outer.x1 + 3, midY, kBackground), c.name);
            QVERIFY2(Is(image, c.outer.x2 - 3, midY, kBackground), c.name);
            QVERIFY2(Is(image, c.outer.x1 + 100, c.outer.y2 - 3, kBackground), c.name);
            // The field: black border, white inside where no text stands.
            QVERIFY2(Is(image, c.field.x1, fieldMidY, kBlack), c.name);
            QVERIFY2(Is(image, c.field.x2, fieldMidY, kBlack), c.name);
            QVERIFY2(Is(image, c.field.x1 + 3, c.field.y1, kBlack), c.name);
            QVERIFY2(Is(image, c.field.x1 + 3, c.field.y2, kBlack), c.name);
            QVERIFY2(Is(image, c.field.x1 + 1, c.field.y2 - 1, kWhite), c.name);
            QVERIFY2(Is(image, c.field.x2 - 1, c.field.y2 - 1, kWhite), c.name);
            QVERIFY2(Is(image, c.field.x2 - 1, c.field.y1 + 1, kWhite), c.name);
            // The sunken field's white lines on its right and bottom.
            QVERIFY2(Is(image, c.inner.x2, fieldMidY, kWhite), c.name);
            QVERIFY2(Is(image, c.field.x1 + 3, c.inner.y2, kWhite), c.name);
            // The embossed title in the band above the field.
            QVERIFY2(DarkPixels(image, {c.titleX - 1, c.titleY - 15, c.titleX + 70, c.titleY + 1}) >
                         40,
                     c.name);
        }
        // The statistics panel's separator lines.
        QVERIFY(Is(image, 200, 695, kBlack) && Is(image, 22, 695, kBlack) &&
                Is(image, 304, 695, kBlack));
        QVERIFY(Is(image, 79, 677, kBlack) && Is(image, 79, 716, kBlack) &&
                Is(image, 79, 690, kBlack));
        QVERIFY(Is(image, 80, 690, kWhite) && Is(image, 79, 676, kWhite) &&
                Is(image, 305, 695, kWhite));
        // Texts stand in the fields: labels, counts, status, clue count and name, hint.
        const Rect texts[] = {{26, 681, 73, 692},   {26, 701, 73, 712},   {97, 681, 296, 692},
                              {89, 701, 304, 712},  {826, 526, 960, 550}, {817, 608, 1000, 619},
                              {857, 621, 940, 645}, {803, 708, 1010, 719}};
        for (const Rect& area : texts)
            QVERIFY2(DarkPixels(image, area) > 15,
                     qPrintable(QString("%1, %2").arg(area.x1).arg(area.y1)));
        // The clock panel's field stays empty: the clock draws its own label.
        QCOMPARE(PixelsOf(image, {796, 210, 1015, 251}, kWhite), 220 * 42);
    }

    // Every text of the panels: string, place, font code, colour and mode,
    // with the normal and the fallback fonts.
    void PanelTexts() {
        struct Case {
            const char* name;
            bool fallback;
            std::function<void(Surface&)> draw;
            std::vector<TextCall> expected;
        };
        // The status and counts are decided in the core before the panels
        // draw them.
        const auto statistics = [](bool showDigits, Board board) {
            return [showDigits, board](Surface& surface) mutable {
                GameState state;
                state.showDigits = showDigits;
                SettleStatus(board, state);
                PanelsShown shown;
                DrawStatisticsPanel(surface, state, shown);
            };
        };
        const auto difficulty = [](int level, Board board, int lastCount) {
            return [level, board, lastCount](Surface& surface) mutable {
                GameState state;
                state.difficulty = level;
                SettleStatus(board, state);
                PanelsShown shown;
                shown.counts.clueCount = lastCount;
                DrawDifficultyPanel(surface, state, shown);
            };
        };
        Board sharedFour;
        fixtures::SetBoth(sharedFour, 1, 1, 7, 4); // one distinct cell, two stored copies
        const TextCall clean{826, 526, "Keine Fehler! ", kFontValue, kBlack, false};
        const Case cases[] = {
            {"statistics, digits",
             false,
             statistics(true, sharedFour),
             {{132, 655, "STATISTIK:", kFontTitle, kWhite, true},
              {131, 654, "STATISTIK:", kFontTitle, kBlack, true},
              {26, 681, "Zahlen", kFontPanel, kBlack, false},
              {26, 701, "Anzahl", kFontPanel, kBlack, false},
              {97, 681, "1", kFontPanel, kBlack, false},
              {289, 681, "9", kFontPanel, kBlack, false},
              {89, 701, " 0", kFontPanel, kBlack, false},
              {89, 701, " 0 ", kFontPanel, kBlack, false},
              {161, 701, " 1 ", kFontPanel, kBlack, false},
              {281, 701, " 0 ", kFontPanel, kBlack, false},
              {846, 501, "STATUSMELDUNG:", kFontTitle, kWhite, true},
              clean}},
            {"statistics, letters",
             false,
             statistics(false, Board{}),
             {{26, 681, "Ziffer", kFontPanel, kBlack, false},
              {97, 681, "A", kFontPanel, kBlack, false},
              {265, 681, "H", kFontPanel, kBlack, false},
              {289, 681, "I", kFontPanel, kBlack, false}}},
            {"statistics, digits, fallback",
             true,
             statistics(true, sharedFour),
             {{89, 681, "1", kFontPanel, kBlack, false},
              {281, 681, "9", kFontPanel, kBlack, false},
              {85, 701, " 0 ", kFontPanel, kBlack, false},
              {157, 701, " 1 ", kFontPanel, kBlack, false}}},
            {"statistics, letters, fallback",
             true,
             statistics(false, Board{}),
             {{89, 681, "A", kFontPanel, kBlack, false},
              {257, 681, "H", kFontPanel, kBlack, false},
              {285, 681, "I", kFontPanel, kBlack, false}}},
            {"statistics of a solved board",
             false,
             statistics(true, fixtures::PlayerFilledFrom(fixtures::PatternSolvedBoard(), 100, 1)),
             {{89, 701, " 69 ", kFontPanel, kBlack, false},
              {281, 701, " 69 ", kFontPanel, kBlack, false},
              {826, 526, "Brett gelöst!!! ", kFontValue, kBlack, false}}},
            // The status is printed twice, by the recount and by the status panel;
            // the beeps are the game flow's.
            {"statistics of a full board with a conflict",
             false,
             statistics(true, FullBoardWithConflict()),
             {{89, 701, " 69 ", kFontPanel, kBlack, false},
              {826, 526, "Falsche Zahl! ", kFontValue, kBlack, false}}},
            {"difficulty",
             false,
             difficulty(0, BoardWithClues(27), 0),
             {{827, 584, "SCHWIERIGKEITSGRAD:", kFontTitle, kWhite, true},
              {817, 608, "Vorgegebene Zahlen:  0", kFontPanel, kBlack, false},
              {977, 607, " 27 ", kFontPanel, kBlack, false},
              {857, 621, " Leicht   ", kFontValue, kBlack, false}}},
            {"difficulty, one-digit count",
             false,
             difficulty(2, BoardWithClues(5), 27),
             {{817, 608, "Vorgegebene Zahlen:  27", kFontPanel, kBlack, false},
              {977, 607, " 5 ", kFontPanel, kBlack, false},
              {857, 621, "Schwer   ", kFontValue, kBlack, false}}},
            {"difficulty, one-digit count, fallback",
             true,
             difficulty(3, BoardWithClues(5), 0),
             {{977, 607, "    5 ", kFontPanel, kBlack, false},
              {857, 621, "Extrem   ", kFontValue, kBlack, false}}},
            {"difficulty, two-digit count, fallback",
             true,
             difficulty(1, BoardWithClues(12), 0),
             {{977, 607, " 12 ", kFontPanel, kBlack, false},
              {857, 621, " Mittel   ", kFontValue, kBlack, false}}},
            {"help",
             false,
             [](Surface& surface) {
                 GameState state;
                 state.helpText = "Rechte Taste löscht Feld!";
                 PanelsShown shown;
                 DrawHelpPanel(surface, state, shown);
             },
             {{853, 675, "HILFEFENSTER:", kFontTitle, kWhite, true},
              {852, 674, "HILFEFENSTER:", kFontTitle, kBlack, true},
              {803, 708, "Rechte Taste löscht Feld!", kFontPanel, kBlack, false}}},
            {"clock",
             false,
             [](Surface& surface) { DrawClockPanel(surface); },
             {{853, 193, "ZEITMESSUNG:", kFontTitle, kWhite, true},
              {852, 192, "ZEITMESSUNG:", kFontTitle, kBlack, true}}},
        };
        for (const Case& c : cases) {
            RecordingSurface surface(c.fallback);
            c.draw(surface);
            for (const TextCall& wanted : c.expected)
                QVERIFY2(Contains(surface.texts, wanted),
                         qPrintable(QString("%1: no %2").arg(c.name, Describe(wanted))));
        }
        // The clock panel has no text in its field.
        RecordingSurface clock;
        DrawClockPanel(clock);
        QCOMPARE(clock.texts.size(), std::size_t(2));
    }

    // A help text with a line break stands as two lines inside the white
    // field; the next one-line text leaves the same picture as if it had
    // been drawn alone (no trace of either line), at scale 1 and 1.25.
    void HelpPanelShowsTwoLinesAndClearsBoth() {
        const std::string oneLine = "Bitte Menupunkt auswählen!";
        // Two lines of the longest length a hint has.
        const std::string twoLines = "Tipp (Verdecktes Tripel): 9\nGitter 9, Zeile 9, Spalte 9";
        for (double scale : {1.0, 1.25}) {
            const QString name = QStringLiteral("scale %1").arg(scale);
            const auto picture = [scale] {
                QImage image(qRound(kPictureWidth * scale), qRound(kPictureHeight * scale),
                             QImage::Format_RGB32);
                image.fill(PaletteColor(kBackground));
                return image;
            };
            // The one-line text drawn alone.
            QImage alone = picture();
            {
                PainterSurface surface(alone);
                surface.SetScale(scale);
                GameState state;
                state.helpText = oneLine;
                PanelsShown shown;
                DrawHelpPanel(surface, state, shown);
            }
            // The one-line text, then the two lines, then the one line again.
            QImage image = picture();
            PainterSurface surface(image);
            surface.SetScale(scale);
            GameState state;
            state.helpText = oneLine;
            PanelsShown shown;
            DrawHelpPanel(surface, state, shown);
            state.helpText = twoLines;
            DrawPanelChanges(surface, state, shown);
            surface.Flush();
            QCOMPARE(shown.helpText, twoLines);
            if (scale == 1.0) {
                // Both lines inked, each in its row; the field's border and
                // the white margins around the text untouched.
                QVERIFY2(DarkPixels(image, {798, 699, 1013, 710}) > 150, qPrintable(name));
                QVERIFY2(DarkPixels(image, {798, 715, 1013, 726}) > 150, qPrintable(name));
                QVERIFY(DarkPixels(image, {980, 699, 1013, 710}) > 10); // "): 9" reaches right
                QVERIFY(DarkPixels(image, {980, 715, 1013, 726}) > 10); // "Spalte 9" too
                QCOMPARE(InkPixels(image, {796, 692, 1015, 698}), 0);
                QCOMPARE(InkPixels(image, {796, 727, 1015, 733}), 0);
                QCOMPARE(InkPixels(image, {796, 692, 797, 733}), 0);
                QCOMPARE(InkPixels(image, {1014, 692, 1015, 733}), 0);
                QCOMPARE(InkPixels(image, {796, 711, 1015, 714}), 0); // between the lines
                QCOMPARE(PixelsOf(image, {1016, 691, 1016, 734}, kBlack), 44);
                QCOMPARE(PixelsOf(image, {795, 691, 795, 734}, kBlack), 44);
                QCOMPARE(PixelsOf(image, {795, 734, 1016, 734}, kBlack), 222);
            } else {
                QVERIFY2(!SameArea(image, alone, {0, 0, image.width() - 1, image.height() - 1}),
                         qPrintable(name));
            }
            state.helpText = oneLine;
            DrawPanelChanges(surface, state, shown);
            surface.Flush();
            QVERIFY2(image == alone, qPrintable(name));
        }
    }

    // The calls: each line at its place in the panel font, and a one-line
    // text after two lines clears the rows of both across the field.
    void HelpPanelTwoLineCalls() {
        RecordingSurface surface;
        GameState state;
        state.helpText = "Tipp: Einzige Stelle für 7\nin Gitter 5, Zeile 3";
        PanelsShown shown;
        DrawHelpPanel(surface, state, shown);
        QVERIFY(Contains(surface.texts,
                         {798, 699, "Tipp: Einzige Stelle für 7", kFontPanel, kBlack, false}));
        QVERIFY(
            Contains(surface.texts, {798, 715, "in Gitter 5, Zeile 3", kFontPanel, kBlack, false}));
        QVERIFY(surface.At(803, 708).empty());
        surface.Clear();
        state.helpText = "Bitte ein Feld anklicken!";
        DrawPanelChanges(surface, state, shown);
        QCOMPARE(surface.texts.size(), std::size_t(1));
        QVERIFY(Contains(surface.texts,
                         {803, 708, "Bitte ein Feld anklicken!", kFontPanel, kBlack, false}));
        const FillCall cleared{796, 699, 1015, 726, kWhite, kWhite};
        QVERIFY(std::find(surface.fills.begin(), surface.fills.end(), cleared) !=
                surface.fills.end());
        // One line after one line: cleared and drawn as ever, one row only.
        surface.Clear();
        state.helpText = "Bitte Menupunkt auswählen!";
        DrawPanelChanges(surface, state, shown);
        QCOMPARE(surface.fills.size(), std::size_t(2));
        QCOMPARE(surface.fills[0], (FillCall{803, 708, 1015, 719, kWhite, kWhite}));
    }

    // The status line shows the text of the status the core decided; the
    // decision asks for one beep per update on a board that breaks the rule.
    void StatusLineShowsTheDecisionAndBeepsOnConflict() {
        struct Case {
            const char* name;
            Board board;
            const char* text;
            bool solved;
            int beeps;
        };
        const Case cases[] = {
            {"empty", Board{}, "Keine Fehler! ", false, 0},
            {"conflict", TwoEqualDigitsInARow(), "Falsche Zahl! ", false, 1},
            {"solved", fixtures::PlayerFilledFrom(fixtures::PatternSolvedBoard(), 100, 2),
             "Brett gelöst!!! ", true, 0},
            {"full with conflict", FullBoardWithConflict(), "Falsche Zahl! ", true, 1},
        };
        for (const Case& c : cases) {
            QImage image = BlankPicture();
            Board board = c.board;
            GameState state;
            const StatusDecision decision = UpdateStatisticsDecision(board, state);
            PanelsShown shown;
            {
                PainterSurface surface(image);
                FillPanelField(surface, statusPanel);
                UpdateStatistics(surface, state, shown);
            }
            QVERIFY2(StatusMessage(state.status) == c.text, c.name);
            QVERIFY2(state.boardSolved == c.solved, c.name);
            QVERIFY2((decision.beepDue ? 1 : 0) == c.beeps, c.name);
            QVERIFY2(shown.counts.digitTally == DigitTally(board), c.name);
            QVERIFY2(DarkPixels(image, {826, 526, 1010, 550}) > 40, c.name);
        }
    }
};

} // namespace rg

QTEST_MAIN(rg::PanelsTest)
#include "PanelsTest.moc"
