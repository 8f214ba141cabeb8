/*
 * Fills a generator's word array from a single number or from a key, and scrambles single words on
 * their way out. The key forms check the key, run the single-number fill with a fixed seed, then
 * mix in two passes.
 */
#pragma once

// Seeding and output conversions shared by the generator forms, exactly as the
// reference code does them.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace MersenneTwister::MT::detail {

inline void CheckKey(std::size_t held, std::uint64_t keyLength) {
    // The reference code reads init_key[0] even for a zero length.
    if (held == 0 || keyLength > held)
        throw std::invalid_argument("init_by_array: key_length " + std::to_string(keyLength) + " with " +
                                    std::to_string(held) + " key words");
}

template <int N>
void InitGenrand32(std::uint32_t (&mt)[N], std::uint32_t s) {
    mt[0] = s;
    // Arithmetic wraps at 32 bits. Adding i keeps seed 0 from leaving zeros: mt[1] becomes 1.
    for (int i = 1; i < N; ++i)
        mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
}

template <int N>
void InitByArray32(std::uint32_t (&mt)[N], std::span<const std::uint32_t> key, int keyLength) {
    // A negative length becomes the largest 64-bit value, which CheckKey rejects.
    CheckKey(key.size(), keyLength < 0 ? ~0ull : static_cast<std::uint64_t>(keyLength));
    InitGenrand32(mt, 19650218u);
    int i = 1, j = 0;
    // With N = 624 and three key words this takes 624 steps, j cycling 0, 1, 2. For a zero length
    // j returns to 0 after each step, so key[0] is used throughout.
    for (int k = N > keyLength ? N : keyLength; k; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + key[static_cast<std::size_t>(j)] +
                static_cast<std::uint32_t>(j);
        ++i;
        ++j;
        if (i >= N) {
            // The copy lets mt[i - 1] carry the chain on across the wrap.
            mt[0] = mt[N - 1];
            i = 1;
        }
        if (j >= keyLength)
            j = 0;
    }
    // Goes on from the i the first pass ended at; N - 1 steps touch each word but the first once.
    for (int k = N - 1; k; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - static_cast<std::uint32_t>(i);
        ++i;
        if (i >= N) {
            mt[0] = mt[N - 1];
            i = 1;
        }
    }
    // A nonzero top bit rules out the all-zero state, from which the recurrence yields only zeros.
    mt[0] = 0x80000000u;
}

// The order of the four steps matters; each is reversible, so different words stay different.
inline std::uint32_t Temper32(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

template <int NN>
void InitGenrand64(std::uint64_t (&mt)[NN], std::uint64_t s) {
    mt[0] = s;
    for (int i = 1; i < NN; ++i)
        mt[i] = 6364136223846793005ull * (mt[i - 1] ^ (mt[i - 1] >> 62)) + static_cast<std::uint64_t>(i);
}

template <int NN>
void InitByArray64(std::uint64_t (&mt)[NN], std::span<const std::uint64_t> key, std::uint64_t keyLength) {
    CheckKey(key.size(), keyLength);
    InitGenrand64(mt, 19650218ull);
    std::uint64_t i = 1, j = 0;
    for (std::uint64_t k = NN > keyLength ? NN : keyLength; k; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 62)) * 3935559000370003845ull)) + key[j] + j;
        ++i;
        ++j;
        if (i >= NN) {
            mt[0] = mt[NN - 1];
            i = 1;
        }
        if (j >= keyLength)
            j = 0;
    }
    for (std::uint64_t k = NN - 1; k; --k) {
        mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 62)) * 2862933555777941757ull)) - i;
        ++i;
        if (i >= NN) {
            mt[0] = mt[NN - 1];
            i = 1;
        }
    }
    mt[0] = 1ull << 63;
}

inline std::uint64_t Temper64(std::uint64_t x) {
    x ^= (x >> 29) & 0x5555555555555555ull;
    x ^= (x << 17) & 0x71D67FFFEDA60000ull;
    x ^= (x << 37) & 0xFFF7EEE000000000ull;
    x ^= x >> 43;
    return x;
}

} // namespace MersenneTwister::MT::detail
