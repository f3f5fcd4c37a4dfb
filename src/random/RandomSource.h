// The one source of random numbers: a seedable generator with Random(n) uniform over 0..n-1.
#pragma once

#include <cstdint>
#include <random>

namespace rg {

// Every shuffle, filler byte and generated puzzle draws from one RandomSource
// that its caller passes in, so a run is reproducible from its seed.
// The engine's output sequence is fixed by the C++ standard, and the bounded
// draw below is our own (no std::uniform_int_distribution, whose algorithm
// differs between standard libraries), so a seed gives the same numbers with
// every compiler.
class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    // A random seed for interactive play.
    static RandomSource FromEntropy() {
        std::random_device device;
        return RandomSource((std::uint64_t{device()} << 32) ^ device());
    }

    // Uniform integer in 0..n-1 by rejection sampling (no modulo bias);
    // n must be at least 1.
    int Random(int n) {
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        std::uint64_t draw;
        do {
            draw = engine_();
        } while (draw >= limit);
        return static_cast<int>(draw % range);
    }

    // A coin toss: true when Random(2) gives 0.
    bool CoinToss() { return Random(2) == 0; }

  private:
    std::mt19937_64 engine_;
};

} // namespace rg
