#pragma once

// Common base of the Mersenne Twister generators; no state or operations of its own.

namespace MersenneTwister::MT {

class mt_base_t {
public:
    virtual ~mt_base_t() = default;
};

} // namespace MersenneTwister::MT
