#pragma once

// The block refill of the two "cok" forms: every word replaced in place by
// p[M] ^ TWIST(p[0], p[1]) (the last with the first word), as the reference does.

#include <cstdint>

namespace MersenneTwister::MT::detail {

template <int N, int M, typename Twist>
void CokRefill(std::uint32_t (&state)[N], Twist twist) {
    std::uint32_t* p = state;
    for (int j = N - M + 1; --j; ++p)
        *p = p[M] ^ twist(p[0], p[1]);
    for (int j = M; --j; ++p)
        *p = p[M - N] ^ twist(p[0], p[1]);
    *p = p[M - N] ^ twist(p[0], state[0]);
}

} // namespace MersenneTwister::MT::detail
