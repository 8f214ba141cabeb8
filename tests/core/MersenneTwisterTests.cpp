/*
 * Checks the 32-bit and 64-bit Mersenne Twister classes against fixed reference outputs, the
 * standard library's engines and each other. Typed test suites run the same body for each
 * implementation, so all forms must give identical sequences. Generators carry state from call to
 * call, so comparisons hold only when both sides make the same draws in the same order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "core/MersenneTwister/mt19937_64_opt_t.h"
#include "core/MersenneTwister/mt19937_64_t.h"
#include "core/MersenneTwister/mt19937ar_cok_opt_t.h"
#include "core/MersenneTwister/mt19937ar_cok_t.h"
#include "core/MersenneTwister/mt19937ar_t.h"

using namespace MersenneTwister::MT;

namespace {

// Continues from the generator's current position and leaves it n words further on, so successive
// calls give successive parts of one sequence.
template <typename G>
std::vector<std::uint32_t> Draw32(G& g, int n) {
    std::vector<std::uint32_t> out(static_cast<size_t>(n));
    for (auto& v : out)
        v = g.genrand_int32();
    return out;
}

template <typename G>
std::vector<std::uint64_t> Draw64(G& g, int n) {
    std::vector<std::uint64_t> out(static_cast<size_t>(n));
    for (auto& v : out)
        v = g.genrand64_int64();
    return out;
}

} // namespace

template <typename G>
class Mt32 : public ::testing::Test {};
using Forms32 = ::testing::Types<mt19937ar_t, mt19937ar_cok_t, mt19937ar_cok_opt_t>;
TYPED_TEST_SUITE(Mt32, Forms32);

template <typename G>
class Mt64 : public ::testing::Test {};
using Forms64 = ::testing::Types<mt19937_64_t, mt19937_64_opt_t>;
TYPED_TEST_SUITE(Mt64, Forms64);

TYPED_TEST(Mt32, GivesTheReferenceSequences) {
    // Without seeding, the generator must behave as if seeded with the usual default, 5489. The
    // 10000th value is the one the C++ standard gives for std::mt19937.
    TypeParam unseeded;
    const auto draws = Draw32(unseeded, 10000);
    EXPECT_EQ(draws[0], 3499211612u);
    EXPECT_EQ(draws[9999], 4123659995u);

    TypeParam keyed;
    const std::uint32_t key[] = {0x123, 0x234, 0x345, 0x456};
    keyed.init_by_array(key, 4);
    EXPECT_EQ(keyed.genrand_int32(), 1067595299u);
    EXPECT_EQ(keyed.genrand_int32(), 955945823u);
    EXPECT_EQ(keyed.genrand_int32(), 477289528u);

    // Integer seeding equals the standard library's MT19937 over 10^5 draws.
    for (std::uint32_t seed : {0u, 1u, 5489u, 0xFFFFFFFFu}) {
        // The state holds 624 words, so 100000 draws pass through about 160 refills, and an error
        // at a block boundary would show.
        TypeParam g;
        g.init_genrand(seed);
        std::mt19937 oracle(seed);
        for (int i = 0; i < 100000; ++i)
            ASSERT_EQ(g.genrand_int32(), oracle()) << "seed " << seed << " draw " << i;
    }
}

TYPED_TEST(Mt32, AllFormsAgreeAndReseedingMidBlockRestarts) {
    mt19937ar_t reference;
    TypeParam g;
    const std::uint32_t key[] = {7, 8, 9, 10, 11};
    reference.init_by_array(key, 5);
    g.init_by_array(key, 5);
    // 1500 draws are two full blocks of 624 plus 252, so the comparison crosses refills and ends
    // inside a block.
    EXPECT_EQ(Draw32(g, 1500), Draw32(reference, 1500));
    EXPECT_EQ(g.genrand_int31(), reference.genrand_int31());
    EXPECT_EQ(g.genrand_res53(), reference.genrand_res53());
    EXPECT_EQ(g.genrand_real1(), reference.genrand_real1());
    EXPECT_EQ(g.genrand_real3(), reference.genrand_real3());

    // Five words went to the conversions above, two of them to res53, so this stops at draw 1605,
    // 357 words into the third block. Reseeding must discard the 267 words left over.
    Draw32(g, 100); // mid-block
    g.init_genrand(42);
    std::mt19937 oracle(42);
    EXPECT_EQ(g.genrand_int32(), oracle());
    // The span holds two words but the length says three. This must throw, not read past the end.
    EXPECT_THROW(g.init_by_array(std::span<const std::uint32_t>(key, 2), 3), std::invalid_argument);
}

TYPED_TEST(Mt32, ConversionsKeepTheirRanges) {
    // real1 reaches 1.0 exactly for the all-ones word; real3 never touches 0 or 1.
    EXPECT_EQ(0xFFFFFFFFu * (1.0 / 4294967295.0), 1.0);
    // Dividing by 2^32 gives 1 - 2^-32 for the largest word. The half added on the next line lifts
    // the smallest result above 0 and still leaves the largest below 1.
    EXPECT_LT(0xFFFFFFFFu * (1.0 / 4294967296.0), 1.0);
    EXPECT_LT((0xFFFFFFFFu + 0.5) * (1.0 / 4294967296.0), 1.0);
    TypeParam g;
    // Random draws are unlikely to hit the extreme words, which is why the limits are worked out
    // separately above.
    for (int i = 0; i < 20000; ++i) {
        const double r2 = g.genrand_real2();
        const double r3 = g.genrand_real3();
        const double r53 = g.genrand_res53();
        ASSERT_TRUE(r2 >= 0.0 && r2 < 1.0);
        ASSERT_TRUE(r3 > 0.0 && r3 < 1.0);
        ASSERT_TRUE(r53 >= 0.0 && r53 < 1.0);
        ASSERT_GE(g.genrand_int31(), 0);
    }
}

TYPED_TEST(Mt64, GivesTheReferenceSequences) {
    TypeParam unseeded;
    const auto draws = Draw64(unseeded, 10000);
    EXPECT_EQ(draws[0], 14514284786278117030ull);
    EXPECT_EQ(draws[9999], 9981545732273789042ull);

    TypeParam keyed;
    const std::uint64_t key[] = {0x12345, 0x23456, 0x34567, 0x45678};
    keyed.init_by_array64(key, 4);
    EXPECT_EQ(keyed.genrand64_int64(), 7266447313870364031ull);
    EXPECT_EQ(keyed.genrand64_int64(), 4946485549665804864ull);

    // Covers zero, the default seed and all bits set.
    for (std::uint64_t seed : {0ull, 5489ull, 0xFFFFFFFFFFFFFFFFull}) {
        TypeParam g;
        g.init_genrand64(seed);
        std::mt19937_64 oracle(seed);
        for (int i = 0; i < 100000; ++i)
            ASSERT_EQ(g.genrand64_int64(), oracle()) << "seed " << seed << " draw " << i;
    }
}

TYPED_TEST(Mt64, BothFormsAgreeAndReseedingMidBlockRestarts) {
    mt19937_64_t reference;
    TypeParam g;
    const std::uint64_t key[] = {1, 2, 3};
    reference.init_by_array64(key, 3);
    g.init_by_array64(key, 3);
    // A 64-bit block has 312 words, so 1000 draws are three blocks plus 64.
    EXPECT_EQ(Draw64(g, 1000), Draw64(reference, 1000));
    EXPECT_EQ(g.genrand64_int63(), reference.genrand64_int63());
    EXPECT_EQ(g.genrand64_real1(), reference.genrand64_real1());
    EXPECT_EQ(g.genrand64_real2(), reference.genrand64_real2());
    // Kept in a variable because a second call would advance `g` and return a different number.
    const double r3 = g.genrand64_real3();
    EXPECT_EQ(r3, reference.genrand64_real3());
    EXPECT_TRUE(r3 > 0.0 && r3 < 1.0);
    // Leaves the generator inside its fourth block, so the new seed has to override unused words.
    Draw64(g, 7);
    g.init_genrand64(99);
    std::mt19937_64 oracle(99);
    EXPECT_EQ(g.genrand64_int64(), oracle());
}
