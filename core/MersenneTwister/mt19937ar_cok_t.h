#pragma once

// MT19937, the block-refill form: next_state replaces every word in place; TWIST
// tests the low bit for the matrix word.

#include <cstdint>

#include "core/MersenneTwister/detail/CokForm.h"

namespace MersenneTwister::MT {

class mt19937ar_cok_t final : public detail::CokForm<mt19937ar_cok_t> {
public:
    static std::uint32_t TWIST(std::uint32_t u, std::uint32_t v) {
        return (MIXBITS(u, v) >> 1) ^ ((v & 1u) ? MATRIX_A : 0u);
    }
};

} // namespace MersenneTwister::MT
