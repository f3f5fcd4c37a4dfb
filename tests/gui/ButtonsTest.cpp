// The six drawn buttons: bevel sizes, pressed and released, caption places and red hotkey letters.
#include <QGuiApplication>
#include <QImage>
#include <QtTest>

#include "Buttons.h"
#include "UiTestSupport.h"

namespace rg {

using namespace uitest;

namespace {

struct ButtonCase {
    const char* name;
    std::string_view caption;
    int x, y;
    int right;         // x of the bevel's right edge
    const char* shown; // the caption as drawn, with a blank for the letter
    const char* letter;
    int letterX;         // where the hotkey letter's white copy stands
    int fallbackTitleX;  // the caption's white copy with the fallback fonts
    int fallbackLetterX; // the letter's white copy with the fallback fonts
};

const ButtonCase buttons[] = {
    {"Laden", "  _Laden   ", 10, 46, 108, "   aden   ", "L", 37, 50, 39},
    {"Sichern", "  _Sichern  ", 110, 46, 216, "   ichern  ", "S", 137, 150, 139},
    {"Drucken", "  _Drucken  ", 218, 46, 324, "   rucken  ", "D", 245, 258, 247},
    {"Neustart", " _Neustart ", 10, 80, 108, "  eustart ", "N", 29, 50, 31},
    {"Hilfe", "   _Hilfe   ", 110, 80, 216, "    ilfe   ", "H", 145, 150, 147},
    {"Abbruch", "  _Abbruch  ", 218, 80, 324, "   bbruch  ", "A", 245, 258, 247},
    {"Abbruch, own board", "   _Abbruch   ", 218, 80, 340, "    bbruch   ", "A", 253, 258, 255},
};

QImage Drawn(int state, const ButtonCase& button) {
    QImage image = BlankPicture();
    PainterSurface surface(image);
    DrawButton(surface, state, button.x, button.y, button.caption);
    surface.Flush();
    return image;
}

} // namespace

class ButtonsTest : public QObject {
    Q_OBJECT

  private slots:
    // The table of the six buttons is the documented one.
    void ButtonTableMatchesTheBar() {
        for (std::size_t i = 0; i < buttonTable.size(); ++i) {
            QCOMPARE(buttonTable[i].caption, buttons[i].caption);
            QCOMPARE(buttonTable[i].x, buttons[i].x);
            QCOMPARE(buttonTable[i].y, buttons[i].y);
        }
        QCOMPARE(ownBoardAbortCaption, buttons[6].caption);
    }

    // Released: raised bevel three lines thick inside a black outline from
    // one pixel left of and above it; pressed: sunken, two lines. The
    // caption and its red letter stand on the same pixels in both states.
    void PressedAndReleasedDifferOnlyInTheBevel() {
        for (const ButtonCase& b : buttons) {
            const QImage released = Drawn(kButtonReleased, b);
            const QImage pressed = Drawn(kButtonPressed, b);
            const int midX = (b.x + b.right) / 2, midY = b.y + 12, bottom = b.y + 25;
            for (const QImage* image : {&released, &pressed}) {
                QVERIFY2(Is(*image, b.x - 1, midY, kBlack), b.name);
                QVERIFY2(Is(*image, b.right, midY, kBlack), b.name);
                QVERIFY2(Is(*image, midX, b.y - 1, kBlack), b.name);
                QVERIFY2(Is(*image, midX, bottom, kBlack), b.name);
                QVERIFY2(Is(*image, b.x - 2, midY, kBackground), b.name);
                QVERIFY2(Is(*image, b.right + 1, midY, kBackground), b.name);
            }
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(Is(released, b.x + i, midY, kWhite), b.name);
                QVERIFY2(Is(released, midX, b.y + i, kWhite), b.name);
            }
            for (int i = 1; i < 3; ++i) {
                QVERIFY2(Is(released, b.right - i, midY, kDarkGrey), b.name);
                QVERIFY2(Is(released, midX, bottom - i, kDarkGrey), b.name);
            }
            QVERIFY2(Is(released, b.x + 3, midY, kBackground), b.name);
            QVERIFY2(Is(released, b.right - 3, midY, kBackground), b.name);
            for (int i = 0; i < 2; ++i) {
                QVERIFY2(Is(pressed, b.x + i, midY, kDarkGrey), b.name);
                QVERIFY2(Is(pressed, midX, b.y + i, kDarkGrey), b.name);
            }
            QVERIFY2(Is(pressed, b.right - 1, midY, kWhite), b.name);
            QVERIFY2(Is(pressed, midX, bottom - 1, kWhite), b.name);
            QVERIFY2(Is(pressed, b.x + 2, midY, kBackground), b.name);
            QVERIFY2(Is(pressed, b.right - 2, midY, kBackground), b.name);
            QVERIFY2(Is(pressed, midX, b.y + 2, kBackground), b.name);

            const Rect face{b.x + 3, b.y + 3, b.right - 3, bottom - 3};
            QVERIFY2(SameArea(released, pressed, face), b.name);
            QVERIFY2(DarkPixels(released, face) > 60, b.name);
            // The red letter lies in its blank and nowhere else.
            const Rect letter{b.letterX - 2, b.y + 4, b.letterX + 7, b.y + 21};
            QVERIFY2(ReddishPixels(released, letter) > 12, b.name);
            QCOMPARE(ReddishPixels(released, face), ReddishPixels(released, letter));
        }
    }

    // Pressing and releasing again leaves the raised bevel of a button
    // drawn released once.
    void ReleasedAfterPressedRestoresTheBevel() {
        const ButtonCase& b = buttons[0];
        const QImage once = Drawn(kButtonReleased, b);
        QImage again = BlankPicture();
        {
            PainterSurface surface(again);
            DrawButton(surface, kButtonReleased, buttonTable[0]);
            for (int cycle = 0; cycle < 5; ++cycle) {
                DrawButton(surface, kButtonPressed, buttonTable[0]);
                DrawButton(surface, kButtonReleased, buttonTable[0]);
            }
        }
        // Caption and letter drawn again over themselves stay as they were.
        QVERIFY(SameArea(once, again, {b.x - 1, b.y - 1, b.right + 1, b.y + 25}));
        const Rect bands[] = {{b.x - 1, b.y - 1, b.right + 1, b.y + 2},
                              {b.x - 1, b.y - 1, b.x + 2, b.y + 25},
                              {b.x - 1, b.y + 23, b.right + 1, b.y + 25},
                              {b.right - 2, b.y - 1, b.right + 1, b.y + 25}};
        for (const Rect& band : bands) QVERIFY(SameArea(once, again, band));
    }

    // Where caption and letter are written: the caption with a blank for
    // the letter as an embossed black title 6 pixels below the top, the
    // letter white and then red one pixel up and left; both further right
    // with the fallback fonts. Drawing leaves copy mode, black on white.
    void CaptionAndLetterPlaces() {
        for (const ButtonCase& b : buttons)
            for (bool fallback : {false, true}) {
                RecordingSurface surface(fallback);
                surface.SetRasterOp(RasterOp::Merge);
                DrawButton(surface, kButtonPressed, b.x, b.y, b.caption);
                const int titleX = fallback ? b.fallbackTitleX : b.x + 11;
                const int letterX = fallback ? b.fallbackLetterX : b.letterX;
                const std::vector<TextCall> expected{
                    {titleX, b.y + 6, b.shown, kFontButton, kWhite, true},
                    {titleX - 1, b.y + 5, b.shown, kFontButton, kBlack, true},
                    {letterX, b.y + 6, b.letter, kFontButton, kWhite, true},
                    {letterX - 1, b.y + 5, b.letter, kFontButton, kRed, true},
                };
                QVERIFY2(surface.texts == expected,
                         qPrintable(QString("%1 fallback %2").arg(b.name).arg(fallback)));
                QVERIFY(surface.State().rasterOp == RasterOp::Copy);
                QVERIFY(!surface.State().transparentText);
                QCOMPARE(surface.State().pen, kBlack);
                QCOMPARE(surface.State().fill, kWhite);
            }
    }

    // Without an underscore the caption stands 7 pixels in and has no red
    // letter; an underscore in first place puts the letter one pixel left.
    void CaptionsWithoutOrWithLeadingUnderscore() {
        RecordingSurface plain;
        DrawButton(plain, kButtonReleased, 10, 46, " Test ");
        QVERIFY(
            (plain.texts == std::vector<TextCall>{{17, 52, " Test ", kFontButton, kWhite, true},
                                                  {16, 51, " Test ", kFontButton, kBlack, true}}));
        RecordingSurface leading;
        DrawButton(leading, kButtonReleased, 10, 46, "_Ok ");
        QCOMPARE(leading.texts.size(), std::size_t(4));
        QVERIFY((leading.texts[0] == TextCall{21, 52, " k ", kFontButton, kWhite, true}));
        QVERIFY((leading.texts[2] == TextCall{20, 52, "O", kFontButton, kWhite, true}));

        QImage image = BlankPicture();
        {
            PainterSurface surface(image);
            DrawButton(surface, kButtonReleased, 10, 46, "  Laden   ");
        }
        QCOMPARE(ReddishPixels(image, {0, 0, 200, 120}), 0);
        // 10 characters: 9 * 8 + 18 = 90 pixels wide.
        QVERIFY(Is(image, 100, 58, kBlack) && Is(image, 101, 58, kBackground));
    }
};

} // namespace rg

QTEST_MAIN(rg::ButtonsTest)
#include "ButtonsTest.moc"
