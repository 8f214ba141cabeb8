#pragma once

// MT19937-64, the reference form.

#include <cstdint>

#include "core/MersenneTwister/detail/Mt64Form.h"

namespace MersenneTwister::MT {

class mt19937_64_t final : public detail::Mt64Form<mt19937_64_t> {
public:
    static void Refill(std::uint64_t (&mt)[NN]);
};

} // namespace MersenneTwister::MT
