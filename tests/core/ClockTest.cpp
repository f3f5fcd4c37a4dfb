// Clock texts, the elapsed-time split, the update at fixed moments and the ticker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Clock.h"

namespace rg {
namespace {

TEST(Clock, TwoDigitsKeepsTheLastTwo) {
    EXPECT_EQ(TwoDigits(0), "00");
    EXPECT_EQ(TwoDigits(7), "07");
    EXPECT_EQ(TwoDigits(59), "59");
    EXPECT_EQ(TwoDigits(100), "00");
    EXPECT_EQ(TwoDigits(123), "23");
}

TEST(Clock, RunningAndFinalTexts) {
    struct Case {
        double elapsed;
        const char* running;
        const char* final;
    };
    const Case cases[] = {
        {0.0, " 00:00:00", "00:00:00.0"},
        {187.4, " 00:03:07", "00:03:07.4"},
        {187.96, " 00:03:07", "00:03:08.0"},
        {239.96, " 00:03:59", "00:04:00.0"}, // the tenths carry into the minute
        {3600.0 * 2 + 60 * 5 + 9.04, " 02:05:09", "02:05:09.0"},
        {3600.0 * 123 + 61.5, " 23:01:01", "23:01:01.5"}, // hours past 99 wrap
    };
    for (const Case& k : cases) {
        ClockState clock;
        SplitElapsed(clock, 1000.0 + k.elapsed, 1000.0);
        EXPECT_EQ(RunningClockText(clock), k.running) << k.elapsed;
        EXPECT_EQ(FinalTimeText(clock), k.final) << k.elapsed;
    }
}

struct Recorder {
    std::vector<std::string> shown;
    int champions = 0;
    ClockHooks Hooks() {
        return {[this](const std::string& text) { shown.push_back(text); },
                [this] { ++champions; }};
    }
};

TEST(Clock, UpdateShowsIdleRunningAndFinish) {
    GameState state;
    ClockState clock;
    Recorder recorder;
    UpdateClock(state, clock, 50.0, recorder.Hooks());
    EXPECT_EQ(recorder.shown.back(), " 99:99:99");

    state.timedGame = true;
    state.gameStartTime = 100.25;
    UpdateClock(state, clock, 100.25, recorder.Hooks());
    EXPECT_EQ(recorder.shown.back(), " 00:00:00");
    UpdateClock(state, clock, 100.25 + 187.0, recorder.Hooks());
    EXPECT_EQ(recorder.shown.back(), " 00:03:07");

    // The finish takes the time now even within the same second.
    recorder.shown.clear();
    state.finishing = true;
    UpdateClock(state, clock, 100.25 + 187.4, recorder.Hooks());
    EXPECT_EQ(recorder.shown, (std::vector<std::string>{"00:03:07.4", " 99:99:99"}));
    EXPECT_EQ(state.finishTime, "00:03:07.4");
    EXPECT_FALSE(state.timedGame);
    EXPECT_EQ(recorder.champions, 1);
}

TEST(Clock, TickerRefreshesOncePerSecondSkipsThePadAndStops) {
    GameState state;
    state.timedGame = true;
    state.gameStartTime = 10.0;
    ClockState clock;
    std::vector<std::string> shown;
    const auto show = [&shown](const std::string& text) { shown.push_back(text); };
    EXPECT_TRUE(ClockTick(state, clock, 11.0, false, show));
    EXPECT_TRUE(ClockTick(state, clock, 11.05, false, show)); // same second: nothing
    EXPECT_EQ(shown, (std::vector<std::string>{" 00:00:01"}));
    EXPECT_TRUE(ClockTick(state, clock, 12.0, true, show)); // pad being drawn: skipped
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(ClockTick(state, clock, 12.05, false, show)); // catches up
    EXPECT_EQ(shown.back(), " 00:00:02");
    state.timedGame = false;
    EXPECT_FALSE(ClockTick(state, clock, 14.0, false, show));
    EXPECT_EQ(shown.size(), 2u);
}

// Stops and runs again, as a table: the elapsed time at each reading leaves
// out every span the clock stood, and a second stop or run changes nothing.
TEST(Clock, StoppedSpansAreLeftOut) {
    struct Step {
        enum { Stop, Run, Read } what;
        double now;
        double elapsed; // expected after the step
    };
    const Step steps[] = {
        {Step::Read, 130.0, 30.0},    {Step::Stop, 145.5, 45.5},   {Step::Read, 400.0, 45.5},
        {Step::Stop, 500.0, 45.5}, // stopping again keeps the first moment
        {Step::Run, 600.0, 45.5},     {Step::Read, 610.0, 55.5},   {Step::Run, 700.0, 145.5},
        {Step::Stop, 710.25, 155.75}, {Step::Run, 1000.0, 155.75}, {Step::Read, 1001.0, 156.75},
    };
    GameState state;
    state.timedGame = true;
    state.gameStartTime = 100.0;
    ClockState clock;
    for (const Step& step : steps) {
        if (step.what == Step::Stop) StopClock(clock, step.now);
        if (step.what == Step::Run) RunClock(state, clock, step.now);
        EXPECT_DOUBLE_EQ(ElapsedSeconds(state, clock, step.now), step.elapsed) << step.now;
    }
    state.timedGame = false;
    EXPECT_EQ(ElapsedSeconds(state, clock, 2000.0), 0.0);
}

// While stopped the ticker shows nothing new and the update shows the time
// the clock stood at; run again, the text goes on from there.
TEST(Clock, StoppedClockShowsTheFrozenTime) {
    GameState state;
    state.timedGame = true;
    state.gameStartTime = 10.0;
    ClockState clock;
    Recorder recorder;
    UpdateClock(state, clock, 72.5, recorder.Hooks());
    EXPECT_EQ(recorder.shown.back(), " 00:01:02");
    StopClock(clock, 73.2);
    UpdateClock(state, clock, 74.0, recorder.Hooks());
    EXPECT_EQ(recorder.shown.back(), " 00:01:03");
    const std::size_t shownBefore = recorder.shown.size();
    for (double now = 75.0; now < 300.0; now += 0.05)
        EXPECT_TRUE(ClockTick(state, clock, now, false, recorder.Hooks().show));
    EXPECT_EQ(recorder.shown.size(), shownBefore);
    RunClock(state, clock, 300.0);
    EXPECT_TRUE(ClockTick(state, clock, 301.0, false, recorder.Hooks().show));
    EXPECT_EQ(recorder.shown.back(), " 00:01:04");
    // The finish of a game stopped (minimised) takes the time it stood at.
    StopClock(clock, 320.0);
    state.finishing = true;
    UpdateClock(state, clock, 900.0, recorder.Hooks());
    EXPECT_EQ(state.finishTime, "00:01:23.2");
}

} // namespace
} // namespace rg
