// Bevelled frames, embossed titles and the common panel frame.
#include "Frames.h"

#include <algorithm>

namespace rg {

void DrawBevel(Surface& surface, int style, int depth, int x1, int y1, int x2, int y2) {
    surface.SetLineWidth(1);
    const int n = depth - style;
    surface.SetPen(style == kBevelRaised ? kWhite : kDarkGrey);
    for (int i = 0; i <= n; ++i) {
        surface.Line(x1 + i, y1 + i, x2, y1 + i); // top edge
        surface.Line(x1 + i, y1 + i, x1 + i, y2); // left edge
    }
    surface.SetPen(style == kBevelRaised ? kDarkGrey : kWhite);
    for (int i = 0; i <= n; ++i) {
        surface.Line(x1 + i, y2 - i, x2 + 1, y2 - i); // bottom edge
        surface.Line(x2 - i, y1 + i, x2 - i, y2);     // right edge
    }
    surface.SetPen(kBlack);
}

void DrawTitle(Surface& surface, int fontCode, int colour, int x, int y, std::string_view text) {
    surface.SelectFont(fontCode);
    if (surface.FontFallback() && fontCode == kFontButton) x += 21;
    y -= 14;
    surface.SetPen(kWhite);
    surface.SetFill(kGrey);
    surface.SetTransparentText(true);
    surface.Text(x, y, text);
    surface.SetPen(colour);
    surface.SetFill(kBlack);
    surface.Text(x - 1, y - 1, text);
    surface.SetTransparentText(false);
    surface.SetPen(kBlack);
    surface.SetFill(kGrey);
    surface.SelectFont(kFontPanel);
}

void DrawPanelFrame(Surface& surface, const PanelLayout& panel) {
    // The title's smoothed edges would darken when drawn over themselves:
    // its band between the outer frame and the field gets the window's
    // ground back first, so a panel drawn again looks as the first time.
    surface.SetPen(kBackground);
    surface.SetFill(kBackground);
    surface.FilledRectangle(panel.outer.x1 + 3, panel.outer.y1 + 3, panel.outer.x2 - 3,
                            std::min(panel.inner.y1, panel.whiteField.y1) - 1);
    DrawBevel(surface, kBevelRaised, 2, panel.outer.x1, panel.outer.y1, panel.outer.x2,
              panel.outer.y2);
    DrawBevel(surface, kBevelSunken, 2, panel.inner.x1, panel.inner.y1, panel.inner.x2,
              panel.inner.y2);
    DrawTitle(surface, kFontTitle, kBlack, panel.titleX, panel.titleY, panel.title);
}

void FillPanelField(Surface& surface, const PanelLayout& panel) {
    surface.SetPen(kBlack);
    surface.SetFill(kWhite);
    surface.FilledRectangle(panel.whiteField.x1, panel.whiteField.y1, panel.whiteField.x2,
                            panel.whiteField.y2);
}

} // namespace rg
