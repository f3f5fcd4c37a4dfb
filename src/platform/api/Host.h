// What the game flow asks of the main window besides drawing: menu state, pointer, clock label,
// beep, quitting.
#pragma once

#include <functional>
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
    // The platform's default beep (a rule conflict on the board).
    virtual void Beep() = 0;
    // Closes the main window and ends the program.
    virtual void Quit() = 0;

    // Seconds of a monotonic clock (with fractions).
    virtual double Now() = 0;
    // Starts the 50 ms clock ticker (the game flow's Tick), if not running.
    virtual void StartTicker() = 0;
    // Runs action once after the given delay, on the window's thread.
    virtual void After(int milliseconds, std::function<void()> action) = 0;
    // Whether any mouse button is held down now.
    virtual bool MouseButtonsHeld() = 0;
};

} // namespace rg
