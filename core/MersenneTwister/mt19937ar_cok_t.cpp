/*
 * Steps the block-refill form, choosing the matrix word by a test.
 */
#include "core/MersenneTwister/mt19937ar_cok_t.h"

#include "core/MersenneTwister/detail/CokRefill.h"

namespace MersenneTwister::MT {

std::uint32_t mt19937ar_cok_t::TWIST(std::uint32_t u, std::uint32_t v) {
    return (MIXBITS(u, v) >> 1) ^ ((v & 1u) ? MATRIX_A : 0u);
}

void mt19937ar_cok_t::next_state() {
    if (initf == 0)
        init_genrand(5489u);
    // The draw that triggered this uses word 0; the next refill comes N draws later.
    left = N;
    next = 0;
    detail::CokRefill<N, M>(state, TWIST);
}

} // namespace MersenneTwister::MT
