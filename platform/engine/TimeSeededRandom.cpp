#include "platform/engine/TimeSeededRandom.h"

#include <atomic>
#include <chrono>

namespace Engine {

namespace {

std::atomic<bool> g_fixed{false};
std::atomic<std::uint64_t> g_next{0};

std::uint64_t ClockSeed() {
    // Two instances made within one clock tick still differ by the counter.
    static std::atomic<std::uint64_t> counter{0};
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
}

} // namespace

TimeSeededRandom::TimeSeededRandom() : state_(g_fixed.load() ? g_next.fetch_add(1) : ClockSeed()) {}

std::uint64_t TimeSeededRandom::NextUInt64() {
    // splitmix64: every seed, zero included, gives a full-period sequence.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int TimeSeededRandom::Next(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased for every range.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t x;
    do {
        x = NextUInt64();
    } while (x >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(x % range));
}

void TimeSeededRandom::FixSeeds(std::uint64_t first) {
    g_next.store(first);
    g_fixed.store(true);
}

void TimeSeededRandom::UnfixSeeds() {
    g_fixed.store(false);
}

} // namespace Engine
