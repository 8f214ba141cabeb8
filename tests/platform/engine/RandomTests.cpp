#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/engine/Random.h"

namespace {

using Engine::Random;

TEST(EngineRandom, TheSameSeedGivesTheSameSequence) {
    Random::InitState(42);
    std::vector<std::uint32_t> a;
    for (int i = 0; i < 8; ++i)
        a.push_back(Random::NextUInt());
    Random::InitState(42);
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
        seen.insert(Random::Range(-2, 3));
        const float f = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LT(f, 2.5f);
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);
}

} // namespace
