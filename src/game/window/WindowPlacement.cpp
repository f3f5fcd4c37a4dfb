// The centring formula of the main window.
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

} // namespace rg
