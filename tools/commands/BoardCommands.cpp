// The show and shuffle commands of the puzzle tool.
#include "BoardCommands.h"

#include <iostream>

#include "BoardText.h"
#include "Shuffle.h"

namespace rg::tool {

int Show(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {});
    // No extra flags are allowed, so any other dash option is an unknown option; -o is refused
    // explicitly.
    if (options.positional.size() != 2 || options.out) throw UsageError{"show takes FILE SLOT"};
    const int slot = ParseSlot(options.positional[1]);
    Board board;
    if (!LoadForTool(board, options.positional[0], slot)) return kFileError;
    std::cout << DiamondText(board) << SummaryText(board);
    return kOk;
}

int ShuffleCommand(const Arguments& args) {
    const ParsedOptions options = ParseOptions(args, {"--no-symmetry"});
    // -o is required; outSlot is set with out, so the dereference on the save line is valid.
    if (options.positional.size() != 2 || !options.out)
        throw UsageError{"shuffle takes FILE SLOT ... -o OUT OUTSLOT"};
    const int slot = ParseSlot(options.positional[1]);
    Board board;
    if (!LoadForTool(board, options.positional[0], slot)) return kFileError;
    RandomSource random = MakeRandom(options.seed);
    // The same random source feeds the shuffle and then the save, so one seed determines the whole
    // written file.
    ShuffleBoard(board, !options.HasFlag("--no-symmetry"), random);
    return SaveForTool(board, *options.out, *options.outSlot, random) ? kOk : kFileError;
}

} // namespace rg::tool
