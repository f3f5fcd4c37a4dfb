// Input speed: one number-pad input in the play loop on a board with few clues, marks shown.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "InputGame.h"
#include "ResumeFile.h"

namespace {

using rg::bench::Cell;
using rg::bench::EnsureGuiApplication;
using rg::bench::InputGame;

// From the click that closes the pad to the end of the input: the value
// stored and drawn on the restored picture, the shared copies in step, the
// statistics and status, every mark computed again and drawn.
void CloseInput(benchmark::State& state) {
    EnsureGuiApplication();
    InputGame game;
    game.OpenPad(game.cells[0]);
    game.ChooseValue(game.cells[0]);
    if (!game.Entered(game.cells[0]) || !game.state.showCandidates) {
        state.SkipWithError("the input did not arrive");
        return;
    }
    const int marks = game.Marks();
    game.Restart();
    for (auto _ : state) {
        state.PauseTiming();
        const Cell& cell = game.NextCell();
        game.OpenPad(cell);
        state.ResumeTiming();
        game.ChooseValue(cell);
        benchmark::DoNotOptimize(game.image.constBits());
    }
    state.counters["marks"] = marks;
    state.counters["clues"] = rg::ClueCount(game.start);
}
BENCHMARK(CloseInput)->Name("Input/close")->Unit(benchmark::kMillisecond);

// The whole input: the click on the cell that opens the pad, the pointer
// onto a square, the click that closes it.
void WholeInput(benchmark::State& state) {
    EnsureGuiApplication();
    InputGame game;
    for (auto _ : state) {
        if (game.AllCellsUsed()) {
            state.PauseTiming();
            game.Restart();
            state.ResumeTiming();
        }
        const Cell& cell = game.NextCell();
        game.OpenPad(cell);
        game.ChooseValue(cell);
        benchmark::DoNotOptimize(game.image.constBits());
    }
}
BENCHMARK(WholeInput)->Name("Input/open+close")->Unit(benchmark::kMillisecond);

// A pad entry as the game makes it, with the resume file written at its end
// (Durability::Deferred, into a temporary folder), beside the same entry in a
// game that keeps no file, in the same run. Also the check every input makes
// whether the file must be written, on a mouse move that changes nothing.
void CellInputWithResume(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    using Milliseconds = std::chrono::duration<double, std::milli>;
    namespace fs = std::filesystem;
    EnsureGuiApplication();
    const fs::path folder =
        fs::temp_directory_path() / ("rg-input-resume-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / rg::resumeFileName;
    int writes = 0;
    rg::FlowServices saving;
    saving.saveResume = [&file, &writes](const rg::ResumeState& game, rg::Durability durability) {
        ++writes;
        return rg::SaveResumeFile(game, file, durability);
    };
    InputGame kept(saving);
    InputGame plain;
    const auto entry = [](InputGame& game) {
        const Cell& cell = game.NextCell();
        const Clock::time_point start = Clock::now();
        game.OpenPad(cell);
        game.ChooseValue(cell);
        benchmark::DoNotOptimize(game.image.constBits());
        return Milliseconds(Clock::now() - start);
    };
    Milliseconds keptTime{0}, plainTime{0};
    for (auto _ : state) {
        keptTime += entry(kept);
        state.PauseTiming();
        plainTime += entry(plain);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    if (writes == 0) state.SkipWithError("the resume file was not written");
    const auto moves = [](InputGame& game) {
        constexpr int kMoves = 2000;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kMoves; ++i) game.flow.MouseMoved(5 + i % 7, 5);
        return Milliseconds(Clock::now() - start).count() * 1000.0 / kMoves;
    };
    const int writesBeforeMoves = writes;
    const double keptMoveUs = moves(kept);
    const double plainMoveUs = moves(plain);
    if (writes != writesBeforeMoves) state.SkipWithError("a mouse move wrote the file");
    state.counters["entry_ms"] = plainTime.count() / iterations;
    state.counters["entry_resume_ms"] = keptTime.count() / iterations;
    state.counters["resume_cost_ratio"] = keptTime.count() / plainTime.count();
    state.counters["move_us"] = plainMoveUs;
    state.counters["move_resume_check_us"] = keptMoveUs;
    fs::remove_all(folder);
}
BENCHMARK(CellInputWithResume)->Name("Input/cell+resume")->Unit(benchmark::kMillisecond);

} // namespace
