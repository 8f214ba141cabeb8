/*
 * Keeps one generator state for the whole process behind a mutex. InitState, GetState, SetState
 * and NextUInt take the lock; value and both Range forms go through NextUInt without holding it,
 * since std::mutex is not recursive. The state is seeded on first use, also by GetState, so a
 * state read before the first draw already replays the numbers that follow.
 */
#include "platform/engine/Random.h"

#include <mutex>
#include <random>

namespace Engine {

namespace {

struct Source {
    std::mutex mutex;
    Random::State s{};
    bool seeded = false;
};

Source& Get() {
    // Never deleted, so code running during static destruction can still draw.
    static auto* s = new Source();
    return *s;
}

// k must be 1 to 31: with 0 the right shift would be by 32, which is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

Random::State Expand(std::uint32_t seed) {
    // splitmix32 spreads a small seed over the whole state; never all zero.
    Random::State st{};
    std::uint32_t z = seed;
    for (auto& word : st) {
        z += 0x9E3779B9u;
        std::uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        word = x ^ (x >> 16);
    }
    if ((st[0] | st[1] | st[2] | st[3]) == 0)
        st[0] = 1;
    return st;
}

// The caller must hold src.mutex.
std::uint32_t Next(Source& src) {
    if (!src.seeded) {
        std::random_device rd;
        src.s = Expand(rd());
        src.seeded = true;
    }
    auto& s = src.s;
    const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    // Taken before s[1] changes; reordering these steps would change the sequence for a given
    // seed.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

} // namespace

void Random::InitState(std::uint32_t seed) {
    Source& src = Get();
    std::lock_guard lock(src.mutex);
    src.s = Expand(seed);
    src.seeded = true;
}

Random::State Random::GetState() {
    Source& src = Get();
    std::lock_guard lock(src.mutex);
    if (!src.seeded) {
        std::random_device rd;
        src.s = Expand(rd());
        src.seeded = true;
    }
    return src.s;
}

void Random::SetState(const State& state) {
    Source& src = Get();
    std::lock_guard lock(src.mutex);
    src.s = state;
    // From an all-zero state the xors and shifts give only zeros.
    if ((state[0] | state[1] | state[2] | state[3]) == 0)
        src.s[0] = 1;
    src.seeded = true;
}

std::uint32_t Random::NextUInt() {
    Source& src = Get();
    std::lock_guard lock(src.mutex);
    return Next(src);
}

float Random::value() {
    // The top 24 bits, scaled exactly into [0, 1).
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int min, int max) {
    // Returns without drawing, so the sequence does not advance.
    if (max <= min)
        return min;
    // Widened first, as max - min can overflow int. For min -2 and max 3 the span is 5; a draw of
    // 0x80000000 gives r = 2, so the result is 0.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a division.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r));
}

float Random::Range(float min, float max) {
    const float v = min + (max - min) * value();
    // Rounding can land exactly on max for wide ranges; keep the range half-open.
    return v < max || max <= min ? v : min;
}

} // namespace Engine
