// The main window's services without a window: records what the game flow asks for, runs the
// pauses when the test lets them end, and reads a clock the test sets.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Host.h"

namespace rg {

class FakeHost : public Host {
  public:
    void SetMenuEnabled(bool enabled) override { menuEnabled = enabled; }
    void SetMenuChecks(const std::vector<std::pair<int, bool>>& checks) override {
        for (const auto& [id, checked] : checks) menuChecks[id] = checked;
    }
    void SetPointer(PointerShape shape) override { pointer = shape; }
    void SetClockText(const std::string& text) override { clockText = text; }
    void Refresh() override { ++refreshes; }
    void Beep() override { ++beeps; }
    void Quit() override { ++quits; }
    double Now() override { return now; }
    void StartTicker() override { tickerRunning = true; }
    void After(int, std::function<void()> action) override { pending.push_back(std::move(action)); }
    bool MouseButtonsHeld() override { return buttonsHeld; }

    // Ends the pauses asked for so far, oldest first.
    void EndPauses() {
        while (!pending.empty()) {
            std::function<void()> action = std::move(pending.front());
            pending.pop_front();
            action();
        }
    }

    bool menuEnabled = true;
    std::map<int, bool> menuChecks;
    PointerShape pointer = PointerShape::Arrow;
    std::string clockText;
    int refreshes = 0;
    int beeps = 0;
    int quits = 0;
    double now = 1000.0;
    bool tickerRunning = false;
    bool buttonsHeld = false;
    std::deque<std::function<void()>> pending;
};

} // namespace rg
