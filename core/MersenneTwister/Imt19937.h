#pragma once

// The 32-bit MT19937 generator forms (the 2002 reference with improved seeding).

#include <cstdint>
#include <span>

namespace MersenneTwister::MT {

class Imt19937 {
public:
    virtual ~Imt19937() = default;
    virtual void init_genrand(std::uint32_t s) = 0;
    // Uses the first key_length words of init_key (which must hold them).
    virtual void init_by_array(std::span<const std::uint32_t> init_key, int key_length) = 0;
    virtual std::int32_t genrand_int31() = 0;
    virtual std::uint32_t genrand_int32() = 0;
    virtual double genrand_real2() = 0;
    virtual double genrand_res53() = 0;
};

} // namespace MersenneTwister::MT
