// The six drawn buttons of the button bar: bevel, embossed caption and red hotkey letter.
#pragma once

#include <string_view>

#include "Layout.h"
#include "Surface.h"

namespace rg {

inline constexpr int kButtonReleased = 0;
inline constexpr int kButtonPressed = 1;

// Draws a button released (state 0, raised) or pressed (state 1, sunken)
// with its top-left corner at (x, y). The caption marks its hotkey letter
// with one "_"; the letter is drawn in red into the blank left for it.
// n characters after removing the "_" make a button n * 8 + 18 pixels
// wide. Leaves copy mode, opaque text, pen black, fill white.
void DrawButton(Surface& surface, int state, int x, int y, std::string_view caption);
void DrawButton(Surface& surface, int state, const ButtonLayout& button);

// One embossed letter: white at (x, y - 14), then one pixel up and left in
// red (flag not 0) or palette colour 6 (flag 0). Unlike DrawTitle no shift
// for the fallback fonts.
void DrawHotkeyLetter(Surface& surface, int flag, int fontCode, int x, int y,
                      std::string_view letter);

// All six buttons released, as the play and own-board loops start.
void DrawButtonBar(Surface& surface);

} // namespace rg
