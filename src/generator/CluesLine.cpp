// Writing and reading the one-line text form of a board's clues.
#include "CluesLine.h"

namespace rg {

std::string CluesLine(const CellDigits& clues) {
    std::string line(kCellsDistinct, '.');
    for (int cell = 0; cell < kCellsDistinct; ++cell)
        if (clues[cell] >= 1 && clues[cell] <= 9) line[cell] = static_cast<char>('0' + clues[cell]);
    return line;
}

std::optional<CellDigits> ParseCluesLine(std::string_view line, std::string& error) {
    return ParseCluesLine(Diamond(), line, error);
}

std::optional<CellDigits> ParseCluesLine(const Shape& shape, std::string_view line,
                                         std::string& error) {
    if (line.size() != static_cast<std::size_t>(shape.cellTotal)) {
        error = "the line has " + std::to_string(line.size()) + " characters, not " +
                std::to_string(shape.cellTotal);
        return std::nullopt;
    }
    CellDigits clues{};
    for (int cell = 0; cell < shape.cellTotal; ++cell) {
        const char symbol = line[static_cast<std::size_t>(cell)];
        if (symbol == '.') continue;
        if (symbol < '1' || symbol > '9') {
            const bool printable = static_cast<unsigned char>(symbol) >= 0x20 &&
                                   static_cast<unsigned char>(symbol) < 0x7F;
            error = "character " + std::to_string(cell + 1) + " of the line is " +
                    (printable ? "'" + std::string(1, symbol) + "'"
                               : "byte " + std::to_string(static_cast<unsigned char>(symbol))) +
                    ", not a digit 1..9 or '.'";
            return std::nullopt;
        }
        clues[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(symbol - '0');
    }
    return clues;
}

} // namespace rg
