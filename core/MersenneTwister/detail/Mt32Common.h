#pragma once

// The output conversions of a 32-bit form over its (non-virtual) genrand_int32.

#include <cstdint>

#include "core/MersenneTwister/Imt19937.h"
#include "core/MersenneTwister/mt_base_t.h"

namespace MersenneTwister::MT::detail {

template <typename G>
class Mt32Common : public mt_base_t, public Imt19937 {
public:
    std::int32_t genrand_int31() override { return static_cast<std::int32_t>(Self().G::genrand_int32() >> 1); }
    // [0, 1]
    double genrand_real1() { return Self().G::genrand_int32() * (1.0 / 4294967295.0); }
    // [0, 1)
    double genrand_real2() override { return Self().G::genrand_int32() * (1.0 / 4294967296.0); }
    // (0, 1)
    double genrand_real3() { return (static_cast<double>(Self().G::genrand_int32()) + 0.5) * (1.0 / 4294967296.0); }
    // [0, 1) with 53-bit resolution; a is drawn before b.
    double genrand_res53() override {
        const std::uint32_t a = Self().G::genrand_int32() >> 5;
        const std::uint32_t b = Self().G::genrand_int32() >> 6;
        return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    }

private:
    G& Self() { return static_cast<G&>(*this); }
};

} // namespace MersenneTwister::MT::detail
