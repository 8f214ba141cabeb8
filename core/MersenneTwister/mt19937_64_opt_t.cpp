#include "core/MersenneTwister/mt19937_64_opt_t.h"

namespace MersenneTwister::MT {

namespace {
constexpr std::uint64_t mag01[2] = {0ull, mt19937_64_opt_t::MATRIX_A};

// One word of the refill: word i from words i and i + 1 and the word `far` away.
inline std::uint64_t Twist(const std::uint64_t* mt, int i, int far) {
    const std::uint64_t x = (mt[i] & mt19937_64_opt_t::UM) | (mt[i + 1] & mt19937_64_opt_t::LM);
    return mt[i + far] ^ (x >> 1) ^ mag01[x & 1ull];
}
} // namespace

void mt19937_64_opt_t::Refill() {
    if (mti == NN + 1)
        init_genrand64(5489ull);
    // NN - MM = 156 words, four at a time.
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
    const std::uint64_t x = (mt[NN - 1] & UM) | (mt[0] & LM);
    mt[NN - 1] = mt[MM - 1] ^ (x >> 1) ^ mag01[x & 1ull];
    mti = 0;
}

} // namespace MersenneTwister::MT
