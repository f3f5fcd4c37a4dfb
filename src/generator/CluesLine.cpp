// Writing and reading the one-line text form of a board's clues.
#include "CluesLine.h"

#include <vector>

namespace rg {

std::string CluesLine(const CellDigits& clues) {
    std::string line(kCellsDistinct, '.');
    for (int cell = 0; cell < kCellsDistinct; ++cell)
        if (clues[cell] >= 1 && clues[cell] <= 9) line[cell] = static_cast<char>('0' + clues[cell]);
    return line;
}

namespace {

// The length in bytes of the UTF-8 character that begins at text[at]; a byte
// that begins no well-formed character counts as one character of its own.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                                                              : 1;
    if (at + length > text.size()) return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 1;
    return length;
}

// How a character that is no digit is named in a message: as itself when
// printable, else by its bytes.
std::string Named(std::string_view character) {
    const auto first = static_cast<unsigned char>(character.front());
    // A lone lead byte (C2 at the end of the line, or before a byte that
    // continues nothing) is a character of one byte: named by its byte.
    const bool control = first < 0x20 || first == 0x7F ||
                         (character.size() == 1 && first >= 0x80) ||
                         (first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0);
    if (!control) return "'" + std::string(character) + "'";
    std::string bytes = character.size() == 1 ? "byte" : "bytes";
    for (const char c : character) bytes += " " + std::to_string(static_cast<unsigned char>(c));
    return bytes;
}

} // namespace

std::optional<CellDigits> ParseCluesLine(std::string_view line, std::string& error) {
    return ParseCluesLine(Diamond(), line, error);
}

std::optional<CellDigits> ParseCluesLine(const Shape& shape, std::string_view line,
                                         std::string& error) {
    // The line as characters, so that its length and the place of a wrong
    // character are counted as the author typed them.
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = CharacterLength(line, at);
        characters.push_back(line.substr(at, length));
        at += length;
    }
    if (characters.size() != static_cast<std::size_t>(shape.cellTotal)) {
        error = "the line has " + std::to_string(characters.size()) + " characters, not " +
                std::to_string(shape.cellTotal);
        return std::nullopt;
    }
    CellDigits clues{};
    for (int cell = 0; cell < shape.cellTotal; ++cell) {
        const std::string_view character = characters[static_cast<std::size_t>(cell)];
        const char symbol = character.front();
        if (character == ".") continue;
        if (character.size() != 1 || symbol < '1' || symbol > '9') {
            error = "character " + std::to_string(cell + 1) + " of the line is " +
                    Named(character) + ", not a digit 1..9 or '.'";
            return std::nullopt;
        }
        clues[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(symbol - '0');
    }
    return clues;
}

} // namespace rg
