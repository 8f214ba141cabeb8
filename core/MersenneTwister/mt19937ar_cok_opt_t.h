#pragma once

// MT19937, the block-refill form with TWIST taking the matrix word from a
// two-entry table indexed by the low bit.

#include <cstdint>

#include "core/MersenneTwister/detail/CokForm.h"

namespace MersenneTwister::MT {

class mt19937ar_cok_opt_t final : public detail::CokForm<mt19937ar_cok_opt_t> {
public:
    static constexpr std::uint32_t mag01[2] = {0u, MATRIX_A};
    static std::uint32_t TWIST(std::uint32_t u, std::uint32_t v) { return (MIXBITS(u, v) >> 1) ^ mag01[v & 1u]; }
};

} // namespace MersenneTwister::MT
