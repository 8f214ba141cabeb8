/*
 * Refills the 312-word block in place, in rising order.
 */
#include "core/MersenneTwister/mt19937_64_t.h"

namespace MersenneTwister::MT {

void mt19937_64_t::Refill(std::uint64_t (&mt)[NN]) {
    int i = 0;
    std::uint64_t x;
    for (; i < NN - MM; ++i) {
        x = (mt[i] & UM) | (mt[i + 1] & LM);
        mt[i] = mt[i + MM] ^ (x >> 1) ^ mag01[x & 1ull];
    }
    for (; i < NN - 1; ++i) {
        x = (mt[i] & UM) | (mt[i + 1] & LM);
        // This reads mt[i - 156], already rewritten in this pass, so the loops cannot swap.
        mt[i] = mt[i + (MM - NN)] ^ (x >> 1) ^ mag01[x & 1ull];
    }
    RefillLast(mt);
}

} // namespace MersenneTwister::MT
