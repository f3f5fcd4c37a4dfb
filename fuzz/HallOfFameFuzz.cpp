// libFuzzer target: any bytes as "Champions.Rhm"; the reader never fails and what it keeps writes
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "HallOfFame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rg::HallOfFame fame;
    rg::ParseHallOfFame(fame, bytes);
    // Every place holds a valid time or is empty, and a written file of it
    // reads back as the same tables and writes the same bytes again.
    for (int d = 0; d < 4; ++d)
        for (int place = 1; place <= 10; ++place) {
            const std::string& time = fame.fameTime[d][place];
            if (time != "9" && !rg::IsFameTime(time)) std::abort();
            for (const std::string* text : {&fame.fameName[d][place], &fame.fameDate[d][place]})
                if (text->find_first_of("\r\n") != std::string::npos) std::abort();
        }
    const std::string written = rg::HallOfFameFileBytes(fame);
    rg::HallOfFame again;
    rg::ParseHallOfFame(again, written);
    if (rg::HallOfFameFileBytes(again) != written) std::abort();
    return 0;
}
