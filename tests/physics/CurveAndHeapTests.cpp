/*
 * Checks three static curve helpers and an array-backed heap with small inputs whose results can
 * be worked out by hand. The curve tests call the helpers directly and mostly share one
 * right-angled node list, so their expected numbers depend on its shape. Exact comparison is used
 * where a result must be a node or the zero vector, and a tolerance where rounding may enter. The
 * heap test pushes and pops through a caller-supplied order and also pins how the backing array
 * grows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "physics/SimpleHeap.h"
#include "physics/curves/BezierCurve.h"
#include "physics/curves/BezierCurve2.h"
#include "physics/curves/QuadraticCurve.h"

using Engine::float3;
using Mechanics::BezierCurve;
using Mechanics::BezierCurve2;
using Mechanics::QuadraticCurve;
using Voru::Core::Physics::SimpleHeap;

namespace {

void ExpectNear(float3 a, float3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Three nodes in the plane y = 0 with unit legs: the chord is √2 ≈ 1.4142 and the polyline is 2
// long. Several bounds below rest on those two numbers.
const std::vector<float3> kCorner = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};

} // namespace

TEST(BezierCurve, ValueClampsTimeAndHandlesShortLists) {
    EXPECT_EQ(BezierCurve::CalculateValue(0.3f, {}), float3{});
    std::vector<float3> one = {{2, 3, 4}};
    EXPECT_EQ(BezierCurve::CalculateValue(0.3f, one), one[0]);
    EXPECT_EQ(BezierCurve::CalculateValue(-1.0f, kCorner), kCorner.front());
    EXPECT_EQ(BezierCurve::CalculateValue(2.0f, kCorner), kCorner.back());
    // Quadratic Bézier at 0.5: 0.25·P0 + 0.5·P1 + 0.25·P2.
    ExpectNear(BezierCurve::CalculateValue(0.5f, kCorner), {0.75f, 0.0f, 0.25f});
}

TEST(BezierCurve, LengthSamplesTheWholeCurve) {
    std::vector<float3> two = {{0, 0, 0}, {3, 0, 4}};
    EXPECT_FLOAT_EQ(BezierCurve::CalculateLength(1, two), 5.0f); // samples t = 0, 0.5, 1
    EXPECT_EQ(BezierCurve::CalculateLength(1, std::vector<float3>{{1, 1, 1}}), 0.0f);
    // The exact length is 1 + asinh(1)/√2 ≈ 1.623, well inside both bounds.
    float len = BezierCurve::CalculateLength(20, kCorner);
    EXPECT_GT(len, 1.4142f); // longer than the chord, shorter than the control polygon
    EXPECT_LT(len, 2.0f);
}

TEST(BezierCurve, FrameVectorsOnAPlanarCurve) {
    std::vector<float3> line = {{0, 0, 0}, {2, 0, 0}};
    ExpectNear(BezierCurve::CalculateTangent(0.5f, line), {1, 0, 0}, 1e-3f);
    EXPECT_EQ(BezierCurve::CalculateTangent(1.0f, line), float3{}); // clamped: no movement
    // The tangent here points along (1, 0, 1), so the normal towards the inside of the bend has
    // negative x and positive z.
    float3 n = BezierCurve::CalculateNormal(0.5f, kCorner);
    EXPECT_NEAR(n.y, 0.0f, 1e-4f);
    EXPECT_GT(n.z, 0.0f); // the curve bends towards +z
    float3 b = BezierCurve::CalculateBinormal(0.5f, kCorner);
    EXPECT_NEAR(std::abs(b.y), 1.0f, 1e-2f); // out of the x–z plane
}

TEST(BezierCurve2, NewNodes) {
    std::vector<float3> straight = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // 0.5 is the neutral strength and returns the nodes exactly. Larger values push inner nodes
    // out and smaller ones pull them in, while collinear nodes stay put.
    EXPECT_EQ(BezierCurve2::GetNewNodes(0.5f, kCorner), kCorner);
    auto pushed = BezierCurve2::GetNewNodes(1.0f, straight);
    ASSERT_EQ(pushed.size(), straight.size());
    for (size_t i = 0; i < straight.size(); ++i) {
        ExpectNear(pushed[i], straight[i]);
    }
    auto bent = BezierCurve2::GetNewNodes(1.0f, kCorner);
    EXPECT_EQ(bent.front(), kCorner.front());
    EXPECT_EQ(bent.back(), kCorner.back());
    EXPECT_GT(bent[1].x, 1.0f); // the corner moves outwards, away from both neighbours
    EXPECT_LT(bent[1].z, 0.0f);
    auto pulled = BezierCurve2::GetNewNodes(0.0f, kCorner);
    EXPECT_LT(pulled[1].x, 1.0f);
    EXPECT_GT(pulled[1].z, 0.0f);
    EXPECT_TRUE(BezierCurve2::GetNewNodes(1.0f, {}).empty());
    EXPECT_EQ(BezierCurve2::CalculateValue(0.5f, 0.5f, kCorner), BezierCurve::CalculateValue(0.5f, kCorner));
}

TEST(QuadraticCurve, ParabolaPassesThroughItsNodes) {
    float3 a, b, c;
    float3 n1{0, 0, 0}, n2{1, 0, 0}, n3{1, 0, 1};
    // With 0.5 the nodes sit at parameters 0.5, 1.5 and 2.5. For x the values 0, 1, 1 give a =
    // -0.5, b = 2, c = -0.875, and p(2.5) = -3.125 + 5 - 0.875 = 1.
    QuadraticCurve::GetABC(0.5f, n1, n2, n3, a, b, c);
    auto p = [&](float t) { return a * (t * t) + b * t + c; };
    ExpectNear(p(0.5f), n1);
    ExpectNear(p(1.5f), n2);
    ExpectNear(p(2.5f), n3);
    ExpectNear(QuadraticCurve::CalculateValue(0.5f, 1.5f, n1, n2, n3), n2);
    // Outside the span from 0.5 to 2.5 the result is the zero vector, not the nearest node.
    EXPECT_EQ(QuadraticCurve::CalculateValue(0.5f, 0.49f, n1, n2, n3), float3{});
    EXPECT_EQ(QuadraticCurve::CalculateValue(0.5f, 2.51f, n1, n2, n3), float3{});
}

TEST(QuadraticCurve, ValueAlongThePolyline) {
    EXPECT_EQ(QuadraticCurve::CalculateValue(0.5f, std::vector<float3>{}), float3{});
    std::vector<float3> two = {{0, 0, 0}, {2, 0, 0}};
    ExpectNear(QuadraticCurve::CalculateValue(0.25f, two), {0.5f, 0, 0});
    EXPECT_EQ(QuadraticCurve::CalculateValue(3.0f, two), two[1]); // two nodes clamp
    ExpectNear(QuadraticCurve::CalculateValue(0.5f, kCorner), {1, 0, 0});
    EXPECT_EQ(QuadraticCurve::CalculateValue(1.01f, kCorner), float3{}); // past the last parabola

    // Four evenly spaced points on a line: every piece is that line.
    std::vector<float3> line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    for (float t : {0.1f, 0.5f, 0.9f}) {
        ExpectNear(QuadraticCurve::CalculateValue(t, line), {3.0f * t, 0, 0}, 1e-4f);
    }
    EXPECT_EQ(QuadraticCurve::CalculateValue(1.5f, line), float3{});
}

TEST(QuadraticCurve, Lengths) {
    // Without a sample count the straight legs are summed, 1 + 1, not the arc of the parabola.
    EXPECT_FLOAT_EQ(QuadraticCurve::CalculateLength(kCorner), 2.0f);
    EXPECT_EQ(QuadraticCurve::CalculateLength(std::vector<float3>{{1, 0, 0}}), 0.0f);
    std::vector<float3> two = {{0, 0, 0}, {3, 0, 4}};
    EXPECT_FLOAT_EQ(QuadraticCurve::CalculateLength(1, two), 2.5f); // stops once t ≥ 0.5
}

TEST(SimpleHeap, PopsInCompareOrder) {
    struct Ball {
        float x;
    };
    std::vector<Ball> balls = {{3}, {1}, {2}};
    // The comparison returns true when its first argument must leave the heap first, so less-than
    // pops the smallest value.
    SimpleHeap<Ball> heap(balls, [](const Ball& a, const Ball& b) { return a.x < b.x; });
    EXPECT_EQ(heap.arr.size(), 3u);
    std::vector<float> order;
    while (!heap.Empty()) {
        order.push_back(heap.Pop().x);
    }
    EXPECT_EQ(order, (std::vector<float>{1, 2, 3}));

    // A longer scrambled run, growing from capacity 0 (1, 3, 7, ... slots).
    SimpleHeap<int> ints([](const int& a, const int& b) { return a < b; });
    EXPECT_TRUE(ints.Empty());
    for (int i = 0; i < 200; ++i) {
        // 73 and 200 share no factor, so this yields each of 0 to 199 exactly once, and the pops
        // below can be compared with a plain count.
        ints.Push((i * 73) % 200);
        if (i == 0) {
            EXPECT_EQ(ints.arr.size(), 1u);
        }
    }
    // Each growth goes from n to 2n + 1 slots. 127 slots cannot hold 200 items, so the next size,
    // 255, is the final one.
    EXPECT_EQ(ints.arr.size(), 255u);
    for (int expect = 0; expect < 200; ++expect) {
        ASSERT_EQ(ints.Pop(), expect);
    }
    EXPECT_TRUE(ints.Empty());
}
