// The centring formula of the main window, and its fitting into the free area of the screen.
#include "WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace rg {

QPoint MainWindowPosition(int screenWidth, int screenHeight) {
    // std::nearbyint rounds half to even in the default rounding mode.
    const auto centre = [](int screen, int extent) {
        return std::max(0, static_cast<int>(std::nearbyint((screen - extent) / 2.0)));
    };
    return {centre(screenWidth, 1120), centre(screenHeight, 994)};
}

QRect MainWindowRect(const QRect& screen, const QRect& available, QSize wanted, QSize minimum) {
    QPoint origin = screen.topLeft() + MainWindowPosition(screen.width(), screen.height());
    const int right = available.right() + 1, bottom = available.bottom() + 1;
    origin.setX(std::max(available.left(), std::min(origin.x(), right - wanted.width())));
    origin.setY(std::max(available.top(), std::min(origin.y(), bottom - wanted.height())));
    const QSize size(std::min(wanted.width(), right - origin.x()),
                     std::min(wanted.height(), bottom - origin.y()));
    return {origin, size.expandedTo(minimum)};
}

} // namespace rg
