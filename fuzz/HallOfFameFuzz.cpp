// libFuzzer target: any bytes as "Champions.Rhm"; the reader never fails, keeps every place it
// finds, and what it keeps writes back as 120 CR LF lines that read as the same tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "HallOfFame.h"

namespace {

bool SameTables(const rg::HallOfFame& a, const rg::HallOfFame& b) {
    for (int d = 0; d < rg::kFameDifficulties; ++d)
        for (int place = 1; place <= rg::kFamePlaces; ++place)
            if (a.fameName[d][place] != b.fameName[d][place] ||
                a.fameDate[d][place] != b.fameDate[d][place] ||
                a.fameTime[d][place] != b.fameTime[d][place])
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rg::HallOfFame fame;
    rg::ParseHallOfFame(fame, bytes);
    for (int d = 0; d < rg::kFameDifficulties; ++d) {
        bool keptSeen = false;
        for (int place = 1; place <= rg::kFamePlaces; ++place) {
            // No text can break a line of the file.
            for (const std::string* text :
                 {&fame.fameName[d][place], &fame.fameDate[d][place], &fame.fameTime[d][place]})
                if (text->find_first_of("\r\n") != std::string::npos) std::abort();
            // A place with a time of another form is kept, after every valid time.
            const bool ranked = rg::IsRankedFameTime(fame.fameTime[d][place]);
            if (ranked && keptSeen) std::abort();
            if (!ranked && !rg::IsEmptyPlace(fame, d, place)) keptSeen = true;
        }
    }
    // Written, it is 120 lines each ending in CR LF, and it reads back as the
    // same tables and writes the same bytes again.
    const std::string written = rg::HallOfFameFileBytes(fame);
    std::size_t lines = 0;
    for (std::size_t at = 0; at < written.size(); ++at)
        if (written[at] == '\n') {
            if (at == 0 || written[at - 1] != '\r') std::abort();
            ++lines;
        } else if (written[at] == '\r' && (at + 1 == written.size() || written[at + 1] != '\n')) {
            std::abort();
        }
    if (lines != static_cast<std::size_t>(rg::kFameFileLines) || written.back() != '\n')
        std::abort();
    rg::HallOfFame again;
    if (!rg::ParseHallOfFame(again, written)) std::abort();
    if (!SameTables(again, fame)) std::abort();
    if (rg::HallOfFameFileBytes(again) != written) std::abort();
    return 0;
}
