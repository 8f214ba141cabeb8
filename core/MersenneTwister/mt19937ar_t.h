/*
 * Hands out tempered words one by one, with mti as the index of the next. Both seeders set mti to
 * N, so old words are dropped and the first draw refills. A generator drawn from without seeding
 * starts at N + 1, which Refill takes as the sign to seed with 5489 first.
 */
#pragma once

// MT19937, the reference form: the whole block is refilled when mti reaches N.

#include <cstdint>

#include "core/MersenneTwister/detail/Mt32Common.h"
#include "core/MersenneTwister/detail/Seeding.h"

namespace MersenneTwister::MT {

class mt19937ar_t final : public detail::Mt32Common<mt19937ar_t> {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr std::uint32_t MATRIX_A = 0x9908b0dfu;
    static constexpr std::uint32_t UPPER_MASK = 0x80000000u;
    static constexpr std::uint32_t LOWER_MASK = 0x7fffffffu;

    void init_genrand(std::uint32_t s) override {
        detail::InitGenrand32(mt, s);
        mti = N;
    }
    void init_by_array(std::span<const std::uint32_t> init_key, int key_length) override {
        detail::InitByArray32(mt, init_key, key_length);
        mti = N;
    }
    std::uint32_t genrand_int32() override {
        if (mti >= N)
            Refill();
        return detail::Temper32(mt[mti++]);
    }

private:
    void Refill();

    std::uint32_t mt[N] = {};
    std::uint32_t mti = N + 1; // unseeded
};

} // namespace MersenneTwister::MT
