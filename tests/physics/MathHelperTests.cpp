/*
 * Pins the numeric and geometric helpers of the physics: decimal truncation of floats in two
 * versions, fixed-point conversion, polygon and segment queries, quadratic roots, rotations and
 * ball placement. Truncation is compared by bit pattern, first against hand-written quotients and
 * then against a slow reference written inside the test. The geometry tests concentrate on borders
 * such as shared edges, touching end points and exact contact distance. The helpers are called
 * directly, and the placement test alone changes a global parameter, which it resets before it
 * ends.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;

namespace {

struct FixCase {
    float in;
    int version;
    float expected; // exact bits
};

// Truncation results pinned bit for bit. The expected values are written as the
// quotient the truncation computes, so a change of one rounding shows.
TEST(FixFloat, ExamplesInBothVersions) {
    // The magnitude is scaled into 10000 up to 100000, cut to an integer and scaled back, which
    // keeps five digits. 0.0123456 becomes 12345.6 after six multiplications, then 12345 / 10^6.
    // 123456.7 is divided once to 12345.67, then 12345 * 10 = 123450.
    const FixCase cases[] = {
        {0.0123456f, 0, 12345.0f / 1000000.0f},
        {0.0123456f, 1, 12345.0f / 1000000.0f},
        {-3.14159265f, 0, -31415.0f / 10000.0f},
        {-3.14159265f, 1, -31415.0f / 10000.0f},
        {123456.7f, 0, 123450.0f},
        {123456.7f, 1, 123450.0f},
        {99999.99f, 0, 99999.0f},
        {99999.99f, 1, 99999.0f},
        {100000.0f, 0, 100000.0f},
        {100000.0f, 1, 100000.0f},
        {5e-7f, 0, 0.0f},
        {5e-7f, 1, 0.0f},
        {0.0000009f, 1, 0.0f},
        {-0.5f, 0, -0.5f},
        {-0.5f, 1, -0.5f},
        {0.0f, 0, 0.0f},
        // 5e-6 scales by x10 eleven times in single precision and lands just below 50000.
        {5e-6f, 1, 49999.0f / 1e10f},
        // Version 0: the 32-bit divisor wraps, 10^10 becomes 1410065408.
        {5e-6f, 0, 49999.0f / 1410065408.0f},
    };
    // Comparing bits catches a difference in the last place and also tells 0.0 from -0.0, which a
    // float comparison would treat as equal.
    for (const FixCase& c : cases) {
        float got = MathHelper::FixFloat(c.in, c.version);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(c.expected))
            << "FixFloat(" << c.in << ", " << c.version << ") = " << got << ", expected " << c.expected;
    }
    // Both versions keep the digits 49999 and differ in the divisor alone, so version 0 comes out
    // about 7.09 times larger.
    EXPECT_NEAR(MathHelper::FixFloat(5e-6f, 0), 3.5459e-5f, 1e-8f);
    EXPECT_NEAR(MathHelper::FixFloat(5e-6f, 1), 4.9999e-6f, 1e-10f);
    // 1e-6 is not below itself.
    EXPECT_NE(MathHelper::FixFloat(0.000001f, 0), 0.0f);
    EXPECT_NE(MathHelper::FixFloat(0.000001f, 1), 0.0f);
}

// Dividing infinity by 10 leaves infinity, so a scaling loop would never end without an early
// return. NaN fails every ordered comparison, and its result is pinned to 0.
TEST(FixFloat, NonFiniteInputsReturnWithoutHanging) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(MathHelper::FixFloat(inf, 0), inf);
    EXPECT_EQ(MathHelper::FixFloat(-inf, 1), -inf);
    EXPECT_EQ(MathHelper::FixFloat(std::nanf(""), 0), 0.0f);
    EXPECT_EQ(MathHelper::FixFloat(std::nanf(""), 1), 0.0f);
    // The largest floats wrap the 32-bit scale counter to zero in version 0 (no UB).
    EXPECT_EQ(MathHelper::FixFloat(std::numeric_limits<float>::max(), 0), 0.0f);
    EXPECT_TRUE(std::isfinite(MathHelper::FixFloat(std::numeric_limits<float>::max(), 1)));
}

// The truncation and its double form give the bits of the plain definition, whose divisor
// counter is built up one multiplication by 10 at a time (wrapping at 32 bits in version
// 0): at every power of ten where the number of multiplications changes, a float either
// side of it, and random bit patterns of every exponent from the zero limit up, both signs.
TEST(FixFloat, IsThePlainDefinitionBitForBit) {
    // The reference returns double for both forms. A float widened to double is exact, so casting
    // it back for the comparison loses nothing.
    const auto plain = [](float f, int version, bool toDouble) {
        float a = std::fabs(f);
        const std::int32_t sign = f < 0.0f ? -1 : 1;
        // The sign and the power of ten share one unsigned counter, where wrapping is defined. For
        // -1 it holds 4294967295, and times 10 it wraps to 4294967286, which reads as -10 when
        // signed.
        std::uint32_t s = static_cast<std::uint32_t>(sign);
        // Magnitudes below the limit give positive zero for either sign. NaN is not caught here,
        // since the comparison is false, and neither loop below runs for it.
        if (a < 1e-6f) {
            return 0.0;
        }
        // From 32 divisions on, s is 0, because 10^32 contains the factor 2^32. An infinite input
        // would loop here forever, so the value list must stay finite.
        while (a >= 100000.0f) {
            s = s * 10u;
            a = a / 10.0f;
        }
        // Both counters are built so that the version can choose one afterwards. They first differ
        // at the tenth multiplication, which inputs below about 1e-5 reach.
        std::uint64_t m64 = 1;
        std::uint32_t m32 = 1;
        while (a < 10000.0f) {
            m64 = m64 * 10u;
            m32 = m32 * 10u;
            a = a * 10.0f;
        }
        const std::int64_t m =
            version == 0 ? std::int64_t{static_cast<std::int32_t>(m32)} : static_cast<std::int64_t>(m64);
        if (toDouble) {
            // The double form rounds to the nearest integer, ties to even, where the float form
            // truncates. NaN is mapped to 0 first because converting it to an integer is
            // undefined.
            const std::int32_t n =
                std::isnan(a) ? 0 : static_cast<std::int32_t>(std::nearbyint(static_cast<double>(a)));
            return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * s)) /
                   static_cast<double>(m);
        }
        const std::int64_t n = std::isnan(a) ? 0 : static_cast<std::int64_t>(a);
        const auto s32 = static_cast<std::int32_t>(s);
        const float b = static_cast<float>(m);
        // Version 0 keeps the product in 32 bits and version 1 in 64. For 1e12f the product is
        // near 10^12, so it wraps in version 0 and fits in version 1. The multiplication is done
        // unsigned to keep the wrap defined.
        if (version == 0) {
            const auto prod =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(s32));
            return static_cast<double>(static_cast<float>(prod) / b);
        }
        const auto prod =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(std::int64_t{s32}));
        return static_cast<double>(static_cast<float>(prod) / b);
    };
    std::vector<float> values{1e-6f, 0.5f, 1.0f, 3.14159f, 12345.678f, 99999.99f, 1e12f};
    for (float p = 1e-6f; p < 1e8f; p *= 10.0f) {
        // The neighbours on either side of each power catch a scaling loop that runs once too
        // often or too seldom.
        for (float q : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1e30f)}) {
            values.push_back(q);
        }
    }
    // The fixed start value makes each run test the same numbers.
    std::uint32_t state = 14u;
    for (int k = 0; k < 20000; ++k) {
        // The exponent is taken from bit 8 upwards because the lowest bits of such a generator
        // repeat after very few steps.
        state = state * 1664525u + 1013904223u;
        // Exponents from about 1e-7 up to about 1e12.
        const std::uint32_t exponent = 103u + (state >> 8) % 64u;
        state = state * 1664525u + 1013904223u;
        // The exponent goes to bit 23 and the top 23 bits of state fill the fraction. The sign bit
        // stays 0, as the loop below tries both signs.
        values.push_back(std::bit_cast<float>(exponent << 23 | (state >> 9)));
    }
    // Mismatches are counted and checked once, so a broken helper gives one failure instead of
    // thousands.
    int differing = 0;
    for (float v : values) {
        for (float f : {v, -v}) {
            for (int version : {0, 1}) {
                const float got = MathHelper::FixFloat(f, version);
                const double gotDouble = MathHelper::FixFloatToDouble(f, version);
                differing += std::bit_cast<std::uint32_t>(got) !=
                             std::bit_cast<std::uint32_t>(static_cast<float>(plain(f, version, false)));
                differing +=
                    std::bit_cast<std::uint64_t>(gotDouble) != std::bit_cast<std::uint64_t>(plain(f, version, true));
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(FixFloat, CompositeForms) {
    using Engine::float4;
    using Engine::quaternion;
    float4 v4 = MathHelper::FloatTruncation(float4{0.0123456f, -3.14159265f, 1.23456789f, 0.123456789f}, 0);
    EXPECT_EQ(v4.x, MathHelper::FixFloat(0.0123456f, 0));
    EXPECT_EQ(v4.z, MathHelper::FixFloat(1.23456789f, 0));
    EXPECT_EQ(v4.w, 0.123456789f); // w untouched
    quaternion q = MathHelper::FloatTruncation(quaternion{0.1234567f, 0.2345678f, 0.3456789f, 0.9f}, 1);
    // The input is about 0.99988 long, so a length of 1 within 1e-6 shows that this form
    // normalises after truncating.
    EXPECT_NEAR(Engine::length(q.value()), 1.0f, 1e-6f);
    std::vector<float3> list{{0.0123456f, 1.0f, 2.00001234f}};
    // The list form changes the elements in place.
    MathHelper::FloatTruncation(list, 0);
    EXPECT_EQ(list[0].x, MathHelper::FixFloat(0.0123456f, 0));
    EXPECT_EQ(list[0].z, MathHelper::FixFloat(2.00001234f, 0));
}

TEST(FixFloat, ToDoubleRoundsToNearestEven) {
    // The scaled value 12345.6 rounds up to 12346 here, while FixFloat cuts the same input to
    // 12345. The last two cases are exact ties, and each goes to the even neighbour.
    EXPECT_DOUBLE_EQ(MathHelper::FixFloatToDouble(0.0123456f, 0), 12346.0 / 1000000.0);
    EXPECT_DOUBLE_EQ(MathHelper::FixFloatToDouble(-3.14159265f, 1), -31416.0 / 10000.0);
    EXPECT_DOUBLE_EQ(MathHelper::FixFloatToDouble(12345.5f, 1), 12346.0);
    EXPECT_DOUBLE_EQ(MathHelper::FixFloatToDouble(12344.5f, 1), 12344.0);
}

TEST(FixedPoint, Int2FloatAndFloat2Int) {
    // One unit is 1/100000. The conversion back cuts towards zero: -0.0000199 scales to -1.99 and
    // gives -1.
    EXPECT_EQ(MathHelper::Int2Float(150000), 1.5f);
    EXPECT_EQ(MathHelper::Float2Int(1.5f), 150000);
    EXPECT_EQ(MathHelper::Float2Int(-0.0000199f), -1);
    // A plain cast of a value outside the int range is undefined in C++, so the result is pinned:
    // the smallest int, even for positive overflow and NaN.
    EXPECT_EQ(MathHelper::Float2Int(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::min());
    EXPECT_EQ(MathHelper::Float2Int(1e30f), std::numeric_limits<int>::min());
    EXPECT_EQ(MathHelper::Float2Int(std::nanf("")), std::numeric_limits<int>::min());
}

TEST(Geometry, PointInPolygonIsHalfOpenOnHorizontalEdges) {
    // Two unit squares sharing the edge z = 1: a point on it belongs to exactly one.
    const std::vector<float3> lower{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const std::vector<float3> upper{{0, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}};
    for (float x : {0.25f, 0.5f, 0.75f}) {
        float3 p{x, 0, 1};
        EXPECT_NE(MathHelper::IsPointInPolygon(p, lower), MathHelper::IsPointInPolygon(p, upper)) << x;
    }
    // The edge with the smaller z belongs to the polygon and the one with the larger z does not,
    // so adjoining areas neither overlap nor leave a gap.
    EXPECT_TRUE(MathHelper::IsPointInPolygon({0.5f, 0, 1}, upper));
    EXPECT_TRUE(MathHelper::IsPointInPolygon({0.5f, 0, 0}, lower));
    EXPECT_FALSE(MathHelper::IsPointInPolygon({0.5f, 0, 0.5f}, {}));
    // With no edges a circle is not reported as outside either, so a false result does not mean
    // that it touches something.
    EXPECT_FALSE(MathHelper::IsCircleOutPolygon({5, 0, 5}, {}, 0.01f));
}

TEST(Geometry, CircleInAndOutOfPolygon) {
    const std::vector<float3> sq{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // The last argument is the squared radius: 0.25 means r = 0.5. At z = 0.4 the bottom edge is
    // 0.4 away, and 0.16 < 0.25 counts as crossing.
    EXPECT_TRUE(MathHelper::IsCircleInPolygon({0.5f, 0, 0.5f}, sq, 0.25f));  // touches at exactly r
    EXPECT_FALSE(MathHelper::IsCircleInPolygon({0.5f, 0, 0.4f}, sq, 0.25f)); // crosses the bottom edge
    EXPECT_TRUE(MathHelper::IsCircleOutPolygon({2.0f, 0, 0.5f}, sq, 0.25f));
    EXPECT_FALSE(MathHelper::IsCircleOutPolygon({1.2f, 0, 0.5f}, sq, 0.25f));
}

TEST(Geometry, SegmentsAndLines) {
    EXPECT_FLOAT_EQ(MathHelper::DisSqrPoint2Segment({0.5f, 0, 1}, {0, 0, 0}, {1, 0, 0}), 1.0f);
    // The foot of the perpendicular lies beyond the end (1, 0, 0), so the distance runs to that
    // end: 1 + 1 = 2. A segment of zero length is treated as a point, 9 + 16 = 25.
    EXPECT_FLOAT_EQ(MathHelper::DisSqrPoint2Segment({2, 0, 1}, {0, 0, 0}, {1, 0, 0}), 2.0f);
    EXPECT_FLOAT_EQ(MathHelper::DisSqrPoint2Segment({3, 0, 4}, {0, 0, 0}, {0, 0, 0}), 25.0f);
    EXPECT_FLOAT_EQ(MathHelper::DisSqrPoint2Line({5, 0, 2}, {0, 0, 0}, {1, 0, 0}), 4.0f);
    EXPECT_TRUE(MathHelper::CheckTwoLineCross({0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0}));
    // Touching at an end point is not a crossing.
    EXPECT_FALSE(MathHelper::CheckTwoLineCross({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 0, 2}));
    // The sign is the reverse of the usual a.x * b.y - a.y * b.x, which would give +1 here.
    EXPECT_FLOAT_EQ(MathHelper::CrossV22({1, 0}, {0, 1}), -1.0f);
    // Head-string fix: the point on a->b whose x offset from a grew by r.
    float3 f = MathHelper::FixFirstMoveHeadSpotLineVertex({0, 0, 0}, {1, 0, 1}, 0.5f);
    EXPECT_NEAR(f.x, 1.5f, 1e-6f);
    EXPECT_NEAR(f.z, 1.5f, 1e-6f);
    // A right-angle corner: the ball centre sits r from both edges.
    float3 c = MathHelper::ClampCircleBetweenTwoLines({1, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0.1f);
    EXPECT_NEAR(c.x, 0.1f, 1e-6f);
    EXPECT_NEAR(c.z, 0.1f, 1e-6f);
}

TEST(Geometry, QuadraticRoots) {
    float r1 = -1;
    float r2 = -1;
    EXPECT_TRUE(MathHelper::Instance().SolveQuadraticEquation(1.0, -3.0, 2.0, r1, r2));
    EXPECT_EQ(r1, 2.0f);
    EXPECT_EQ(r2, 1.0f);
    // The discriminant is -4. Both outputs are overwritten with 0, which could also be a real
    // root, so callers must test the returned flag.
    EXPECT_FALSE(MathHelper::Instance().SolveQuadraticEquation(1.0, 0.0, 1.0, r1, r2));
    EXPECT_EQ(r1, 0.0f);
    EXPECT_EQ(r2, 0.0f);
    QuadraticResult q = MathHelper::SolveQuadraticEquationJob(1.0, -3.0, 2.0);
    EXPECT_TRUE(q.hasSolution);
    EXPECT_EQ(q.solve1, 2.0f);
}

TEST(Geometry, RotationsAboutTheVerticalAxis) {
    const float quarter = 1.5707964f;
    // This rotation drops the y component and turns +x towards -z. RotateV3WithY below turns the
    // same angle the other way, so the two are not interchangeable.
    float3 r = MathHelper::RotateVectorByUpAxis(float3{1, 5, 0}, quarter);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_NEAR(r.z, -1.0f, 1e-6f);
    float3 s = MathHelper::Instance().RotateV3WithY({1, 0, 0}, quarter);
    EXPECT_NEAR(s.z, 1.0f, 1e-6f);
}

TEST(Placement, ExactlyTwoRadiiApartIsBlocked) {
    // d_2 is the squared centre distance at contact. At 2.0 apart the square equals 4 and blocks,
    // while 2.001 gives about 4.004 and is free.
    PhysicsStaticParams::d_2 = 4.0f; // 2R = 2
    BallListener other;
    other.ID = 3;
    other.PhysicsPosition = {2.0f, 0.0f, 0.0f};
    std::vector<BallListener*> list{&other};
    EXPECT_FALSE(MathHelper::CheckPlaceCanPutABall({0, 0, 0}, list, 0));
    EXPECT_TRUE(MathHelper::CheckPlaceCanPutABall({-0.001f, 0, 0}, list, 0));
    // The ball being placed never blocks itself.
    EXPECT_TRUE(MathHelper::CheckPlaceCanPutABall({0, 0, 0}, list, 3));
    // The parameter is static, so a value left behind would reach whatever test runs next in this
    // process.
    PhysicsStaticParams::ResetToDefaults();
}

} // namespace
