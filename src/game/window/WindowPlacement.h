// Where the main window opens on a screen of a given size.
#pragma once

#include <QPoint>

namespace rg {

// left = max(0, (screen width - 1120) / 2), top = max(0, (screen height -
// 994) / 2), each rounded to the nearest integer with ties to even. The
// centring uses 1120 for the width, not the window's 1280.
QPoint MainWindowPosition(int screenWidth, int screenHeight);

} // namespace rg
