// The Windows-1252 table (Latin-1 plus the printable characters at 0x80..0x9F) and a strict UTF-8
// decoder.
#include "Windows1252.h"

namespace rg {
namespace {

// 0x80..0x9F; the unassigned positions hold the C1 control of the same number.
constexpr char32_t kHighControlRow[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

// A UTF-8 continuation byte has the bit pattern 10xxxxxx; masking with 0xC0 keeps the top two
// bits, so 0xA9 gives 0x80 (true) while 0xC3 gives 0xC0 (false).
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

char32_t Windows1252Character(unsigned char byte) {
    // Only 0x80..0x9F goes through the table, where 0x80 gives U+20AC; every other byte is its own
    // code point, as in Latin-1.
    if (byte >= 0x80 && byte <= 0x9F) return kHighControlRow[byte - 0x80];
    return byte;
}

int Windows1252Byte(char32_t character) {
    // ASCII and 0xA0..0xFF map to themselves. Anything else is searched in the table, so U+2013 at
    // index 22 gives 0x96, and U+0081 gives 0x81. A C1 control the table does not hold, such as
    // U+0080, gives -1.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<int>(character);
    for (int i = 0; i < 32; ++i)
        if (kHighControlRow[i] == character) return 0x80 + i;
    return -1;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    // Each byte yields at least one UTF-8 byte, so the size of the input is a lower bound.
    text.reserve(bytes.size());
    for (const char byte : bytes)
        AppendUtf8(text, Windows1252Character(static_cast<unsigned char>(byte)));
    return text;
}

std::string Utf8ToWindows1252(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    // A malformed sequence arrives as U+FFFD, which has no byte, so it also becomes '?'.
    ForEachUtf8Character(text, [&bytes](char32_t character) {
        const int byte = Windows1252Byte(character);
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    });
    return bytes;
}

char32_t DecodeUtf8At(std::string_view text, std::size_t at, std::size_t& length) {
    length = 1;
    const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) return lead;

    // The number of continuation bytes and the range the first of them must
    // fall in, which rules out overlong forms, surrogates and values above
    // U+10FFFF (the Unicode table of well-formed byte sequences).
    std::size_t more = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    // Leads 0xC0 and 0xC1 would only start overlong two-byte forms. Leads 0x80..0xBF are stray
    // continuations, and 0xF5 and above exceed U+10FFFF, so all of these fall to the replacement
    // branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        value = lead & 0x0F;
        // After 0xE0 the second byte must be at least 0xA0, which rules out overlong forms. After
        // 0xED it may be at most 0x9F, which keeps out the surrogates U+D800..U+DFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kReplacementCharacter;
    }
    // The caller must pass at < text.size(). When fewer than more bytes follow the lead, the
    // sequence is cut off.
    if (text.size() - at <= more) return kReplacementCharacter;
    const unsigned char second = byteAt(at + 1);
    if (second < low || second > high) return kReplacementCharacter;
    for (std::size_t i = 1; i <= more; ++i) {
        const unsigned char next = byteAt(at + i);
        if (!IsContinuation(next)) return kReplacementCharacter;
        // Each continuation adds six bits. For C3 A9: value 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    // length is set only on success; every failure above leaves it at 1.
    length = more + 1;
    return value;
}

void AppendUtf8(std::string& out, char32_t character) {
    // Surrogates and values above U+10FFFF cannot be encoded, so they become U+FFFD.
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        character = kReplacementCharacter;
    if (character < 0x80) {
        out.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        // For U+00E9: 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out.push_back(static_cast<char>(0xC0 | (character >> 6)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else if (character < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (character >> 12)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (character >> 18)));
        out.push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
}

} // namespace rg
