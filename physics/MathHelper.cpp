/*
 * Cuts floats to a few significant digits and answers geometry questions in the table plane. The
 * vector, list and quaternion truncations come down to the single-float one. The area routines
 * turn an area value into a polygon, run the point test and then measure the distance to its
 * edges. Ball placement joins that polygon test with a distance test against the listed balls. The
 * clamping routine keeps its last accepted position in checkPos, which is shared by all callers.
 */
#include "physics/MathHelper.h"

#include <cmath>
#include <limits>

#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"

namespace Voru::Core::Physics {

using Engine::float2;
using Engine::float3;
using Engine::float4;
using Engine::quaternion;

namespace {

std::int32_t Wrap32(std::uint32_t u) {
    return static_cast<std::int32_t>(u);
} // modulo 2^32 since C++20

// Every element in place, front to back.
template <class T>
std::vector<T>& TruncateEach(std::vector<T>& list, int phyVersion) {
    for (T& x : list) {
        x = MathHelper::FloatTruncation(x, phyVersion);
    }
    return list;
}

} // namespace

MathHelper& MathHelper::Instance() {
    static MathHelper instance;
    return instance;
}

double MathHelper::FixFloatToDouble(float f, int phyVersion) {
    // Infinity has to leave before Scale, whose divide-by-ten loop would not end on it.
    if (std::isinf(f)) {
        return f;
    }
    Scaled r = Scale(f, phyVersion);
    if (r.zero) {
        return 0.0;
    }
    double b = static_cast<double>(r.m);
    // Nearest, ties to even (the default rounding mode).
    std::int32_t n = std::isnan(r.a) ? 0 : static_cast<std::int32_t>(std::nearbyint(static_cast<double>(r.a)));
    // 0.123456789 scales to about 12345.68 with s = 1 and m = 100000, rounds to 12346 and gives
    // 0.12346, where FixFloat gives 0.12345. The product is 32 bits wide for every phyVersion.
    std::int32_t prod = Wrap32(static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(r.s));
    return static_cast<double>(prod) / b;
}

float2 MathHelper::FloatTruncation(float2 v, int phyVersion) {
    return {FixFloat(v.x, phyVersion), FixFloat(v.y, phyVersion)};
}

float3 MathHelper::FloatTruncation(float3 v, int phyVersion) {
    return {FixFloat(v.x, phyVersion), FixFloat(v.y, phyVersion), FixFloat(v.z, phyVersion)};
}

float4 MathHelper::FloatTruncation(float4 v, int phyVersion) {
    return {FixFloat(v.x, phyVersion), FixFloat(v.y, phyVersion), FixFloat(v.z, phyVersion), v.w};
}

quaternion MathHelper::FloatTruncation(quaternion q, int phyVersion) {
    // w is not truncated but counts in the length, which must not be zero here.
    float4 t = FloatTruncation(q.value(), phyVersion);
    float len = Engine::length(t);
    return {t.x / len, t.y / len, t.z / len, t.w / len};
}

std::vector<float>& MathHelper::FloatTruncation(std::vector<float>& list, int phyVersion) {
    return TruncateEach(list, phyVersion);
}

std::vector<float2>& MathHelper::FloatTruncation(std::vector<float2>& list, int phyVersion) {
    return TruncateEach(list, phyVersion);
}

std::vector<float3>& MathHelper::FloatTruncation(std::vector<float3>& list, int phyVersion) {
    return TruncateEach(list, phyVersion);
}

std::vector<float4>& MathHelper::FloatTruncation(std::vector<float4>& list, int phyVersion) {
    return TruncateEach(list, phyVersion);
}

std::vector<quaternion>& MathHelper::FloatTruncation(std::vector<quaternion>& list, int phyVersion) {
    return TruncateEach(list, phyVersion);
}

float MathHelper::Int2Float(int n) {
    return static_cast<float>(n) / static_cast<float>(MathBaseNumbaer);
}

int MathHelper::Float2Int(float f) {
    // 1.23456789 gives 123456. The range test below is negated so that NaN, which fails both
    // comparisons, is caught too; its upper bound is 2^31 because INT32_MAX has no exact float.
    float p = f * static_cast<float>(MathBaseNumbaer);
    // The hardware's "integer indefinite" for NaN and anything outside int32.
    if (!(p >= -2147483648.0f && p < 2147483648.0f)) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(p);
}

// A quarter turn takes (1, 0, 0) to about (0, 0, 1); RotateVectorByUpAxis turns it the other way,
// to (0, 0, -1).
float3 MathHelper::RotateV3WithY(float3 v, float angle) const {
    float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    return {v.x * c - v.z * s, 0.0f, v.x * s + v.z * c};
}

float3 MathHelper::RotateVectorByUpAxis(float3 v, float angle) {
    float s = static_cast<float>(std::sin(static_cast<double>(-angle)));
    float c = static_cast<float>(std::cos(static_cast<double>(-angle)));
    return {v.x * c - v.z * s, 0.0f, v.z * c + v.x * s};
}

float2 MathHelper::RotateVectorByUpAxis(float2 v, float angle) {
    float s = static_cast<float>(std::sin(static_cast<double>(-angle)));
    float c = static_cast<float>(std::cos(static_cast<double>(-angle)));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float MathHelper::DisSqrPoint2Segment(float3 p, float3 a, float3 b) {
    float3 d = b - a;
    float dd = Engine::lengthsq(d);
    float t = Engine::dot(p - a, d);
    // For a zero-length segment t stays 0 and the result is the squared distance to a.
    if (dd > 0.0f) {
        t = t / dd;
    }
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return Engine::lengthsq(a + d * t - p);
}

bool MathHelper::IsPointInPolygon(float3 p, std::span<const float3> vertexs) {
    bool inside = false;
    const size_t n = vertexs.size();
    for (size_t i = 0; i < n; ++i) {
        float3 a = vertexs[i];
        float3 b = vertexs[(i + 1) % n];
        // Edges of constant z fail both halves of this test, so the division below never has a
        // zero divisor. For a square from (0, 0) to (2, 2) and p at (1, 1), only the edge at x = 2
        // toggles, which gives inside.
        if ((p.z >= a.z && p.z < b.z) || (p.z < a.z && p.z >= b.z)) {
            if (p.x < a.x + (b.x - a.x) * ((p.z - a.z) / (b.z - a.z))) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// r_2 is the squared radius. A circle that just touches an edge still counts as in.
bool MathHelper::IsCircleInPolygon(float3 p, std::span<const float3> vertexs, float r_2) {
    if (!IsPointInPolygon(p, vertexs)) {
        return false;
    }
    const size_t n = vertexs.size();
    for (size_t i = 0; i < n; ++i) {
        if (DisSqrPoint2Segment(p, vertexs[i], vertexs[(i + 1) % n]) < r_2) {
            return false;
        }
    }
    return true;
}

bool MathHelper::IsCircleOutPolygon(float3 p, std::span<const float3> vertexs, float r_2) {
    // Without the empty check the loop would find no edge too near and report the circle as
    // outside.
    if (vertexs.empty() || IsPointInPolygon(p, vertexs)) {
        return false;
    }
    const size_t n = vertexs.size();
    for (size_t i = 0; i < n; ++i) {
        if (DisSqrPoint2Segment(p, vertexs[i], vertexs[(i + 1) % n]) < r_2) {
            return false;
        }
    }
    return true;
}

namespace {
// x-z cross of (b - a) and (c - a).
float Side(float3 a, float3 b, float3 c) {
    float3 u = b - a;
    float3 v = c - a;
    return u.x * v.z - u.z * v.x;
}
} // namespace

bool MathHelper::CheckTwoLineCross(float3 l1p1, float3 l1p2, float3 l2p1, float3 l2p2) {
    // Each product is negative when the ends of one segment lie strictly on opposite sides of the
    // other's line. (0, 0)-(2, 2) against (0, 2)-(2, 0) gives 4 * -4 and -4 * 4, a crossing.
    return Side(l1p1, l1p2, l2p1) * Side(l1p1, l1p2, l2p2) < 0.0f &&
           Side(l2p1, l2p2, l1p1) * Side(l2p1, l2p2, l1p2) < 0.0f;
}

// Puts the circle at ballRadius from the infinite line, on one fixed side of the direction a to b.
// With a = (0, 0, 0), b = (1, 0, 0) and radius 1, both p = (0, 0, 3) and p = (0, 0, -3) end at (0,
// 0, -1). A polygon clamped with this must be wound so that its inside is on that side.
float3 MathHelper::ClampCircle2Line(float3 p, float3 a, float3 b, float ballRadius) {
    float3 u = Engine::normalizesafe(a - b);
    float3 foot = a + u * Engine::dot(p - a, u);
    float3 n = Engine::normalizesafe(p - foot) * ballRadius;
    if ((a.z - p.z) * (b.x - p.x) - (a.x - p.x) * (b.z - p.z) > 0.0f) {
        return foot + n;
    }
    return foot - n;
}

// The centre touching both edges lies on the bisector, r / sin(half angle) from c: about 1.414 for
// a right angle and r = 1.
float3 MathHelper::ClampCircleBetweenTwoLines(float3 a, float3 c, float3 b, float r) {
    float3 ea = a - c;
    float3 eb = b - c;
    float lens = std::sqrt(Engine::lengthsq(ea) * Engine::lengthsq(eb));
    float half = 0.0f;
    if (!(lens < 1e-15f)) {
        float cosv = Engine::dot(ea, eb) / lens;
        // Rounding can push the quotient just past 1, where acos returns NaN.
        cosv = cosv < -1.0f ? -1.0f : (cosv > 1.0f ? 1.0f : cosv);
        // The detour through degrees rounds in single precision at each step; shortening it can
        // change the last bits of the result.
        float deg = std::acos(cosv) * 57.29578f;
        half = (deg * 0.5f) * 0.017453292f;
    }
    float sinHalf = static_cast<float>(std::sin(static_cast<double>(half)));
    float3 dir = Engine::normalizesafe(Engine::normalizesafe(ea) + Engine::normalizesafe(eb));
    return c + dir * (r / sinHalf);
}

// Extends a to b until its x span has grown by r. From (0, 0, 0) to (3, 0, 4) with r = 1 the
// factor is 4 / (3 / 5) and the point is about (4, 0, 5.33). a and b must differ in x, because k
// is a divisor.
float3 MathHelper::FixFirstMoveHeadSpotLineVertex(float3 a, float3 b, float r) {
    float3 d = b - a;
    float k = std::fabs(d.x);
    return a + Engine::normalizesafe(d) * ((k + r) / (k / Engine::length(d)));
}

const std::vector<float3>* MathHelper::AreaEnumToVertexs(AreaEnum area, const TableDataController& table) {
    switch (area) {
    case AreaEnum::PermittedArea:
        return &table.PermittedArea;
    case AreaEnum::FirstMoveArea:
        return &table.FirstMoveArea;
    case AreaEnum::TableArea:
        return &table.TableArea;
    case AreaEnum::PhysicsTableArea:
        return &table.PhysicsTableArea;
    }
    return nullptr;
}

namespace {
std::span<const float3> AreaSpan(const TableDataController& table, AreaEnum area) {
    // An unknown area becomes an empty span: the in, out and point tests then return false, and
    // clamping logs an error.
    const std::vector<float3>* v = MathHelper::AreaEnumToVertexs(area, table);
    return v ? std::span<const float3>(*v) : std::span<const float3>();
}
} // namespace

bool MathHelper::CircleInSpace(const TableDataController& table, float3 pos, AreaEnum area) {
    return IsCircleInPolygon(pos, AreaSpan(table, area), PhysicsStaticParams::r_2);
}

bool MathHelper::CircleOutSpace(const TableDataController& table, float3 pos, AreaEnum area) {
    return IsCircleOutPolygon(pos, AreaSpan(table, area), PhysicsStaticParams::r_2);
}

bool MathHelper::PointInSpace(const TableDataController& table, float3 pos, AreaEnum area) {
    return IsPointInPolygon(pos, AreaSpan(table, area));
}

bool MathHelper::CheckPlaceCanPutABall(float3 q, std::span<BallListener* const> notInHoleList, int ballId) {
    for (const BallListener* ball : notInHoleList) {
        if (ball == nullptr || ball->ID == ballId) {
            continue;
        }
        float3 b = ball->PhysicsPosition;
        float dx = b.x - q.x;
        float dz = b.z - q.z;
        // q.y is ignored and the candidate is taken to lie at height 0, so the ball's own y is the
        // height difference.
        if (dx * dx + b.y * b.y + dz * dz <= PhysicsStaticParams::d_2) {
            return false;
        }
    }
    return true;
}

float3 MathHelper::ClampCircleInSpace(const TableDataController& table, float3 pos, AreaEnum area,
                                      std::span<BallListener* const> notInHoleList) {
    return ClampCircleInSpace(pos, AreaSpan(table, area), notInHoleList);
}

float3 MathHelper::ClampCircleInSpace(float3 p, std::span<const float3> v, std::span<BallListener* const> list) {
    if (v.empty()) {
        Engine::Debug::LogError("ClampCircleInSpace wrong vertexs");
        return {};
    }
    const float r_2 = PhysicsStaticParams::r_2;
    const float R = PhysicsStaticParams::BallRadius;
    const size_t n = v.size();
    if (!IsCircleInPolygon(p, v, r_2)) {
        size_t best = 0;
        float bestD = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < n; ++i) {
            float d = DisSqrPoint2Segment(p, v[i], v[(i + 1) % n]);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        // c1-c2 is the nearest edge; c0 and c3 belong to its neighbours. Adding n first keeps the
        // unsigned index from wrapping: with n = 4 and best = 0 the corners are 3, 0, 1, 2.
        float3 c0 = v[(best + n - 1) % n];
        float3 c1 = v[best];
        float3 c2 = v[(best + 1) % n];
        float3 c3 = v[(best + 2) % n];
        p = ClampCircle2Line(p, c1, c2, R);
        auto cross = [](float3 a, float3 b) { return a.x * b.z - a.z * b.x; };
        // The push off the nearest edge may leave the circle across a neighbouring one. If the
        // corner at c1 is convex and p is beyond the previous edge, or that edge is nearer than a
        // radius, the circle is fitted into the corner. The next branch mirrors this at c2.
        if ((cross(c2 - c1, c0 - c1) < 0.0f && cross(c1 - p, c0 - p) < 0.0f) || DisSqrPoint2Segment(p, c0, c1) < r_2) {
            p = ClampCircleBetweenTwoLines(c0, c1, c2, R);
        } else if (((c1.z - c2.z) * (c3.x - c2.x) - (c1.x - c2.x) * (c3.z - c2.z) < 0.0f &&
                    (c2.z - p.z) * (c3.x - p.x) - (c2.x - p.x) * (c3.z - p.z) < 0.0f) ||
                   DisSqrPoint2Segment(p, c2, c3) < r_2) {
            p = ClampCircleBetweenTwoLines(c1, c2, c3, R);
        }
    }
    // A ball with ID 0 is left out of the test and never blocks. If another ball blocks p,
    // checkPos is unchanged and the caller gets the last accepted position, possibly from a call
    // for another area or table.
    if (CheckPlaceCanPutABall(p, list, 0)) {
        checkPos = p;
    }
    return checkPos;
}

void MathHelper::ReactivateBallInCube(const TableDataController& table, float ballRadius, AreaEnum area,
                                      bool& canReactivate, float3& ballNewPosition, float3 defaultPos,
                                      std::span<BallListener* const> notInHoleList, int ballId) {
    // Both outputs are set first, so a failed search leaves false and defaultPos.
    canReactivate = false;
    ballNewPosition = defaultPos;
    for (int i = 1; i <= 12; ++i) {
        for (int j = 1; j <= 12; ++j) {
            // Integer division: i = 1 gives 0, 2 and 3 give 1, 12 gives 6. The search starts at
            // defaultPos and reaches 6 radii toward +x and +z, with z moving fastest. ballRadius
            // sets this spacing only; both tests use the fixed radius.
            float3 candidate{defaultPos.x + static_cast<float>(i / 2) * ballRadius, 0.0f,
                             defaultPos.z + static_cast<float>(j / 2) * ballRadius};
            if (CircleInSpace(table, candidate, area) && CheckPlaceCanPutABall(candidate, notInHoleList, ballId)) {
                canReactivate = true;
                ballNewPosition = candidate;
                return;
            }
        }
    }
    Engine::Debug::LogError("Failed to place white ball");
}

bool MathHelper::SolveQuadraticEquation(double a, double b, double c, float& r1, float& r2) const {
    QuadraticResult r = SolveQuadraticEquationJob(a, b, c);
    r1 = r.solve1;
    r2 = r.solve2;
    return r.hasSolution;
}

QuadraticResult MathHelper::SolveQuadraticEquationJob(double a, double b, double c) {
    // a = 1, b = -3, c = 2 gives a discriminant of 1 and the roots 2 and 1. A discriminant of 0
    // counts as a solution with two equal roots.
    double disc = b * b + a * -4.0 * c;
    if (disc < 0.0) {
        return {false, 0.0f, 0.0f};
    }
    double root = std::sqrt(disc);
    return {true, static_cast<float>((root - b) / (a + a)), static_cast<float>((-b - root) / (a + a))};
}

// Reads ahead in the shared generator without advancing it.
float MathHelper::getRandNow(float min, float max) const {
    return Physics::Instance().getRandNow(min, max);
}

} // namespace Voru::Core::Physics
