#pragma once

// The deterministic truncation that makes two devices produce the same frames, and
// the small table-geometry routines shared by the simulator, ball placement and the
// computer opponent.
//
// Everything is single-precision float in the order written unless a comment says
// double. Polygons are lists of float3 tested in the x-z plane (y ignored).

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.h"

namespace Voru::Core::Physics {

class BallListener;
class TableDataController;

// Roots of a quadratic in value form (batch jobs).
struct QuadraticResult {
    bool hasSolution = false;
    float solve1 = 0.0f;
    float solve2 = 0.0f;
};

// The polygons of a built table.
enum class AreaEnum : int {
    PermittedArea = 0,
    FirstMoveArea = 1,
    TableArea = 2,
    PhysicsTableArea = 3,
};

class MathHelper {
public:
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using float4 = Engine::float4;
    using quaternion = Engine::quaternion;

    static constexpr std::int64_t MathBaseNumbaer = 100000;
    static inline float eps = 1e-6f;
    // Last position accepted by ClampCircleInSpace; survives between calls.
    static inline float3 checkPos{};

    // Receiver of the instance routines; created on first use.
    static MathHelper& Instance();
    float Eps() const { return eps; }

    // ---- Truncation to five significant decimal digits --------------------------
    // phyVersion 0 keeps the scale counter in 32 bits (it wraps on purpose below
    // about 1e-5); any other value uses 64 bits.
    static float FixFloat(float f, int phyVersion) {
        if (std::isinf(f)) {
            return f; // would never leave the /10 loop; unchanged keeps finite behaviour intact
        }
        const Scaled r = Scale(f, phyVersion);
        if (r.zero) {
            return 0.0f;
        }
        const float b = static_cast<float>(r.m);
        // a is NaN or in [10000, 100000) here: the conversion is in range.
        const std::int64_t n = std::isnan(r.a) ? 0 : static_cast<std::int64_t>(r.a);
        if (phyVersion == 0) {
            const auto prod =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(n) * static_cast<std::uint32_t>(r.s));
            return static_cast<float>(prod) / b;
        }
        const auto prod =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(std::int64_t{r.s}));
        return static_cast<float>(prod) / b;
    }
    static float FloatTruncation(float f, int phyVersion) { return FixFloat(f, phyVersion); }
    static float SetFloatPerception(float f, int phyVersion) { return FixFloat(f, phyVersion); }
    static float2 FloatTruncation(float2 v, int phyVersion);
    static float3 FloatTruncation(float3 v, int phyVersion);
    // x, y and z truncated, w unchanged.
    static float4 FloatTruncation(float4 v, int phyVersion);
    // The float4 form, then divided by its length (not truncated again).
    static quaternion FloatTruncation(quaternion q, int phyVersion);
    static std::vector<float>& FloatTruncation(std::vector<float>& list, int phyVersion);
    static std::vector<float2>& FloatTruncation(std::vector<float2>& list, int phyVersion);
    static std::vector<float3>& FloatTruncation(std::vector<float3>& list, int phyVersion);
    static std::vector<float4>& FloatTruncation(std::vector<float4>& list, int phyVersion);
    static std::vector<quaternion>& FloatTruncation(std::vector<quaternion>& list, int phyVersion);
    // As FixFloat with the nearest integer (ties to even) instead of truncation.
    static double FixFloatToDouble(float f, int phyVersion);
    static float Int2Float(int n);
    // f * 100000 toward zero; NaN and out-of-range products give INT32_MIN.
    static int Float2Int(float f);

    // ---- Plane geometry -----------------------------------------------------------
    static float LengthSqXz(float3 v) { return v.x * v.x + v.z * v.z; }
    // a.y*b.x - a.x*b.y: the negative of the usual 2D cross.
    static float CrossV22(float2 a, float2 b) { return a.y * b.x - a.x * b.y; }
    static float CrossV3(float3 a, float3 b) { return a.z * b.x - a.x * b.z; }
    float3 RotateV3WithY(float3 v, float angle) const;
    // Rotates by -angle (radians) about the vertical axis; drops y.
    static float3 RotateVectorByUpAxis(float3 v, float angle);
    static float2 RotateVectorByUpAxis(float2 v, float angle);
    static float DisSqrPoint2Segment(float3 p, float3 a, float3 b);
    static float DisSqrPoint2Line(float3 p, float3 l1, float3 l2) {
        const float3 u = Engine::normalizesafe(l2 - l1);
        const float3 w = p - l1;
        const float wu = Engine::dot(w, u);
        return Engine::lengthsq(w) - wu * wu;
    }
    // Even-odd ray test; half-open in z so that neighbouring polygons never both
    // claim a point on a shared horizontal edge. Empty polygon: outside.
    static bool IsPointInPolygon(float3 p, std::span<const float3> vertexs);
    static bool IsCircleInPolygon(float3 p, std::span<const float3> vertexs, float r_2);
    static bool IsCircleOutPolygon(float3 p, std::span<const float3> vertexs, float r_2);
    // Strict crossing of two segments; touching is not crossing.
    static bool CheckTwoLineCross(float3 l1p1, float3 l1p2, float3 l2p1, float3 l2p2);
    static float3 ClampCircle2Line(float3 p, float3 a, float3 b, float ballRadius);
    // c is the corner between the edges c-a and c-b. Collinear edges (half angle 0)
    // give a non-finite point.
    static float3 ClampCircleBetweenTwoLines(float3 a, float3 c, float3 b, float r);
    static float3 FixFirstMoveHeadSpotLineVertex(float3 a, float3 b, float r);

    // ---- Table areas and ball placement --------------------------------------------
    // The polygon of that area, or null for any other value.
    static const std::vector<float3>* AreaEnumToVertexs(AreaEnum area, const TableDataController& table);
    static bool CircleInSpace(const TableDataController& table, float3 pos, AreaEnum area);
    static bool CircleOutSpace(const TableDataController& table, float3 pos, AreaEnum area);
    static bool PointInSpace(const TableDataController& table, float3 pos, AreaEnum area);
    // False when a listed ball other than ballId is within 2R of q (exactly 2R blocks).
    static bool CheckPlaceCanPutABall(float3 q, std::span<BallListener* const> notInHoleList, int ballId);
    static float3 ClampCircleInSpace(const TableDataController& table, float3 pos, AreaEnum area,
                                     std::span<BallListener* const> notInHoleList);
    static float3 ClampCircleInSpace(float3 pos, std::span<const float3> vertexs,
                                     std::span<BallListener* const> notInHoleList);
    static void ReactivateBallInCube(const TableDataController& table, float ballRadius, AreaEnum area,
                                     bool& canReactivate, float3& ballNewPosition, float3 defaultPos,
                                     std::span<BallListener* const> notInHoleList, int ballId);

    // ---- Roots and randomness --------------------------------------------------------
    // r1 = (sqrt(disc) - b) / 2a, r2 = (-b - sqrt(disc)) / 2a in double; needs a > 0.
    bool SolveQuadraticEquation(double a, double b, double c, float& r1, float& r2) const;
    static QuadraticResult SolveQuadraticEquationJob(double a, double b, double c);
    float getRandNow(float min, float max) const;

private:
    // |f| scaled into [10000, 100000) by repeated single-precision x10 and /10, with the
    // sign/scale factor s (a 32-bit counter that wraps) and the divisor counter m (32-bit
    // wrapping in version 0, 64-bit otherwise); shared by FixFloat and FixFloatToDouble.
    // Unsigned arithmetic gives the wrap without the undefined behaviour of signed
    // overflow. Inline because the physics step truncates thousands of times per shot.
    static constexpr std::uint64_t Pow10[13] = {1u,           10u,           100u,          1000u,      10000u,
                                                100000u,      1000000u,      10000000u,     100000000u, 1000000000u,
                                                10000000000u, 100000000000u, 1000000000000u};
    struct Scaled {
        float a;        // |f| scaled; NaN stays NaN
        std::int32_t s; // sign times the powers of ten divided out
        std::int64_t m; // the powers of ten multiplied in, already narrowed
        bool zero;      // |f| below 1e-6
    };
    static Scaled Scale(float f, int phyVersion) {
        Scaled r{std::fabs(f), f < 0.0f ? -1 : 1, 1, false};
        if (r.a < 1e-6f) {
            r.zero = true;
            return r;
        }
        while (r.a >= 100000.0f) {
            r.s = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.s) * 10u);
            r.a = r.a / 10.0f;
        }
        // The counter is 10 to the number of multiplications, taken from a table: |f| is at
        // least 1e-6f here (or NaN, which takes none), and twelve multiplications by 10,
        // each rounding down by at most a relative 2^-24, take that to above 9e5, so the
        // loop stops after at most twelve. 10^j below 2^64 for every entry; the 32-bit
        // counter of version 0 is its low half, as the wrapping product leaves it.
        unsigned j = 0;
        while (r.a < 10000.0f) {
            ++j;
            r.a = r.a * 10.0f;
        }
        const std::uint64_t m = Pow10[j];
        r.m = phyVersion == 0 ? std::int64_t{static_cast<std::int32_t>(static_cast<std::uint32_t>(m))}
                              : static_cast<std::int64_t>(m);
        return r;
    }
};

} // namespace Voru::Core::Physics
