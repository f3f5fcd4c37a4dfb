// What the game flow asks of the main window besides drawing: menu state, pointer, clock label,
// quitting.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Dialogs.h"

namespace rg {

class Host {
  public:
    virtual ~Host() = default;
    // The menu takes no input while a command runs.
    virtual void SetMenuEnabled(bool enabled) = 0;
    // Check marks by command id.
    virtual void SetMenuChecks(const std::vector<std::pair<int, bool>>& checks) = 0;
    virtual void SetPointer(PointerShape shape) = 0;
    // The text of the clock label (" 99:99:99" when no game is timed).
    virtual void SetClockText(const std::string& text) = 0;
    // Shows what has been drawn so far.
    virtual void Refresh() = 0;
    // Closes the main window and ends the program.
    virtual void Quit() = 0;
};

} // namespace rg
