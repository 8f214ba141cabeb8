/*
 * Rebuilds the 624-word state in place.
 */
#include "core/MersenneTwister/mt19937ar_t.h"

namespace MersenneTwister::MT {

namespace {
constexpr std::uint32_t mag01[2] = {0u, mt19937ar_t::MATRIX_A};
}

void mt19937ar_t::Refill() {
    // Seeding leaves mti at N, and the refill then goes on with the new state.
    if (mti == N + 1)
        init_genrand(5489u);
    int kk = 0;
    std::uint32_t y;
    for (; kk < N - M; ++kk) {
        y = (mt[kk] & UPPER_MASK) | (mt[kk + 1] & LOWER_MASK);
        mt[kk] = mt[kk + M] ^ (y >> 1) ^ mag01[y & 1u];
    }
    for (; kk < N - 1; ++kk) {
        y = (mt[kk] & UPPER_MASK) | (mt[kk + 1] & LOWER_MASK);
        // At kk = 227 this reads mt[0], already rewritten in this pass, so the order must stay.
        mt[kk] = mt[kk + (M - N)] ^ (y >> 1) ^ mag01[y & 1u];
    }
    y = (mt[N - 1] & UPPER_MASK) | (mt[0] & LOWER_MASK);
    mt[N - 1] = mt[M - 1] ^ (y >> 1) ^ mag01[y & 1u];
    mti = 0;
}

} // namespace MersenneTwister::MT
