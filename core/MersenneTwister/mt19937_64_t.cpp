#include "core/MersenneTwister/mt19937_64_t.h"

namespace MersenneTwister::MT {

namespace {
constexpr std::uint64_t mag01[2] = {0ull, mt19937_64_t::MATRIX_A};
}

void mt19937_64_t::Refill() {
    if (mti == NN + 1)
        init_genrand64(5489ull);
    int i = 0;
    std::uint64_t x;
    for (; i < NN - MM; ++i) {
        x = (mt[i] & UM) | (mt[i + 1] & LM);
        mt[i] = mt[i + MM] ^ (x >> 1) ^ mag01[x & 1ull];
    }
    for (; i < NN - 1; ++i) {
        x = (mt[i] & UM) | (mt[i + 1] & LM);
        mt[i] = mt[i + (MM - NN)] ^ (x >> 1) ^ mag01[x & 1ull];
    }
    x = (mt[NN - 1] & UM) | (mt[0] & LM);
    mt[NN - 1] = mt[MM - 1] ^ (x >> 1) ^ mag01[x & 1ull];
    mti = 0;
}

} // namespace MersenneTwister::MT
