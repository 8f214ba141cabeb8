#pragma once

// The engine's random source (xoshiro128**), seedable and reproducible across
// platforms: floats are built from the integer output by this code, not by the
// standard library's distributions.

#include <array>
#include <cstdint>

namespace Engine {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    // Same seed, same sequence. Before any InitState the source is seeded once from
    // the system's entropy.
    static void InitState(std::uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // Uniform in [0, 1).
    static float value();
    // Uniform integer in [min, max); max <= min gives min.
    static int Range(int min, int max);
    // Uniform in [min, max).
    static float Range(float min, float max);
    // Next 32 raw bits.
    static std::uint32_t NextUInt();
};

} // namespace Engine
