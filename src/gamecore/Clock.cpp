// Clock texts and the update and tick rules of the game clock.
#include "Clock.h"

#include <algorithm>
#include <cmath>

#include "SessionRules.h"

namespace rg {

std::string TwoDigits(long n) {
    const std::string text = "0" + std::to_string(n);
    return text.substr(text.size() - 2);
}

void SplitElapsed(ClockState& clock, double now, double gameStartTime) {
    const double elapsed = std::max(0.0, now - gameStartTime);
    clock.elapsedSeconds = elapsed;
    clock.elapsedHours = static_cast<long>(elapsed) / 3600;
    double rest = elapsed - static_cast<double>(clock.elapsedHours) * 3600.0;
    clock.elapsedMinutes = static_cast<long>(rest) / 60;
    rest -= static_cast<double>(clock.elapsedMinutes) * 60.0;
    clock.elapsedRest = rest;
}

std::string RunningClockText(const ClockState& clock) {
    return " " + TwoDigits(clock.elapsedHours) + ":" + TwoDigits(clock.elapsedMinutes) + ":" +
           TwoDigits(static_cast<long>(clock.elapsedRest));
}

std::string FinalTimeText(const ClockState& clock) {
    const long tenths = std::lround(clock.elapsedSeconds * 10.0);
    const long hours = tenths / 36000;
    const long minutes = tenths / 600 % 60;
    const long secondTenths = tenths % 600;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secondTenths / 10) + "." +
           std::to_string(secondTenths % 10);
}

double ClockReading(const ClockState& clock, double now) {
    return clock.stoppedAt >= 0.0 ? clock.stoppedAt : now;
}

double ElapsedSeconds(const GameState& state, const ClockState& clock, double now) {
    if (!state.timedGame) return 0.0;
    return std::max(0.0, ClockReading(clock, now) - state.gameStartTime);
}

void StopClock(ClockState& clock, double now) {
    if (clock.stoppedAt < 0.0) clock.stoppedAt = std::max(0.0, now);
}

void RunClock(GameState& state, ClockState& clock, double now) {
    if (clock.stoppedAt < 0.0) return;
    if (now > clock.stoppedAt) state.gameStartTime += now - clock.stoppedAt;
    clock.stoppedAt = -1.0;
}

void UpdateClock(GameState& state, ClockState& clock, double wallNow, const ClockHooks& hooks) {
    const double now = ClockReading(clock, wallNow);
    if (!state.timedGame) {
        hooks.show(kClockIdle);
        return;
    }
    if (std::floor(now) != clock.lastShownSecond || state.finishing) {
        // The finish always takes the time now, so the final text is exact
        // to the tenth and not up to a second old.
        SplitElapsed(clock, now, state.gameStartTime);
        clock.lastShownSecond = std::floor(now);
    }
    if (state.finishing) {
        const std::string finalText = FinalTimeText(clock);
        hooks.show(finalText);
        state.finishTime = finalText;
        EndTiming(state);
        if (hooks.checkForChampion) hooks.checkForChampion();
        hooks.show(kClockIdle);
        return;
    }
    hooks.show(RunningClockText(clock));
}

bool ClockTick(const GameState& state, ClockState& clock, double wallNow, bool padDrawing,
               const std::function<void(const std::string&)>& show) {
    // A stopped clock reads the same moment on every tick: nothing to refresh.
    const double now = ClockReading(clock, wallNow);
    // A tick after the game stopped being timed would paint a running time
    // over the " 99:99:99" just shown, so it stops first.
    if (!state.timedGame) return false;
    if (!padDrawing && std::floor(now) != clock.lastShownSecond) {
        SplitElapsed(clock, now, state.gameStartTime);
        clock.lastShownSecond = std::floor(now);
        if (!state.finishing) show(RunningClockText(clock));
    }
    return true;
}

} // namespace rg
