#pragma once

// MT19937, the block-refill form with TWIST taking the matrix word from a two-entry table.

#include <cstdint>

#include "core/MersenneTwister/detail/Mt32Common.h"
#include "core/MersenneTwister/detail/Seeding.h"

namespace MersenneTwister::MT {

class mt19937ar_cok_opt_t final : public detail::Mt32Common<mt19937ar_cok_opt_t> {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t MATRIX_A = 0x9908b0dfu;
    static constexpr std::uint32_t UMASK = 0x80000000u;
    static constexpr std::uint32_t LMASK = 0x7fffffffu;

    mt19937ar_cok_opt_t() = default;

    static std::uint32_t MIXBITS(std::uint32_t u, std::uint32_t v) { return (u & UMASK) | (v & LMASK); }
    static std::uint32_t TWIST(std::uint32_t u, std::uint32_t v);

    void init_genrand(std::uint32_t s) override {
        detail::InitGenrand32(state, s);
        left = 1;
        initf = 1;
    }
    void init_by_array(std::span<const std::uint32_t> init_key, int key_length) override {
        detail::InitByArray32(state, init_key, key_length);
        left = 1;
        initf = 1;
    }
    std::uint32_t genrand_int32() override {
        if (--left == 0)
            next_state();
        return detail::Temper32(state[next++]);
    }
    void next_state();

private:
    std::uint32_t state[N] = {};
    std::int32_t left = 1;
    std::int32_t initf = 0;
    std::uint32_t next = 0;
};

} // namespace MersenneTwister::MT
