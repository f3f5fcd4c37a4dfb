// The clock label "uhr": its text painted on white at (836, 218), 160 x 30, in Arial 24 pt.
#pragma once

#include <string>

#include "PainterSurface.h"

namespace rg {

inline constexpr int kClockLabelX = 836;
inline constexpr int kClockLabelY = 218;
inline constexpr int kClockLabelWidth = 160;
inline constexpr int kClockLabelHeight = 30;

// Paints the label with its text (clipped to the label) onto the surface's picture.
void DrawClockLabel(PainterSurface& surface, const std::string& text);

} // namespace rg
