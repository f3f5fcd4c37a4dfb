// The colours of the game as Windows COLORREF values (the sixteen of the original game, then the
// colours of the board's highlights); every drawing names its colour by index.
#pragma once

#include <array>
#include <cstdint>

namespace rg {

// COLORREF byte order: 0x00BBGGRR (red in the lowest byte).
inline constexpr std::array<std::uint32_t, 20> palette{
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
    0xDC5A00, // 16 keyboard cursor frame (0, 90, 220)
    0xFFE4CD, // 17 same-digit tint on a white cell (205, 228, 255)
    0xE1BEA5, // 18 same-digit tint on a clue cell (165, 190, 225)
    0x00A000, // 19 hint frame (0, 160, 0)
};

inline constexpr int kBlack = 0;
inline constexpr int kRed = 1;
inline constexpr int kBlue = 4;
inline constexpr int kGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kBackground = 12;
inline constexpr int kWhite = 15;
inline constexpr int kCursorFrame = 16;
inline constexpr int kTint = 17;
inline constexpr int kClueTint = 18;
inline constexpr int kHintFrame = 19;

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
