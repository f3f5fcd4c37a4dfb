// The six drawn buttons of the button bar: bevel, embossed caption and red hotkey letter.
#include "Buttons.h"

#include <string>
#include <vector>

#include "Frames.h"

namespace rg {
namespace {

// The colour of a hotkey letter drawn with flag 0 (never used by DrawButton).
constexpr int kHotkeyPlainColour = 6;

// The caption split into its characters (UTF-8 sequences), so positions and
// widths count characters as the fixed-pitch font lays them out.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        characters.push_back(text.substr(start, end - start));
        start = end;
    }
    return characters;
}

} // namespace

void DrawButton(Surface& surface, int state, int x, int y, std::string_view caption) {
    const std::vector<std::string_view> characters = Characters(caption);
    // pos: 1-based place of the first "_", 0 when there is none.
    int pos = 0;
    for (std::size_t i = 0; i < characters.size() && pos == 0; ++i)
        if (characters[i] == "_") pos = static_cast<int>(i) + 1;
    const int n = static_cast<int>(characters.size()) - 1;

    // The underscore and its letter become one blank, so the drawn caption
    // keeps n characters with a gap where the red letter goes.
    std::string shown;
    std::string_view hotkey;
    int shownLength = static_cast<int>(characters.size());
    if (pos != 0) {
        for (int i = 0; i < pos - 1; ++i) shown += characters[static_cast<std::size_t>(i)];
        shown += ' ';
        if (static_cast<std::size_t>(pos) < characters.size())
            hotkey = characters[static_cast<std::size_t>(pos)];
        for (std::size_t i = static_cast<std::size_t>(pos) + 1; i < characters.size(); ++i)
            shown += characters[i];
        shownLength = static_cast<int>(Characters(shown).size());
    } else {
        shown = std::string(caption);
    }

    const int w = n * 8 + 18;
    DrawBevel(surface, state, 2, x, y, x + w, y + 25);
    surface.SetPen(kBlack);
    surface.Rectangle(x - 1, y - 1, x + w, y + 25);

    const bool fallback = surface.FontFallback();
    const int tx = x + ((n - 1) - shownLength) * 4 + 15 + (fallback ? 8 : 0);
    const int ty = y + 20;
    DrawTitle(surface, kFontButton, kBlack, tx, ty, shown);
    if (pos != 0 && !hotkey.empty()) {
        int lx = tx + (pos - 1) * 8;
        if (pos == 1) lx -= 1;
        if (fallback) lx -= 6;
        DrawHotkeyLetter(surface, 1, kFontButton, lx, ty, hotkey);
    }
    surface.SetRasterOp(RasterOp::Copy);
    surface.SetTransparentText(false);
    surface.SetPen(kBlack);
    surface.SetFill(kWhite);
}

void DrawButton(Surface& surface, int state, const ButtonLayout& button) {
    DrawButton(surface, state, button.x, button.y, button.caption);
}

void DrawHotkeyLetter(Surface& surface, int flag, int fontCode, int x, int y,
                      std::string_view letter) {
    surface.SelectFont(fontCode);
    y -= 14;
    surface.SetTransparentText(true);
    surface.SetPen(kWhite);
    surface.Text(x, y, letter);
    surface.SetPen(flag != 0 ? kRed : kHotkeyPlainColour);
    surface.Text(x - 1, y - 1, letter);
    surface.SetTransparentText(false);
    surface.SetPen(kBlack);
    surface.SetFill(kWhite);
}

void DrawButtonBar(Surface& surface) {
    for (const ButtonLayout& button : buttonTable) DrawButton(surface, kButtonReleased, button);
}

} // namespace rg
