// The fixed layout of the main picture: panels, buttons, outline, gap and shared-box frames.
#pragma once

#include <array>
#include <string_view>

#include "Palette.h"

namespace rg {

// Pixel rectangle with both corners inclusive.
struct Rect {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The picture every drawing lies in: (0, 0)-(1023, 750).
inline constexpr int kPictureWidth = 1024;
inline constexpr int kPictureHeight = 751;

// A panel: raised outer frame, sunken inner field, embossed title (its y is
// the one passed to DrawTitle, which draws 14 pixels higher) and the white
// field filled (black border, white inside) before the content is written.
struct PanelLayout {
    Rect outer;
    Rect inner;
    std::string_view title;
    int titleX = 0;
    int titleY = 0;
    Rect whiteField;
};

inline constexpr PanelLayout statisticsPanel{
    {10, 649, 318, 727}, {16, 671, 312, 721}, "STATISTIK:", 132, 669, {16, 671, 311, 720}};
inline constexpr PanelLayout statusPanel{
    {789, 496, 1023, 566}, {795, 520, 1015, 560}, "STATUSMELDUNG:", 846, 515,
    {795, 518, 1016, 559}};
inline constexpr PanelLayout difficultyPanel{
    {789, 578, 1023, 658}, {795, 600, 1017, 652}, "SCHWIERIGKEITSGRAD:", 827, 598,
    {795, 600, 1016, 651}};
inline constexpr PanelLayout helpPanel{
    {789, 669, 1023, 741}, {795, 691, 1017, 735}, "HILFEFENSTER:", 853, 689, {795, 691, 1016, 734}};
inline constexpr PanelLayout clockPanel{
    {789, 187, 1023, 259}, {795, 209, 1017, 253}, "ZEITMESSUNG:", 853, 207, {795, 209, 1016, 252}};

// The button bar's ground: saved at start-up, before any button is drawn,
// and put back at its corner after every command to erase the buttons.
inline constexpr Rect buttonBarArea{9, 45, 330, 106};

// The six drawn buttons. The blanks belong to the captions: they set the
// button widths (n characters after removing "_" give n * 8 + 18 pixels).
struct ButtonLayout {
    std::string_view caption;
    int x = 0;
    int y = 0;
};

// A button's bevel is ButtonWidth + 1 pixels wide and kButtonHeight + 1
// high from its corner; its black outline starts one pixel left of and
// above it. Captions are ASCII, one byte per character.
inline constexpr int kButtonHeight = 25;
constexpr int ButtonWidth(std::string_view caption) {
    return (static_cast<int>(caption.size()) - 1) * 8 + 18;
}

enum ButtonIndex {
    kButtonLaden,
    kButtonSichern,
    kButtonDrucken,
    kButtonNeustart,
    kButtonHilfe,
    kButtonAbbruch
};

inline constexpr std::array<ButtonLayout, 6> buttonTable{{
    {"  _Laden   ", 10, 46},
    {"  _Sichern  ", 110, 46},
    {"  _Drucken  ", 218, 46},
    {" _Neustart ", 10, 80},
    {"   _Hilfe   ", 110, 80},
    {"  _Abbruch  ", 218, 80},
}};

// The Abbruch place as the own-board loop draws it when left by a key:
// bevel (218, 80)-(340, 105).
inline constexpr std::string_view ownBoardAbortCaption = "   _Abbruch   ";

// What the wide label covers beyond the button bar's ground (the board's
// outline there): saved before the label is drawn and put back after it.
inline constexpr Rect ownBoardAbortGround{
    buttonBarArea.x2 + 1, buttonTable[kButtonAbbruch].y - 1,
    buttonTable[kButtonAbbruch].x + ButtonWidth(ownBoardAbortCaption) + 1, buttonBarArea.y2};

// The areas the loops test a left press against, bounds inclusive. A row
// answers from its buttons' top edge down to one pixel below their bevel; a
// column from its buttons' left edge to the pixel before the next column,
// the last column up to kButtonHitRight. Abbruch answers only from
// kAbortHitInset pixels inside its drawn button, and in the own-board loop
// on to kOwnBoardAbortHitRight, over the board's outline.
struct ButtonHitArea {
    ButtonIndex button = kButtonLaden;
    Rect area;
};
inline constexpr int kButtonHitRight = 328;
inline constexpr int kAbortHitInset = 32;
inline constexpr int kOwnBoardAbortHitRight = 376;

constexpr std::array<ButtonHitArea, 6> ButtonHitAreas(bool ownBoard) {
    std::array<ButtonHitArea, 6> areas{};
    for (int i = 0; i < 6; ++i) {
        const ButtonLayout& button = buttonTable[static_cast<std::size_t>(i)];
        const bool lastColumn = i % 3 == 2;
        const int right =
            lastColumn ? kButtonHitRight : buttonTable[static_cast<std::size_t>(i + 1)].x - 1;
        areas[static_cast<std::size_t>(i)] = {
            static_cast<ButtonIndex>(i), {button.x, button.y, right, button.y + kButtonHeight + 1}};
    }
    Rect& abort = areas[kButtonAbbruch].area;
    abort.x1 += kAbortHitInset;
    if (ownBoard) abort.x2 = kOwnBoardAbortHitRight;
    return areas;
}
inline constexpr std::array<ButtonHitArea, 6> playButtonHitAreas = ButtonHitAreas(false);
inline constexpr std::array<ButtonHitArea, 6> ownBoardButtonHitAreas = ButtonHitAreas(true);

constexpr bool Contains(const Rect& area, int x, int y) {
    return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
}

// The number pad: 3 x 3 squares of 15 pixels from kPadOffset pixels left of
// and above the cell's corner; it covers (left, top)-(left + 45, top + 45).
inline constexpr int kPadSquare = 15;
inline constexpr int kPadSize = 3 * kPadSquare;
inline constexpr int kPadOffset = 8;

// The four sunken frames in the holes of the diamond.
inline constexpr std::array<Rect, 4> gapFrames{{
    {443, 222, 504, 267},
    {443, 487, 504, 532},
    {275, 355, 336, 400},
    {611, 355, 672, 400},
}};

// The raised outline along the staircase edge of the diamond, two lines per
// edge, in drawing order: every highlight line in white, then every shadow
// line in black.
struct OutlineLine {
    int colour = kBlack;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

inline constexpr std::array<OutlineLine, 40> boardOutline{{
    // Highlights.
    {kWhite, 333, 0, 615, 0},
    {kWhite, 333, 1, 615, 1}, // top of grid 1
    {kWhite, 333, 0, 333, 132},
    {kWhite, 334, 0, 334, 133}, // left of grid 1
    {kWhite, 165, 132, 334, 132},
    {kWhite, 165, 133, 334, 133}, // top step left
    {kWhite, 165, 133, 165, 263},
    {kWhite, 166, 133, 166, 264}, // left of grid 2
    {kWhite, 0, 263, 166, 263},
    {kWhite, 0, 264, 166, 264}, // top step of grid 4
    {kWhite, 0, 263, 0, 491},
    {kWhite, 1, 263, 1, 491}, // left of grid 4
    {kWhite, 614, 132, 783, 132},
    {kWhite, 615, 133, 783, 133}, // top step right
    {kWhite, 782, 263, 951, 263},
    {kWhite, 782, 264, 951, 264}, // top step of grid 6
    {kWhite, 333, 623, 333, 747},
    {kWhite, 334, 623, 334, 747}, // left of grid 9
    {kWhite, 165, 491, 165, 623},
    {kWhite, 166, 491, 166, 623}, // left of grid 7
    // Shadows.
    {kBlack, 614, 1, 614, 133},
    {kBlack, 615, 0, 615, 132}, // right of grid 1
    {kBlack, 783, 132, 783, 263},
    {kBlack, 782, 133, 782, 264}, // right of grid 3
    {kBlack, 951, 264, 951, 491},
    {kBlack, 952, 263, 952, 490}, // right of grid 6
    {kBlack, 782, 490, 952, 490},
    {kBlack, 782, 491, 952, 491}, // bottom step of grid 6
    {kBlack, 782, 491, 782, 622},
    {kBlack, 783, 491, 783, 623}, // right of grid 8
    {kBlack, 614, 622, 783, 622},
    {kBlack, 614, 623, 783, 623}, // bottom step right
    {kBlack, 614, 623, 614, 749},
    {kBlack, 615, 623, 615, 750}, // right of grid 9
    {kBlack, 334, 749, 615, 749},
    {kBlack, 333, 750, 615, 750}, // bottom of grid 9
    {kBlack, 165, 623, 333, 623},
    {kBlack, 166, 622, 334, 622}, // bottom step left
    {kBlack, 1, 490, 166, 490},
    {kBlack, 0, 491, 165, 491}, // bottom step of grid 4
}};

// The red frames of the twelve shared boxes (84 x 66 pixels each), drawn
// with lines 2 pixels wide over the blue box lines of both grids.
inline constexpr std::array<Rect, 12> sharedBoxFrames{{
    {348, 146, 432, 212},
    {516, 146, 600, 212},
    {348, 278, 432, 344},
    {516, 278, 600, 344},
    {180, 278, 264, 344},
    {684, 278, 768, 344},
    {348, 410, 432, 476},
    {516, 410, 600, 476},
    {180, 410, 264, 476},
    {684, 410, 768, 476},
    {348, 542, 432, 608},
    {516, 542, 600, 608},
}};

// Size of one grid in pixels (9 cells of 28 x 22) and of one 3 x 3 box.
inline constexpr int kGridWidth = 252;
inline constexpr int kGridHeight = 198;
inline constexpr int kBoxWidth = 84;
inline constexpr int kBoxHeight = 66;

struct TextPlace {
    int x = 0;
    int y = 0;
};

// Statistics panel: the row labels, the column headings and counts of digit
// d lie at x = statisticsColumnX + 24 * (d - 1).
inline constexpr TextPlace statisticsLabelTop{26, 681};    // "Zahlen" or "Ziffer"
inline constexpr TextPlace statisticsLabelBottom{26, 701}; // "Anzahl"
inline constexpr int statisticsColumnX = 89;
inline constexpr int statisticsColumnStep = 24;
inline constexpr int statisticsHeadingY = 681;
inline constexpr int statisticsCountY = 701;
inline constexpr Rect statisticsRowSeparator{22, 695, 304, 695};
inline constexpr Rect statisticsColumnSeparator{79, 677, 79, 716};

inline constexpr TextPlace statusTextPlace{826, 526};
inline constexpr TextPlace clueCountLabelPlace{817, 608}; // "Vorgegebene Zahlen: " and the count
inline constexpr TextPlace clueCountPlace{977, 607};      // just behind the 20 label characters
inline constexpr TextPlace difficultyNamePlace{857, 621};
inline constexpr TextPlace helpTextPlace{803, 708};
// A help text with a line break ("\n") stands in two rows centred in the
// field (y 692..733 inside its border), a little further left than a
// one-line text, so that a line of helpLineLimit characters of the panel font
// (8 pixels each) fits between the field's borders.
inline constexpr TextPlace helpFirstLinePlace{798, 699};
inline constexpr TextPlace helpSecondLinePlace{798, 715};
inline constexpr int helpLineLimit = 27;    // characters of a line of a two-line text
inline constexpr int helpOneLineLimit = 26; // characters of a one-line text

} // namespace rg
