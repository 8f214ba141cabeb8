#pragma once

// The state and drawing of the two block-refill ("cok") forms; G gives TWIST.
// next_state replaces every word in place: p[M] ^ TWIST(p[0], p[1]), the last with
// the first word, as the reference does.

#include <cstdint>

#include "core/MersenneTwister/detail/Mt32Common.h"
#include "core/MersenneTwister/detail/Seeding.h"

namespace MersenneTwister::MT::detail {

template <typename G>
class CokForm : public Mt32Common<G> {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t MATRIX_A = 0x9908b0dfu;
    static constexpr std::uint32_t UMASK = 0x80000000u;
    static constexpr std::uint32_t LMASK = 0x7fffffffu;

    static std::uint32_t MIXBITS(std::uint32_t u, std::uint32_t v) { return (u & UMASK) | (v & LMASK); }

    void init_genrand(std::uint32_t s) override {
        InitGenrand32(state, s);
        left = 1;
        initf = 1;
    }
    void init_by_array(std::span<const std::uint32_t> init_key, int key_length) override {
        InitByArray32(state, init_key, key_length);
        left = 1;
        initf = 1;
    }
    std::uint32_t genrand_int32() override {
        if (--left == 0)
            next_state();
        return Temper32(state[next++]);
    }
    void next_state() {
        if (initf == 0)
            init_genrand(5489u);
        left = N;
        next = 0;
        std::uint32_t* p = state;
        for (int j = N - M + 1; --j; ++p)
            *p = p[M] ^ G::TWIST(p[0], p[1]);
        for (int j = M; --j; ++p)
            *p = p[M - N] ^ G::TWIST(p[0], p[1]);
        *p = p[M - N] ^ G::TWIST(p[0], state[0]);
    }

private:
    std::uint32_t state[N] = {};
    std::int32_t left = 1;
    std::int32_t initf = 0;
    std::uint32_t next = 0;
};

} // namespace MersenneTwister::MT::detail
