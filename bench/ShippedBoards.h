// The shipped puzzle files as boards, read once from the project's data folder for the benchmarks.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardFile.h"
#include "GameState.h"
#include "Generator.h"

namespace rg::bench {

// All four slots of each difficulty's file. The folder is fixed at build
// time, so the benchmarks read the same puzzles from any working directory;
// a file that cannot be read stops the run rather than timing empty boards.
inline const std::vector<Board>& ShippedBoards(int difficulty) {
    static const std::vector<std::vector<Board>> all = [] {
        std::vector<std::vector<Board>> files(kDifficulties);
        for (int d = 0; d < kDifficulties; ++d)
            for (int slot = 0; slot < 4; ++slot) {
                const std::string path = std::string(RG_DATA_DIR) + "/" + puzzleFileName[d];
                Board board;
                const LoadOutcome outcome = LoadBoardSlot(board, path, slot);
                if (outcome != LoadOutcome::Loaded &&
                    outcome != LoadOutcome::LoadedWithCandidates) {
                    std::fprintf(stderr, "cannot read %s\n", path.c_str());
                    std::exit(2);
                }
                files[d].push_back(board);
            }
        return files;
    }();
    return all[difficulty];
}

} // namespace rg::bench
