#include "core/MersenneTwister/mt19937_64_opt_t.h"

namespace MersenneTwister::MT {

namespace {
// Word i from words i and i + 1 and the word `far` away.
inline std::uint64_t Twist(const std::uint64_t* mt, int i, int far) {
    using G = mt19937_64_opt_t;
    const std::uint64_t x = (mt[i] & G::UM) | (mt[i + 1] & G::LM);
    return mt[i + far] ^ (x >> 1) ^ G::mag01[x & 1ull];
}
} // namespace

static_assert((mt19937_64_opt_t::NN - mt19937_64_opt_t::MM) % 4 == 0);

void mt19937_64_opt_t::Refill(std::uint64_t (&mt)[NN]) {
    int i = 0;
    for (; i < NN - MM; i += 4) {
        mt[i] = Twist(mt, i, MM);
        mt[i + 1] = Twist(mt, i + 1, MM);
        mt[i + 2] = Twist(mt, i + 2, MM);
        mt[i + 3] = Twist(mt, i + 3, MM);
    }
    // The next 155 words: 38 groups of four, then three.
    for (; i + 4 <= NN - 1; i += 4) {
        mt[i] = Twist(mt, i, MM - NN);
        mt[i + 1] = Twist(mt, i + 1, MM - NN);
        mt[i + 2] = Twist(mt, i + 2, MM - NN);
        mt[i + 3] = Twist(mt, i + 3, MM - NN);
    }
    for (; i < NN - 1; ++i)
        mt[i] = Twist(mt, i, MM - NN);
    RefillLast(mt);
}

} // namespace MersenneTwister::MT
