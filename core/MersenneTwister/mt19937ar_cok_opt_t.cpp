/*
 * Steps the block-refill form with a table lookup for the matrix word.
 */
#include "core/MersenneTwister/mt19937ar_cok_opt_t.h"

#include "core/MersenneTwister/detail/CokRefill.h"

namespace MersenneTwister::MT {

namespace {
constexpr std::uint32_t mag01[2] = {0u, mt19937ar_cok_opt_t::MATRIX_A};
}

std::uint32_t mt19937ar_cok_opt_t::TWIST(std::uint32_t u, std::uint32_t v) {
    // MIXBITS takes its low 31 bits from v, so v's low bit is the mixed word's.
    return (MIXBITS(u, v) >> 1) ^ mag01[v & 1u];
}

void mt19937ar_cok_opt_t::next_state() {
    if (initf == 0)
        init_genrand(5489u);
    left = N;
    next = 0;
    detail::CokRefill<N, M>(state, TWIST);
}

} // namespace MersenneTwister::MT
