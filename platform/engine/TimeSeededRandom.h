#pragma once

// A generator of its own, seeded from the clock when it is made: for draws that
// change only how long something takes, never its result (a shuffle before an
// incremental algorithm, a coin for who breaks first off-line). Unlike
// Engine::Random it shares no state and is not part of any reproducible sequence.
// Tests make the seeds predictable with FixSeeds.

#include <cstdint>

namespace Engine {

class TimeSeededRandom {
public:
    // Seeded from the clock, or the next fixed seed while FixSeeds is in force.
    TimeSeededRandom();
    explicit TimeSeededRandom(std::uint64_t seed) : state_(seed) {}

    // Uniform integer in [minInclusive, maxExclusive); an empty range gives minInclusive.
    int Next(int minInclusive, int maxExclusive);
    std::uint64_t NextUInt64();

    // Instances made from now on are seeded first, first + 1, ...; UnfixSeeds
    // returns to the clock.
    static void FixSeeds(std::uint64_t first);
    static void UnfixSeeds();

private:
    std::uint64_t state_;
};

} // namespace Engine
