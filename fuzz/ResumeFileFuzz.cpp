// libFuzzer target: any bytes as a resume file; a read gives no game or a sound board, and what
// was read is written and read back unchanged. An odd first byte puts the right checksum into the
// rest first, so that the checks behind the checksum are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "BoardFixtures.h"
#include "ResumeFile.h"

namespace {

bool EmptyBoard(const rg::Board& board) {
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                if (board.cellValue[g][c][r] != 0 || board.clueValue[g][c][r] != 0) return false;
                for (int d = 1; d <= 9; ++d)
                    if (board.candidateFlag[g][c][r][d]) return false;
            }
    return true;
}

std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) != 0 && file.size() == rg::kResumeFileSize) {
        const std::uint32_t crc = rg::ResumeChecksum(Bytes(file));
        for (int i = 0; i < 4; ++i)
            file[14 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
    }
    rg::ResumeState state;
    const rg::ResumeLoad load = rg::DecodeResumeFile(Bytes(file), state);
    switch (load) {
    case rg::ResumeLoad::Restored:
        if (!rg::fixtures::KeepsInvariants(state.game.board)) std::abort();
        break;
    case rg::ResumeLoad::OptionsOnly:
    case rg::ResumeLoad::Damaged:
        if (!EmptyBoard(state.game.board) || state.game.timedGame) std::abort();
        break;
    default:
        std::abort(); // only a file read can be missing or unreadable
    }
    if (load == rg::ResumeLoad::Damaged) {
        if (!(state.options == rg::ResumeOptions{}) || state.stage != rg::GameStage::None)
            std::abort();
        return 0;
    }
    // What was read, written again, reads back as the same bytes.
    const std::string written = rg::EncodeResumeFile(state);
    rg::ResumeState again;
    if (rg::DecodeResumeFile(Bytes(written), again) != load) std::abort();
    if (rg::EncodeResumeFile(again) != written) std::abort();
    return 0;
}
