#pragma once

// MT19937-64 with the first two loops of the refill unrolled four words at a time.

#include <cstdint>

#include "core/MersenneTwister/detail/Mt64Form.h"

namespace MersenneTwister::MT {

class mt19937_64_opt_t final : public detail::Mt64Form<mt19937_64_opt_t> {
public:
    static void Refill(std::uint64_t (&mt)[NN]);
};

} // namespace MersenneTwister::MT
