// The game clock's arithmetic and texts: the elapsed-time split, the running display, the final
// time, the update rule.
#pragma once

#include <functional>
#include <string>

#include "GameState.h"

namespace rg {

inline constexpr const char* kClockIdle = " 99:99:99";

// The clock values shared by the update and the ticker. Times are seconds
// of a monotonic clock.
struct ClockState {
    double lastShownSecond = -1.0; // whole-second reading of the last refresh
    double elapsedSeconds = 0.0;   // elapsed time of the last split
    double elapsedRest = 0.0;      // seconds after taking out hours and minutes
    long elapsedHours = 0;
    long elapsedMinutes = 0;
    double stoppedAt = -1.0; // reading when the clock was stopped; negative while it runs
};

// The reading the elapsed time is taken at: now while the clock runs, the
// moment it was stopped while it stands.
double ClockReading(const ClockState& clock, double now);

// The time the timed game has run, pauses left out; 0 when no game is timed.
double ElapsedSeconds(const GameState& state, const ClockState& clock, double now);

// Stops the clock at now (a pause, the window minimised): the elapsed time
// stands until RunClock. Nothing when it stands already.
void StopClock(ClockState& clock, double now);

// Lets a stopped clock run on from the time it stood at: the game's start
// moves later by the span it stood. Nothing when it runs.
void RunClock(GameState& state, ClockState& clock, double now);

// The last two characters of "0" followed by the decimal digits of n, so
// hours from 100 on show only their last two digits.
std::string TwoDigits(long n);

// Splits now - gameStartTime into hours, minutes and the rest.
void SplitElapsed(ClockState& clock, double now, double gameStartTime);

// " HH:MM:SS" from the last split (whole seconds).
std::string RunningClockText(const ClockState& clock);

// "HH:MM:SS.s" from the last split: the time rounded to tenths first, so
// 59.96 seconds carry into the next minute instead of showing "60.0".
std::string FinalTimeText(const ClockState& clock);

// What the clock does on the window side.
struct ClockHooks {
    std::function<void(const std::string&)> show; // the text of the label
    std::function<void()> checkForChampion;       // the finish goes to the hall of fame
};

// The clock update, called at fixed moments of the game flow: " 99:99:99"
// when no game is timed; otherwise the running text, refreshed when the
// second has changed (a stopped clock reads the moment it stopped). With finishing set, the time is
// taken now, shown as the final text and kept in finishTime; timing ends, the hall of fame is
// asked, and the label returns to " 99:99:99".
void UpdateClock(GameState& state, ClockState& clock, double now, const ClockHooks& hooks);

// One tick of the 50 ms ticker: refreshes the running text when the second
// has changed, unless the number pad is being drawn (padDrawing). Returns
// false, without drawing, once the game is no longer timed: the ticker stops.
bool ClockTick(const GameState& state, ClockState& clock, double now, bool padDrawing,
               const std::function<void(const std::string&)>& show);

} // namespace rg
