#pragma once

// The state, seeding and drawing of the two 64-bit forms; G gives Refill.

#include <cstdint>

#include "core/MersenneTwister/detail/Mt64Common.h"
#include "core/MersenneTwister/detail/Seeding.h"

namespace MersenneTwister::MT::detail {

template <typename G>
class Mt64Form : public Mt64Common<G> {
public:
    static constexpr int NN = 312;
    static constexpr int MM = 156;
    static constexpr std::uint64_t MATRIX_A = 0xB5026F5AA96619E9ull;
    static constexpr std::uint64_t UM = 0xFFFFFFFF80000000ull; // most significant 33 bits
    static constexpr std::uint64_t LM = 0x7FFFFFFFull;         // least significant 31 bits
    static constexpr std::uint64_t mag01[2] = {0ull, MATRIX_A};

    void init_genrand64(std::uint64_t s) override {
        InitGenrand64(mt, s);
        mti = NN;
    }
    void init_by_array64(std::span<const std::uint64_t> init_key, std::uint64_t key_length) override {
        InitByArray64(mt, init_key, key_length);
        mti = NN;
    }
    std::uint64_t genrand64_int64() override {
        if (mti >= NN) {
            if (mti == NN + 1)
                init_genrand64(5489ull);
            G::Refill(mt);
            mti = 0;
        }
        return Temper64(mt[mti++]);
    }

    // The last word, from the last and the first.
    static void RefillLast(std::uint64_t (&mt)[NN]) {
        const std::uint64_t x = (mt[NN - 1] & UM) | (mt[0] & LM);
        mt[NN - 1] = mt[MM - 1] ^ (x >> 1) ^ mag01[x & 1ull];
    }

private:
    std::uint64_t mt[NN] = {};
    std::uint32_t mti = NN + 1; // unseeded
};

} // namespace MersenneTwister::MT::detail
