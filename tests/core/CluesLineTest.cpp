// The import line's reader on lines that end in, or hold, a lone lead byte of a multi-byte
// character: named by its byte, nothing read beyond the line.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "CluesLine.h"

namespace rg {
namespace {

// The line in a buffer of exactly its length, so that a read beyond its end
// is one past the allocation (found by the address sanitizer, and by the
// message otherwise: whatever follows would decide how the byte is named).
std::string ErrorOf(const std::string& line) {
    const auto buffer = std::make_unique<char[]>(line.size());
    std::memcpy(buffer.get(), line.data(), line.size());
    std::string error;
    EXPECT_FALSE(ParseCluesLine(std::string_view(buffer.get(), line.size()), error).has_value());
    return error;
}

TEST(CluesLine, ALoneLeadByteIsNamedByItsByte) {
    const std::string dots(620, '.');
    struct Case {
        std::string line;
        std::string error;
    };
    const Case cases[] = {
        {dots + "\xc2", "character 621 of the line is byte 194, not a digit 1..9 or '.'"},
        {dots.substr(1) + "\xc2.",
         "character 620 of the line is byte 194, not a digit 1..9 or '.'"},
        {dots + "\xe2", "character 621 of the line is byte 226, not a digit 1..9 or '.'"},
        {dots.substr(1) + "\xc2\x85.", "character 620 of the line is bytes 194 133, not a digit "
                                       "1..9 or '.'"},
    };
    for (const Case& k : cases) EXPECT_EQ(ErrorOf(k.line), k.error);
}

} // namespace
} // namespace rg
