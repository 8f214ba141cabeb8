/*
 * Tests the two random generators: the static Random, whose sequence is set by a seed or a saved
 * state, and TimeSeededRandom, whose instances each take their own seed. Both must repeat under
 * equal seeds and keep integer ranges half-open.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/engine/Random.h"
#include "platform/engine/TimeSeededRandom.h"

namespace {

using Engine::Random;

TEST(EngineRandom, TheSameSeedGivesTheSameSequence) {
    Random::InitState(42);
    std::vector<std::uint32_t> a;
    for (int i = 0; i < 8; ++i)
        a.push_back(Random::NextUInt());
    Random::InitState(42);
    // Taken after seeding but before any draw, so restoring it later must give the first value
    // again.
    const Random::State mid = Random::GetState();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Random::NextUInt(), a[static_cast<size_t>(i)]);
    Random::SetState(mid);
    EXPECT_EQ(Random::NextUInt(), a[0]);
    Random::InitState(43);
    EXPECT_NE(Random::NextUInt(), a[0]);
}

TEST(EngineRandom, RangesStayInsideTheirBounds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const int r = Random::Range(0, 360);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 360);
        // The upper bound is exclusive, so the possible results are -2 to 2. With 2000 draws,
        // missing one of the five is practically impossible.
        seen.insert(Random::Range(-2, 3));
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LT(f, 2.5f);
        // The span is 4294967295, which does not fit in an int, so computing it in signed
        // arithmetic would overflow.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(TimeSeededRandom, FixedSeedsRepeatAndTheRangeHolds) {
    using Engine::TimeSeededRandom;
    TimeSeededRandom::FixSeeds(41);
    TimeSeededRandom a, b;
    // Fixing the seeds again restarts the series, so a2 gets the seed that a got, while b took the
    // one after it.
    TimeSeededRandom::FixSeeds(41);
    TimeSeededRandom a2;
    // Returns later instances to clock seeds, which the last check depends on.
    TimeSeededRandom::UnfixSeeds();
    EXPECT_EQ(a.NextUInt64(), a2.NextUInt64());
    EXPECT_NE(a.NextUInt64(), b.NextUInt64()) << "consecutive instances take consecutive seeds";
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int r = a.Next(-2, 3);
        ASSERT_GE(r, -2);
        ASSERT_LT(r, 3);
        seen.insert(r);
        int wide = a.Next(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(a.Next(7, 7), 7);
    EXPECT_EQ(a.Next(7, 1), 7);
    // Clock seeds differ even when made back to back.
    EXPECT_NE(TimeSeededRandom().NextUInt64(), TimeSeededRandom().NextUInt64());
}

} // namespace
