// Resume-file speed: encoding a game in progress, and one save after a move (not waiting for the
// disk) against one that waits for it; compare with RedrawBoard/full of the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "BoardFixtures.h"
#include "ResumeFile.h"

namespace {

namespace fs = std::filesystem;

// A game in progress: clues, some player values and marks in every other empty cell.
rg::ResumeState GameInProgress() {
    rg::ResumeState state;
    state.stage = rg::GameStage::InProgress;
    const rg::Board solved = rg::fixtures::PatternSolvedBoard();
    rg::Board& board = state.game.board;
    board = rg::fixtures::PuzzleFrom(solved, 35, 9);
    for (int g = 1; g <= rg::kGrids; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                if (board.cellValue[g][c][r] != 0) continue;
                if ((g + c + r) % 3 == 0)
                    rg::fixtures::SetBoth(board, g, c, r, solved.cellValue[g][c][r]);
                else if ((g + c + r) % 3 == 1)
                    for (int d = 1; d <= 9; d += 2) board.candidateFlag[g][c][r][d] = true;
            }
    state.game.timedGame = true;
    state.game.elapsedSeconds = 1234.5;
    return state;
}

void EncodeResume(benchmark::State& run) {
    const rg::ResumeState state = GameInProgress();
    for (auto _ : run) {
        std::string bytes = rg::EncodeResumeFile(state);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(EncodeResume)->Name("ResumeFile/encode")->Unit(benchmark::kMicrosecond);

// The save as the game makes it, into a folder of the temporary directory
// (on this machine the same disk as the data directory). The elapsed time
// changes with each save, as it does between moves.
void SaveResume(benchmark::State& run, rg::Durability durability) {
    const fs::path folder =
        fs::temp_directory_path() / ("rg-resume-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / rg::resumeFileName;
    rg::ResumeState state = GameInProgress();
    for (auto _ : run) {
        state.game.elapsedSeconds += 1.0;
        if (!rg::SaveResumeFile(state, file, durability).ok) {
            run.SkipWithError("the save failed");
            break;
        }
    }
    fs::remove_all(folder);
}
BENCHMARK_CAPTURE(SaveResume, deferred, rg::Durability::Deferred)
    ->Name("ResumeFile/save")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveResume, synced, rg::Durability::Synced)
    ->Name("ResumeFile/save-synced")
    ->Unit(benchmark::kMillisecond);

} // namespace
