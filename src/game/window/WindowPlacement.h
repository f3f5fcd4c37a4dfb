// Where the main window opens, and how large, on a screen of a given size.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace rg {

// left = max(0, (screen width - 1120) / 2), top = max(0, (screen height -
// 994) / 2), each rounded to the nearest integer with ties to even. The
// centring uses 1120 for the width, not the window's 1280.
QPoint MainWindowPosition(int screenWidth, int screenHeight);

// The main window's outer rectangle (frame included) on a screen with its
// free area: the wanted size at the documented place; where the screen is
// too small for that, the window moves left and up as far as needed, and
// only then shrinks to the free area, never below the minimum size.
QRect MainWindowRect(const QRect& screen, const QRect& available, QSize wanted, QSize minimum);

} // namespace rg
