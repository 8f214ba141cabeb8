#pragma once

// MT19937-64, the reference form.

#include <cstdint>

#include "core/MersenneTwister/detail/Mt64Common.h"
#include "core/MersenneTwister/detail/Seeding.h"

namespace MersenneTwister::MT {

class mt19937_64_t final : public detail::Mt64Common<mt19937_64_t> {
public:
    static constexpr int NN = 312;
    static constexpr int MM = 156;
    static constexpr std::uint64_t MATRIX_A = 0xB5026F5AA96619E9ull;
    static constexpr std::uint64_t UM = 0xFFFFFFFF80000000ull; // most significant 33 bits
    static constexpr std::uint64_t LM = 0x7FFFFFFFull;         // least significant 31 bits

    void init_genrand64(std::uint64_t s) override {
        detail::InitGenrand64(mt, s);
        mti = NN;
    }
    void init_by_array64(std::span<const std::uint64_t> init_key, std::uint64_t key_length) override {
        detail::InitByArray64(mt, init_key, key_length);
        mti = NN;
    }
    std::uint64_t genrand64_int64() override {
        if (mti >= NN)
            Refill();
        return detail::Temper64(mt[mti++]);
    }

private:
    void Refill();

    std::uint64_t mt[NN] = {};
    std::uint32_t mti = NN + 1; // unseeded
};

} // namespace MersenneTwister::MT
