// The menu's own-puzzle commands: new puzzles of the difficulty into its file, and back to the
// shipped ones.
#include "GameFlow.h"
#include "PuzzleFiles.h"
#include "SaveErrors.h"

namespace rg {

// The seed comes from the game's random source, so the run is reproducible
// (the progress dialog shows it; the tool makes the same puzzles from it).
// A cancelled run writes nothing: the old file stays.
void GameFlow::GenerateNewPuzzles() {
    if (!services_.makePuzzles) return;
    const std::uint64_t seed = (static_cast<std::uint64_t>(random_.Random(1 << 30)) << 30) |
                               static_cast<std::uint64_t>(random_.Random(1 << 30));
    const GenerateResult made = services_.makePuzzles(state_.difficulty, seed);
    if (made.status == GenerateStatus::Cancelled) return;
    if (made.status != GenerateStatus::Done || made.puzzles.size() != 4) {
        dialogs_.MessageBox(MessageIcon::Exclamation, kNoPuzzlesMade, 1, "&OK");
        return;
    }
    const std::string name = puzzleFileName[state_.difficulty];
    const std::array<Board, 4> set{made.puzzles[0], made.puzzles[1], made.puzzles[2],
                                   made.puzzles[3]};
    const SaveResult saved = WriteOwnPuzzleFile(name, set, random_, services_.shippedFolders);
    if (!saved.ok)
        dialogs_.MessageBox(MessageIcon::Exclamation, PuzzleSaveErrorText(name, saved), 1, "&OK");
}

void GameFlow::UseShippedPuzzles() {
    if (OwnPuzzleFiles(services_.shippedFolders).empty()) {
        dialogs_.MessageBox(MessageIcon::Information, kNoOwnPuzzles, 1, "&OK");
        return;
    }
    if (dialogs_.MessageBox(MessageIcon::Question, kUseShippedQuestion, 2, "&JA|&NEIN") != 1)
        return;
    const RemoveResult removed = UseShippedPuzzleFiles(services_.shippedFolders);
    if (!removed.ok)
        dialogs_.MessageBox(MessageIcon::Exclamation,
                            PuzzleRemoveErrorText(removed.file, removed.error), 1, "&OK");
}

} // namespace rg
