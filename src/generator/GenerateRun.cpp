// A run of puzzles: attempts shared out among worker threads, each puzzle its first attempt that
// succeeds.
#include <mutex>
#include <thread>

#include "Generator.h"

namespace rg {
namespace {

// What the run knows of one puzzle. `decided` is the lowest attempt that has
// succeeded so far (-1: none); attempts after it are given up. The puzzle is
// final once every attempt before `decided` has ended.
struct PuzzleRun {
    std::uint64_t seed = 0;
    int nextAttempt = 0;
    int running = 0;
    std::atomic<int> decided{-1};
    std::vector<bool> ended; // per attempt started
    std::optional<Board> board;
    bool reported = false;

    bool Open() const { return decided.load() < 0 && nextAttempt < kAttemptsPerPuzzle; }
    bool Final() const {
        const int at = decided.load();
        if (at < 0) return false;
        for (int k = 0; k < at; ++k)
            if (!ended[k]) return false;
        return true;
    }
};

class Run {
  public:
    Run(Difficulty difficulty, std::uint64_t seed, int count, const GenerateOptions& options)
        : difficulty_(difficulty), options_(options), puzzles_(static_cast<std::size_t>(count)) {
        for (int i = 0; i < count; ++i) puzzles_[i].seed = PuzzleSeed(seed, i);
    }

    void Work() {
        for (;;) {
            int index = -1, attempt = -1;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (Cancelled()) return;
                // The open puzzle with the fewest attempts under way, the
                // lowest first: every puzzle gets going before any gets a
                // second try at the same time.
                for (int i = 0; i < static_cast<int>(puzzles_.size()); ++i)
                    if (puzzles_[i].Open() &&
                        (index < 0 || puzzles_[i].running < puzzles_[index].running))
                        index = i;
                if (index < 0) return;
                PuzzleRun& p = puzzles_[index];
                attempt = p.nextAttempt++;
                ++p.running;
                p.ended.push_back(false);
            }
            PuzzleRun& p = puzzles_[index];
            const auto stop = [this, &p, attempt] {
                const int at = p.decided.load(std::memory_order_relaxed);
                return Cancelled() || (at >= 0 && at < attempt);
            };
            std::optional<Board> board =
                AttemptPuzzle(difficulty_, AttemptSeed(p.seed, attempt), stop);
            const std::lock_guard<std::mutex> lock(mutex_);
            --p.running;
            p.ended[attempt] = true;
            const int at = p.decided.load();
            if (board && (at < 0 || attempt < at)) {
                p.decided = attempt;
                p.board = std::move(board);
            }
            if (p.Final() && !p.reported) {
                p.reported = true;
                ++done_;
                if (options_.progress) options_.progress(done_, static_cast<int>(puzzles_.size()));
            }
        }
    }

    bool Cancelled() const {
        return options_.cancel != nullptr && options_.cancel->load(std::memory_order_relaxed);
    }
    std::optional<Board>& Puzzle(int i) { return puzzles_[i].board; }

  private:
    Difficulty difficulty_;
    const GenerateOptions& options_;
    std::vector<PuzzleRun> puzzles_;
    std::mutex mutex_;
    int done_ = 0;
};

// The first attempt of a puzzle seed that succeeds, tried one after another.
std::optional<Board> FirstSuccess(Difficulty difficulty, std::uint64_t puzzleSeed,
                                  const std::atomic<bool>* cancel) {
    const auto stop = [cancel] { return cancel != nullptr && cancel->load(); };
    for (int k = 0; k < kAttemptsPerPuzzle && !stop(); ++k)
        if (std::optional<Board> board =
                AttemptPuzzle(difficulty, AttemptSeed(puzzleSeed, k), stop))
            return board;
    return std::nullopt;
}

} // namespace

GenerateResult GeneratePuzzles(Difficulty difficulty, std::uint64_t seed, int count,
                               const GenerateOptions& options) {
    GenerateResult result;
    result.status = GenerateStatus::Done;
    if (count < 1) return result;
    Run run(difficulty, seed, count, options);
    const int jobs = std::max(1, options.jobs);
    std::vector<std::thread> workers;
    for (int j = 1; j < jobs; ++j) workers.emplace_back([&run] { run.Work(); });
    run.Work();
    for (std::thread& worker : workers) worker.join();

    // A repeat is practically impossible; it is replaced, in order, by the
    // puzzles of the indices after the run's last.
    int spare = count;
    const auto repeats = [&](int i) {
        for (int j = 0; j < i; ++j)
            if (CluesOf(*run.Puzzle(j)) == CluesOf(*run.Puzzle(i))) return true;
        return false;
    };
    for (int i = 0; i < count && !run.Cancelled(); ++i) {
        std::optional<Board>& puzzle = run.Puzzle(i);
        for (int tries = 0; puzzle && repeats(i); ++tries) {
            if (tries == kAttemptsPerPuzzle)
                puzzle.reset();
            else
                puzzle = FirstSuccess(difficulty, PuzzleSeed(seed, spare++), options.cancel);
        }
        if (!puzzle) {
            result.status = GenerateStatus::Failed;
            break;
        }
        result.puzzles.push_back(*puzzle);
    }
    if (run.Cancelled()) result.status = GenerateStatus::Cancelled;
    if (result.status != GenerateStatus::Done) result.puzzles.clear();
    return result;
}

} // namespace rg
