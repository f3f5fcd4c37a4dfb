// Bevelled frames, embossed titles and the panel frame that panels and buttons are drawn with.
#pragma once

#include <string_view>

#include "Layout.h"
#include "Surface.h"

namespace rg {

inline constexpr int kBevelRaised = 0;
inline constexpr int kBevelSunken = 1;

// A bevelled frame on (x1, y1)-(x2, y2): depth - style + 1 lines per edge,
// each band shortening by one pixel per line towards the inside. Raised:
// white top and left, dark grey bottom and right; sunken the other way
// round. Leaves line width 1 and pen black.
void DrawBevel(Surface& surface, int style, int depth, int x1, int y1, int x2, int y2);

// Embossed text: a white copy at (x, y - 14) and the text in palette colour
// `colour` one pixel up and left of it, both transparent. With the fallback
// fonts, font code 14 stands 21 pixels further right. Leaves font code 8,
// pen black, fill grey, opaque text.
void DrawTitle(Surface& surface, int fontCode, int colour, int x, int y, std::string_view text);

// The common panel shape: raised outer frame and sunken inner field (both
// depth 2) and the black title in font code 16, on the window's ground put
// back between the outer frame and the field.
void DrawPanelFrame(Surface& surface, const PanelLayout& panel);

// Fills the panel's field white inside a black border (pen black, fill
// white stay current) before its content is written.
void FillPanelField(Surface& surface, const PanelLayout& panel);

} // namespace rg
