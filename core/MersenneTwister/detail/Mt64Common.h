/*
 * Turns raw 64-bit draws into signed integers and doubles; each conversion uses up exactly one
 * word of the generator.
 */
#pragma once

// The output conversions of a 64-bit form over its (non-virtual) genrand64_int64.

#include <cstdint>

#include "core/MersenneTwister/Imt19937_64.h"
#include "core/MersenneTwister/mt_base_t.h"

namespace MersenneTwister::MT::detail {

template <typename G>
class Mt64Common : public mt_base_t, public Imt19937_64 {
public:
    std::int64_t genrand64_int63() { return static_cast<std::int64_t>(Self().G::genrand64_int64() >> 1); }
    // [0, 1]
    double genrand64_real1() {
        // 53 bits fit a double exactly, and dividing by 2^53 - 1 makes the largest draw give 1.
        return static_cast<double>(Self().G::genrand64_int64() >> 11) * (1.0 / 9007199254740991.0);
    }
    // [0, 1)
    double genrand64_real2() override {
        return static_cast<double>(Self().G::genrand64_int64() >> 11) * (1.0 / 9007199254740992.0);
    }
    // (0, 1)
    double genrand64_real3() {
        // Draw 0 gives 2^-53, so neither end is reached.
        return (static_cast<double>(Self().G::genrand64_int64() >> 12) + 0.5) * (1.0 / 4503599627370496.0);
    }

private:
    G& Self() { return static_cast<G&>(*this); }
};

} // namespace MersenneTwister::MT::detail
