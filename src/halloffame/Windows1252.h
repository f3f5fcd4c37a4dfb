// Conversion between UTF-8 text and the Windows-1252 bytes of the hall-of-fame file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rg {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The Unicode character of a Windows-1252 byte. The five bytes the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// character of the same number, as Windows itself decodes them.
char32_t Windows1252Character(unsigned char byte);

// The Windows-1252 byte of a character, or -1 when the code page has none.
int Windows1252Byte(char32_t character);

// Every byte decodes, so any file content gives valid UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// A character without a Windows-1252 byte, and every malformed UTF-8
// sequence, becomes "?", as Windows writes an unmappable character.
std::string Utf8ToWindows1252(std::string_view text);

// Decodes the UTF-8 sequence starting at text[at] and sets length to the
// bytes it takes. A malformed sequence (stray continuation byte, overlong
// form, surrogate, value above U+10FFFF, cut-off sequence) gives U+FFFD with
// length 1, so a caller walking the text skips it one byte at a time.
char32_t DecodeUtf8At(std::string_view text, std::size_t at, std::size_t& length);

void AppendUtf8(std::string& out, char32_t character);

// Calls visit(character) for each character of UTF-8 text in turn.
template <typename Visit> void ForEachUtf8Character(std::string_view text, Visit&& visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 1;
        const char32_t character = DecodeUtf8At(text, at, length);
        visit(character);
        at += length;
    }
}

} // namespace rg
