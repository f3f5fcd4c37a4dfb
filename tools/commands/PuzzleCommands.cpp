// The check, generate, export and import commands of the puzzle tool.
#include "PuzzleCommands.h"

#include "CluesLine.h"

#include <iostream>
#include <string>

#include "DiamondCells.h"
#include "Generator.h"
#include "RuleCheck.h"

namespace rg::tool {
namespace {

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
struct GenerateOptions {
    Difficulty difficulty = Difficulty::Leicht;
    std::optional<std::uint64_t> seed;
    std::string out;
};

GenerateOptions ParseGenerate(const Arguments& args) {
    GenerateOptions options;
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
        } else if (args[i] == "-o") {
            out = value(i);
        } else {
            throw UsageError{"generate does not take '" + args[i] + "'"};
        }
    }
    if (!difficulty || !out) throw UsageError{"generate needs --difficulty and -o OUT"};
    options.difficulty = *difficulty;
    options.out = *out;
    return options;
}

} // namespace

int Check(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {});
    if (options.positional.size() != 2 || options.out) throw UsageError{"check takes FILE SLOT"};
    const int slot = ParseSlot(options.positional[1]);
    Board board;
    if (!LoadForTool(board, options.positional[0], slot)) return kFileError;
    const CellDigits clues = CluesOf(board);
    const Rating rating = RatePuzzle(clues);
    std::cout << "rule: " << (CheckBoard(board) ? "ok" : "conflict") << "\n"
              << "clues: " << ClueCount(board) << "\n"
              << "solutions: " << SolutionsText(ClassifySolutions(clues)) << "\n"
              << "rating: " << TechniqueName(rating.hardest) << " " << rating.score << "\n";
    return kOk;
}

int Generate(const Arguments& args) {
    const GenerateOptions options = ParseGenerate(args);
    // Without --seed a seed is drawn and shown, so any run can be repeated.
    const std::uint64_t seed =
        options.seed ? *options.seed
                     : static_cast<std::uint64_t>(RandomSource::FromEntropy().Random(1 << 30));
    RandomSource random(seed);
    const std::optional<std::array<Board, 4>> puzzles =
        GeneratePuzzleSet(options.difficulty, random);
    if (!puzzles) {
        // Exit status 2 as for a file that cannot be written: nothing usable
        // was produced. No seed has come near this.
        ReportError(std::string("no ") + DifficultyName(options.difficulty) +
                    " puzzles found from seed " + std::to_string(seed));
        return kFileError;
    }
    // One write of the whole file, so it holds the four new puzzles or stays
    // as it was. The filler is the first draws of a fresh source of the seed,
    // so the file depends on the seed alone.
    RandomSource filler(seed);
    if (!SaveFileForTool(*puzzles, options.out, filler)) return kFileError;
    std::cout << "seed: " << seed << "\n";
    for (int slot = 0; slot < 4; ++slot) {
        const PuzzleProperties p = InspectPuzzle((*puzzles)[slot]);
        std::cout << "slot " << slot << ": clues " << p.clues << ", solver passes "
                  << p.solverPasses << (p.solverSolved ? " (solved)" : " (stuck)") << ", rating "
                  << TechniqueName(p.rating.hardest) << " " << p.rating.score << "\n";
    }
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
