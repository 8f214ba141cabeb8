#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "platform/math/Math.h"

using namespace Engine;

TEST(NormalizeSafe, TinyVectorsBecomeZero) {
    // Squared length at the smallest normal float is not above it: zero vector.
    float s = std::sqrt(FLT_MIN_NORMAL);
    EXPECT_EQ(normalizesafe(float3{s, 0.0f, 0.0f}), float3{});
    EXPECT_EQ(normalizesafe(float3{}), float3{});
    EXPECT_EQ(normalizesafe(float2{}), float2{});
}

TEST(NormalizeSafe, MultipliesByReciprocalLength) {
    // Pins the one chosen form, v * (1 / |v|), which differs from v / |v| in the last bit for some inputs.
    const float3 cases[] = {{3.0f, 0.0f, 4.0f}, {0.1f, 0.2f, 0.3f}, {-7.25f, 1e-3f, 2.5f}, {1e-10f, 3e-10f, 0.0f}};
    for (float3 v : cases) {
        float inv = 1.0f / std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        float3 n = normalizesafe(v);
        EXPECT_EQ(std::bit_cast<uint32_t>(n.x), std::bit_cast<uint32_t>(v.x * inv));
        EXPECT_EQ(std::bit_cast<uint32_t>(n.z), std::bit_cast<uint32_t>(v.z * inv));
    }
}

TEST(Quaternion, EulerXYZAppliesXThenYThenZ) {
    const float h = 1.5707964f; // 90 degrees
    // x then y: the y axis goes to z under x, then z goes to x under y.
    quaternion q = quaternion::EulerXYZ({h, h, 0.0f});
    float3 v = rotate(q, {0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(v.x, 1.0f, 1e-6f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
    // The same as composing the axis turns by hand.
    quaternion manual = mul(quaternion::AxisZ(0.3f), mul(quaternion::AxisY(0.2f), quaternion::AxisX(0.1f)));
    EXPECT_EQ(quaternion::EulerXYZ({0.1f, 0.2f, 0.3f}), manual);
}

TEST(Quaternion, EulerZXYAppliesZThenXThenY) {
    const float h = 1.5707964f;
    // z then x: the x axis goes to y under z, then y goes to z under x.
    float3 v = rotate(quaternion::EulerZXY({h, 0.0f, h}), {1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 0.0f, 1e-6f);
    EXPECT_NEAR(v.z, 1.0f, 1e-6f);
}

TEST(Quaternion, SingleAxisTurns) {
    const float h = 1.5707964f;
    struct Case {
        quaternion q;
        float3 in, out;
    } cases[] = {
        {quaternion::AxisX(h), {0, 1, 0}, {0, 0, 1}},
        {quaternion::AxisY(h), {0, 0, 1}, {1, 0, 0}},
        {quaternion::AxisZ(h), {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        float3 v = rotate(c.q, c.in);
        EXPECT_NEAR(v.x, c.out.x, 1e-6f);
        EXPECT_NEAR(v.y, c.out.y, 1e-6f);
        EXPECT_NEAR(v.z, c.out.z, 1e-6f);
    }
}
