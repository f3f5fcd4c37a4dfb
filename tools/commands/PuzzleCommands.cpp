// The check, rate-classic, generate, export and import commands of the puzzle tool.
#include "PuzzleCommands.h"

#include "CluesLine.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "DiamondCells.h"
#include "Generator.h"
#include "RuleCheck.h"
#include "Shape.h"

namespace rg::tool {
namespace {

// Upper bounds that keep a typing slip from running for days.
constexpr std::uint64_t kMaxCount = 10000;
constexpr std::uint64_t kMaxJobs = 256;
constexpr int kSlots = 4; // puzzles per file

const char* SolutionsText(SolutionCount count) {
    switch (count) {
    case SolutionCount::None:
        return "0";
    case SolutionCount::Unique:
        return "1";
    case SolutionCount::Multiple:
        return "many";
    case SolutionCount::BudgetExhausted:
        break;
    }
    return "unknown";
}

// generate parses its own arguments: its -o takes the file alone, as the
// four slots are all written, while the common parser reads -o OUT OUTSLOT.
struct GenerateArguments {
    Difficulty difficulty = Difficulty::Leicht;
    std::optional<std::uint64_t> seed;
    std::string out; // empty with --lines
    int count = 4;
    int jobs = 1;
    bool lines = false;
};

GenerateArguments ParseGenerate(const Arguments& args) {
    GenerateArguments options;
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::optional<Difficulty> difficulty;
    std::optional<std::string> out;
    const auto value = [&args](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size()) throw UsageError{args[i] + " needs a value"};
        return args[++i];
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--difficulty") {
            const std::string& name = value(i);
            difficulty = ParseDifficulty(name);
            if (!difficulty) throw UsageError{"invalid difficulty: '" + name + "'"};
        } else if (args[i] == "--seed") {
            options.seed = ParseNumber(value(i), UINT64_MAX, "seed");
        } else if (args[i] == "--count") {
            options.count = static_cast<int>(ParseNumber(value(i), kMaxCount, "count"));
            if (options.count == 0) throw UsageError{"invalid count: '0'"};
        } else if (args[i] == "--jobs") {
            options.jobs = static_cast<int>(ParseNumber(value(i), kMaxJobs, "jobs"));
            if (options.jobs == 0) throw UsageError{"invalid jobs: '0'"};
        } else if (args[i] == "--lines") {
            options.lines = true;
        } else if (args[i] == "-o") {
            out = value(i);
        } else {
            throw UsageError{"generate does not take '" + args[i] + "'"};
        }
    }
    if (!difficulty || out.has_value() == options.lines)
        throw UsageError{"generate needs --difficulty and either -o OUT or --lines"};
    if (!options.lines && options.count % kSlots != 0)
        throw UsageError{"--count must be a multiple of 4 when writing files"};
    options.difficulty = *difficulty;
    options.out = out.value_or("");
    return options;
}

// File k (from 0) of a run: OUT itself, then OUT with "-2", "-3" ... before
// its extension ("extrem.rgt", "extrem-2.rgt").
std::string NumberedFile(const std::string& out, int k) {
    if (k == 0) return out;
    const std::filesystem::path path(out);
    std::filesystem::path numbered = path.parent_path() / path.stem();
    numbered += "-" + std::to_string(k + 1);
    numbered += path.extension();
    return numbered.string();
}

// Prints the puzzle's line of the report: clues, the game's solver, rating.
void Report(const std::string& prefix, int slot, const Board& puzzle) {
    const PuzzleProperties p = InspectPuzzle(puzzle);
    std::cout << prefix << "slot " << slot << ": clues " << p.clues << ", solver passes "
              << p.solverPasses << (p.solverSolved ? " (solved)" : " (stuck)") << ", rating "
              << TechniqueName(p.rating.hardest) << " " << p.rating.score << "\n";
}

// The rating and, after it, the steps per technique.
void PrintRating(const Rating& rating) {
    const std::string steps = StepsText(rating);
    std::cout << "rating: " << TechniqueName(rating.hardest) << " " << rating.score << "\n"
              << "steps:" << (steps.empty() ? "" : " " + steps) << "\n";
}

} // namespace

int Check(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {});
    if (options.positional.size() != 2 || options.out) throw UsageError{"check takes FILE SLOT"};
    const int slot = ParseSlot(options.positional[1]);
    Board board;
    if (!LoadForTool(board, options.positional[0], slot)) return kFileError;
    const CellDigits clues = CluesOf(board);
    std::cout << "rule: " << (CheckBoard(board) ? "ok" : "conflict") << "\n"
              << "clues: " << ClueCount(board) << "\n"
              << "solutions: " << SolutionsText(ClassifySolutions(clues)) << "\n";
    PrintRating(RatePuzzle(clues));
    return kOk;
}

int RateClassic(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {});
    if (options.positional.size() != 1 || options.out) throw UsageError{"rate-classic takes LINE"};
    std::string line = options.positional[0];
    std::replace(line.begin(), line.end(), '0', '.'); // classic lines often write 0 for empty
    std::string error;
    const std::optional<CellDigits> clues = ParseCluesLine(ClassicShape(), line, error);
    if (!clues) throw UsageError{error};
    PrintRating(RatePuzzle(ClassicShape(), *clues));
    return kOk;
}

int Generate(const Arguments& args) {
    const GenerateArguments options = ParseGenerate(args);
    // Without --seed a seed is drawn and shown, so any run can be repeated.
    const std::uint64_t seed =
        options.seed ? *options.seed
                     : static_cast<std::uint64_t>(RandomSource::FromEntropy().Random(1 << 30));
    // Progress only for a person watching: a terminal on standard error.
    const bool showProgress = ::isatty(STDERR_FILENO) == 1;
    rg::GenerateOptions run;
    run.jobs = options.jobs;
    if (showProgress)
        run.progress = [&options](int done, int total) {
            std::cerr << "\r" << DifficultyName(options.difficulty) << ": " << done << " of "
                      << total << " puzzles" << (done == total ? "\n" : "") << std::flush;
        };
    const GenerateResult result = GeneratePuzzles(options.difficulty, seed, options.count, run);
    if (result.status != GenerateStatus::Done) {
        // Exit status 2 as for a file that cannot be written: nothing usable
        // was produced. No seed has come near this.
        if (showProgress) std::cerr << "\n";
        ReportError(std::string("no ") + DifficultyName(options.difficulty) +
                    " puzzles found from seed " + std::to_string(seed));
        return kFileError;
    }
    if (options.lines) {
        std::cerr << "seed: " << seed << "\n";
        for (const Board& puzzle : result.puzzles) std::cout << CluesLine(CluesOf(puzzle)) << "\n";
        return kOk;
    }
    // Every file is written only once all puzzles are made. Its filler comes
    // from a fresh source of the seed, so a file depends on the seed alone.
    const int files = options.count / kSlots;
    for (int k = 0; k < files; ++k) {
        std::array<Board, kSlots> set;
        for (int slot = 0; slot < kSlots; ++slot)
            set[slot] = result.puzzles[static_cast<std::size_t>(kSlots * k + slot)];
        RandomSource filler(seed);
        if (!SaveFileForTool(set, NumberedFile(options.out, k), filler)) return kFileError;
    }
    std::cout << "seed: " << seed << "\n";
    for (int k = 0; k < files; ++k)
        for (int slot = 0; slot < kSlots; ++slot)
            Report(k == 0 ? "" : NumberedFile(options.out, k) + " ", slot,
                   result.puzzles[static_cast<std::size_t>(kSlots * k + slot)]);
    return kOk;
}

int Export(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {});
    if (options.positional.size() != 2 || options.out) throw UsageError{"export takes FILE SLOT"};
    const int slot = ParseSlot(options.positional[1]);
    Board board;
    if (!LoadForTool(board, options.positional[0], slot)) return kFileError;
    std::cout << CluesLine(CluesOf(board)) << "\n";
    return kOk;
}

int Import(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {});
    if (options.positional.size() != 1 || !options.out)
        throw UsageError{"import takes LINE -o OUT OUTSLOT"};
    std::string error;
    const std::optional<CellDigits> clues = ParseCluesLine(options.positional[0], error);
    if (!clues) throw UsageError{error};
    RandomSource random = MakeRandom(options.seed);
    return SaveForTool(BoardFromClues(*clues), *options.out, *options.outSlot, random) ? kOk
                                                                                       : kFileError;
}

} // namespace rg::tool
