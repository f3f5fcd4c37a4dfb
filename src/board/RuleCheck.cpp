// Rule check by digit bit masks: one pass over the stored cells instead of counting unit by unit.
#include "RuleCheck.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rg {
namespace {

// Bit d for digit d; 0 for an empty cell. Values above 9 never reach the
// board (the file reader and every writer keep 0..9).
constexpr std::uint16_t DigitBit(std::uint8_t value) {
    return value >= 1 && value <= 9 ? static_cast<std::uint16_t>(1u << value) : 0;
}

constexpr std::uint16_t kAllDigits = 0x3FE; // bits 1..9

// A unit holds no digit twice exactly when the sum of its cells' digit bits
// equals their union: distinct powers of two add without carries. Nine cells
// of at most bit 9 sum below 2^16, so 16-bit lanes suffice.

#if defined(__SSE2__)

// Lane-wise digit bits of eight cells: v + 127 placed in the exponent field
// of a float is exactly 2^v, which converts back to the integer bit; the mask
// turns an empty cell (2^0) into 0.
inline __m128i BitsOfEight(const std::uint8_t* values) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i bias = _mm_set1_epi32(127);
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(values));
    const __m128i words = _mm_unpacklo_epi8(bytes, zero);
    __m128i low = _mm_add_epi32(_mm_unpacklo_epi16(words, zero), bias);
    __m128i high = _mm_add_epi32(_mm_unpackhi_epi16(words, zero), bias);
    low = _mm_cvttps_epi32(_mm_castsi128_ps(_mm_slli_epi32(low, 23)));
    high = _mm_cvttps_epi32(_mm_castsi128_ps(_mm_slli_epi32(high, 23)));
    return _mm_and_si128(_mm_packs_epi32(low, high), _mm_set1_epi16(kAllDigits));
}

// Reduces eight vectors to one whose lane i is the sum (or union) of all
// lanes of a[i]: three rounds of interleave-and-combine.
template <typename Combine> __m128i Reduce8(const __m128i* a, Combine combine) {
    __m128i t[4];
    for (int i = 0; i < 4; ++i)
        t[i] = combine(_mm_unpacklo_epi16(a[2 * i], a[2 * i + 1]),
                       _mm_unpackhi_epi16(a[2 * i], a[2 * i + 1]));
    const __m128i u0 = combine(_mm_unpacklo_epi32(t[0], t[1]), _mm_unpackhi_epi32(t[0], t[1]));
    const __m128i u1 = combine(_mm_unpacklo_epi32(t[2], t[3]), _mm_unpackhi_epi32(t[2], t[3]));
    return combine(_mm_unpacklo_epi64(u0, u1), _mm_unpackhi_epi64(u0, u1));
}

// One grid. column[c] holds the bits of rows 1..8 of column c + 1 in lanes
// 0..7; row nine is kept apart in lastRow[c], since nine lanes do not fit.
bool GridClean(const Board& board, int grid) {
    const auto add = [](__m128i a, __m128i b) { return _mm_add_epi16(a, b); };
    const auto unite = [](__m128i a, __m128i b) { return _mm_or_si128(a, b); };
    __m128i column[9];
    alignas(16) std::uint16_t lastRow[9];
    for (int c = 0; c < 9; ++c) {
        column[c] = BitsOfEight(&board.cellValue[grid][c + 1][1]);
        lastRow[c] = DigitBit(board.cellValue[grid][c + 1][9]);
    }
    __m128i differ = _mm_setzero_si128();
    std::uint16_t differScalar = 0;

    // Rows 1..8: lane-wise over the columns; row 9 from lastRow.
    __m128i rowSum = column[0], rowUnion = column[0];
    std::uint16_t lastSum = lastRow[0], lastUnion = lastRow[0];
    for (int c = 1; c < 9; ++c) {
        rowSum = add(rowSum, column[c]);
        rowUnion = unite(rowUnion, column[c]);
        lastSum = static_cast<std::uint16_t>(lastSum + lastRow[c]);
        lastUnion |= lastRow[c];
    }
    differ = unite(differ, _mm_xor_si128(rowSum, rowUnion));
    differScalar |= lastSum ^ lastUnion;

    // Columns 1..8 by the reduction, with their row-9 cells; column 9 alone.
    const __m128i lastVector = _mm_load_si128(reinterpret_cast<const __m128i*>(lastRow));
    const __m128i columnSum = add(Reduce8(column, add), lastVector);
    const __m128i columnUnion = unite(Reduce8(column, unite), lastVector);
    differ = unite(differ, _mm_xor_si128(columnSum, columnUnion));
    alignas(16) std::uint16_t ninth[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(ninth), column[8]);
    std::uint16_t ninthSum = lastRow[8], ninthUnion = lastRow[8];
    for (std::uint16_t bit : ninth) {
        ninthSum = static_cast<std::uint16_t>(ninthSum + bit);
        ninthUnion |= bit;
    }
    differScalar |= ninthSum ^ ninthUnion;

    // Boxes: per stack the three columns lane-wise, then lanes 0..2 and 3..5
    // folded into lanes 0 and 3; the bottom band is lanes 6, 7 and row 9.
    const __m128i boxLanes = _mm_setr_epi16(-1, 0, 0, -1, 0, 0, 0, 0);
    for (int s = 0; s < 9; s += 3) {
        const __m128i sum = add(add(column[s], column[s + 1]), column[s + 2]);
        const __m128i all = unite(unite(column[s], column[s + 1]), column[s + 2]);
        const __m128i boxSum = add(add(sum, _mm_srli_si128(sum, 2)), _mm_srli_si128(sum, 4));
        const __m128i boxAll = unite(unite(all, _mm_srli_si128(all, 2)), _mm_srli_si128(all, 4));
        differ = unite(differ, _mm_and_si128(_mm_xor_si128(boxSum, boxAll), boxLanes));
        const auto bottomSum =
            static_cast<std::uint16_t>(_mm_extract_epi16(sum, 6) + _mm_extract_epi16(sum, 7) +
                                       lastRow[s] + lastRow[s + 1] + lastRow[s + 2]);
        const auto bottomAll =
            static_cast<std::uint16_t>(_mm_extract_epi16(all, 6) | _mm_extract_epi16(all, 7) |
                                       lastRow[s] | lastRow[s + 1] | lastRow[s + 2]);
        differScalar |= bottomSum ^ bottomAll;
    }
    const int clean = _mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128()));
    return clean == 0xFFFF && differScalar == 0;
}

#else

// Portable form: the same sums and unions, cell by cell.
bool GridClean(const Board& board, int grid) {
    std::uint16_t sum[27] = {}, all[27] = {};
    for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) {
            const std::uint16_t bit = DigitBit(board.cellValue[grid][c][r]);
            const int units[3] = {c - 1, 9 + r - 1, 18 + (c - 1) / 3 * 3 + (r - 1) / 3};
            for (int u : units) {
                sum[u] = static_cast<std::uint16_t>(sum[u] + bit);
                all[u] |= bit;
            }
        }
    for (int u = 0; u < 27; ++u)
        if (sum[u] != all[u]) return false;
    return true;
}

#endif

// Digits already standing in the column, row and box of (grid, column, row).
std::uint16_t UsedDigits(const Board& board, int grid, int column, int row) {
    std::uint16_t used = 0;
    for (int i = 1; i <= 9; ++i) {
        used |= DigitBit(board.cellValue[grid][column][i]);
        used |= DigitBit(board.cellValue[grid][i][row]);
    }
    const int fc = (column - 1) / 3 * 3 + 1;
    const int fr = (row - 1) / 3 * 3 + 1;
    for (int c = fc; c <= fc + 2; ++c)
        for (int r = fr; r <= fr + 2; ++r) used |= DigitBit(board.cellValue[grid][c][r]);
    return used;
}

} // namespace

bool CheckBoard(const Board& board) {
    for (int g = 1; g <= 9; ++g)
        if (!GridClean(board, g)) return false;
    return true;
}

bool CheckGridBox(const Board& board, int grid, int firstColumn, int firstRow) {
    std::uint16_t sum = 0, seen = 0;
    for (int c = firstColumn; c <= firstColumn + 2; ++c)
        for (int r = firstRow; r <= firstRow + 2; ++r) {
            const std::uint16_t bit = DigitBit(board.cellValue[grid][c][r]);
            sum = static_cast<std::uint16_t>(sum + bit);
            seen |= bit;
        }
    return sum == seen;
}

// The trial of a digit in one stored copy passes CheckBoard exactly when the
// board passed it before and the digit is new to that copy's column, row and
// box in its own grid (the other copy keeps its value during the trial, and
// it lies in other units). So: no empty cell means TRUE; any conflict with an
// empty cell present means FALSE; otherwise a cell is dead when its three
// units already hold all nine digits.
bool CheckNoDeadCell(const Board& board) {
    bool boardChecked = false;
    for (int g = 1; g <= 9; ++g)
        for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r) {
                if (board.cellValue[g][c][r] != 0) continue;
                if (!boardChecked) {
                    if (!CheckBoard(board)) return false;
                    boardChecked = true;
                }
                if ((UsedDigits(board, g, c, r) & kAllDigits) == kAllDigits) return false;
            }
    return true;
}

} // namespace rg
