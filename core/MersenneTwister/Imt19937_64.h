#pragma once

// The 64-bit MT19937-64 generator forms.

#include <cstdint>
#include <span>

namespace MersenneTwister::MT {

class Imt19937_64 {
public:
    virtual ~Imt19937_64() = default;
    virtual void init_genrand64(std::uint64_t s) = 0;
    // Uses the first key_length words of init_key (which must hold them).
    virtual void init_by_array64(std::span<const std::uint64_t> init_key, std::uint64_t key_length) = 0;
    virtual std::uint64_t genrand64_int64() = 0;
    virtual double genrand64_real2() = 0;
};

} // namespace MersenneTwister::MT
