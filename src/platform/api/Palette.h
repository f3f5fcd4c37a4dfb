// The sixteen colours of the game as Windows COLORREF values; every drawing names its colour by
// index.
#pragma once

#include <array>
#include <cstdint>

namespace rg {

// COLORREF byte order: 0x00BBGGRR (red in the lowest byte).
inline constexpr std::array<std::uint32_t, 16> palette{
    0x000000, // 0 black: pen and text
    0x0000DA, // 1 red (218, 0, 0): shared-box frames, hotkey letters
    0x008000, // 2
    0x00FFFF, // 3
    0xBC0000, // 4 blue (0, 0, 188): box lines
    0x800080, // 5
    0x808000, // 6
    0xC0C0C0, // 7 grey: clue ground, pad highlight, title fill
    0x404040, // 8 dark grey: bevel shadows
    0x0000FF, // 9
    0x00FF00, // 10
    0x00FFFF, // 11
    0xD0C9B4, // 12 window background (180, 201, 208)
    0xFF00FF, // 13
    0xFFFF00, // 14
    0xFFFFFF, // 15 white
};

inline constexpr int kBlack = 0;
inline constexpr int kRed = 1;
inline constexpr int kBlue = 4;
inline constexpr int kGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kBackground = 12;
inline constexpr int kWhite = 15;

constexpr int RedOf(std::uint32_t colorref) {
    return static_cast<int>(colorref & 0xFF);
}
constexpr int GreenOf(std::uint32_t colorref) {
    return static_cast<int>((colorref >> 8) & 0xFF);
}
constexpr int BlueOf(std::uint32_t colorref) {
    return static_cast<int>((colorref >> 16) & 0xFF);
}

} // namespace rg
