#include "physics/jobs/PhyCheckJobs.h"

#include <cmath>

#include "physics/MathHelper.h"
#include "physics/detail/PhyJobMath.h"

namespace Voru::Core::Physics {

using detail::FT;
using detail::Xz;
using Engine::float2;
using Engine::float3;

namespace {

// a.y*b.x - a.x*b.y: the sign convention of the table geometry routines.
inline float Cross(float2 a, float2 b) {
    return MathHelper::CrossV22(a, b);
}

} // namespace

void PhyCheckBallCollidePJob::Execute(int index) {
    const PhyCheckBallCollideData& d = (*Datas)[index];
    PhyCheckCollideResult& r = (*Results)[index];
    r.BallIndex1 = d.Index1;
    r.BallIndex2 = d.Index2;
    r.BallId = d.Id1;
    r.TargetId = d.Id2;
    r.Type = PhyCheckCollideType::Ball;
    r.HasCollide = false;
    r.CollideTime = 0.0f;

    const float dx = d.Pos1.x - d.Pos2.x;
    const float dz = d.Pos1.z - d.Pos2.z;
    const float dist2 = dx * dx + dz * dz;
    if (dist2 > 25.0f * d_2)
        return;
    const float ux = d.V1.x - d.V2.x;
    const float uz = d.V1.z - d.V2.z;
    if (ux * ux + uz * uz < 1e-8f)
        return;

    // Closest approach of the centres within the step.
    const float mx = ux * d.Dt;
    const float mz = uz * d.Dt;
    bool separating;
    if (physicsVersion != 0) {
        const double Dx = dx, Dz = dz, Mx = mx, Mz = mz;
        const double nx = Dx + Mx, nz = Dz + Mz;
        const double m1 = Dx * Mx + Dz * Mz;
        const double m2 = nx * Mx + nz * Mz;
        const double cr = std::abs(Dx * nz - Dz * nx);
        double closest;
        if (m1 < 0.0 && m2 < 0.0)
            closest = nx * nx + nz * nz;
        else if (m1 > 0.0 && m2 > 0.0)
            closest = dist2;
        else
            closest = cr * cr / (Mx * Mx + Mz * Mz);
        if (!(closest < static_cast<double>(d_2)))
            return;
        separating = m1 > 0.0 && m2 > 0.0;
    } else {
        const float nx = dx + mx, nz = dz + mz;
        const float m1 = dx * mx + dz * mz;
        const float m2 = nx * mx + nz * mz;
        const float cr = std::abs(dx * nz - dz * nx);
        float closest;
        if (m1 < 0.0f && m2 < 0.0f)
            closest = nx * nx + nz * nz;
        else if (m1 > 0.0f && m2 > 0.0f)
            closest = dist2;
        else
            closest = FT(cr * cr / (mx * mx + mz * mz), 0);
        if (!(closest + 1e-5f < d_2))
            return;
        separating = m1 > 0.0f && m2 > 0.0f;
    }
    if (separating && Engine::dot(d.V1, d.V2) < 0.0f)
        return;

    const double R = Radius;
    const double a = static_cast<double>(ux) * ux + static_cast<double>(uz) * uz;
    const double b = 2.0 * ux * dx + 2.0 * uz * dz;
    const double c = static_cast<double>(dist2) - 4.0 * R * R;
    const QuadraticResult q = MathHelper::SolveQuadraticEquationJob(a, b, c);
    if (!q.hasSolution)
        return;
    const float t1 = FT(q.solve1, physicsVersion);
    const float t2 = FT(q.solve2, physicsVersion);
    const float t = std::abs(t1) < std::abs(t2) ? t1 : t2;
    if (physicsVersion != 0) {
        if (std::abs(t) <= d.Dt) {
            r.HasCollide = true;
            r.CollideTime = t;
        } else if (static_cast<double>(dist2) < 4.0 * R * R) {
            // Already overlapping while the roots lie outside the step: resolve now.
            r.HasCollide = true;
            r.CollideTime = 0.0f;
        }
    } else {
        r.HasCollide = true;
        r.CollideTime = t;
    }
}

void PhyCheckBoundaryCollidePJob::Execute(int index) {
    const PhyCheckBoundaryData& d = (*Datas)[index];
    PhyCheckCollideResult& r = (*Results)[index];
    r.BallIndex1 = d.BallIndex;
    r.BallId = d.BallId;
    r.TargetId = d.BoundaryId;
    r.Type = d.IsOut ? PhyCheckCollideType::Boundary : PhyCheckCollideType::InBoundary;
    r.HasCollide = false;
    r.CollideTime = 0.0f;

    const float2 P = Xz(d.Pos);
    const float2 V = Xz(d.V);
    const float2 s = d.Dian2 - d.Dian1;
    const float k = Cross(V, s);
    if (k > 0.0f)
        return;
    const float2 move = V * d.Dt;
    if (Engine::lengthsq(move) < 1e-8f)
        return;

    const float s2 = Engine::lengthsq(s);
    const float2 E = P + move;
    const float ce = Cross(E - d.Dian1, E - d.Dian2);
    if (FT(ce * ce / s2, physicsVersion) >= r_2 && Cross(d.Dian1 - E, s) <= 0.0f)
        return;
    const float2 A = P - d.Dian1;
    if (Cross(-A, s) >= 0.0f)
        return;

    // The segment widened by R toward the ball: the path must pass between its ends.
    const float R = std::sqrt(r_2);
    const float len = std::sqrt(s2);
    const float2 o{R * s.y / len, R * -s.x / len};
    const float2 G1 = (d.Dian1 - P) - o;
    const float2 G2 = (d.Dian2 - P) - o;
    if (Cross(V, G1) < 0.0f || Cross(V, G2) > 0.0f)
        return;

    const float2 B = P - d.Dian2;
    const float a1 = Engine::dot(A, s);
    const float a2 = Engine::dot(s, B);
    const float cab = Cross(A, B);
    float dist2 = 0.0f;
    if (a2 <= 0.0f && a1 <= 0.0f)
        dist2 = Engine::lengthsq(A);
    if (a2 >= 0.0f && a1 >= 0.0f)
        dist2 = Engine::lengthsq(B);
    const bool inside = a1 >= 0.0f && a2 <= 0.0f;
    if (inside)
        dist2 = cab * cab / s2;

    if (Cross(G1, s) < 0.0f || (inside && dist2 < r_2)) {
        r.HasCollide = true;
        r.CollideTime = FT(std::max(std::abs(cab) - len * Radius, 0.0f) / std::abs(k), physicsVersion);
    }
}

void PhyCheckCornerCollidePJob::Execute(int index) {
    const PhyCheckCornerData& d = (*Datas)[index];
    PhyCheckCollideResult& r = (*Results)[index];
    r.BallIndex1 = d.BallIndex;
    r.BallId = d.BallId;
    r.TargetId = d.CornerId;
    r.Type = PhyCheckCollideType::Corner;
    r.HasCollide = false;
    r.CollideTime = 0.0f;

    const float2 P = Xz(d.Pos);
    const float2 V = Xz(d.V);
    const float2 D = d.CornerCenter - P;
    const float a = Engine::lengthsq(D);
    if (a > 25.0f * d_2)
        return;
    const float2 M = V * d.Dt;
    const float f = Engine::lengthsq(M);
    if (f < 1e-8f)
        return;

    // Outside the radius-R circle about the corner the velocity must point into the
    // cone of tangents to that circle.
    const float q = a / r_2;
    if (q >= 1.0f) {
        const float h = std::sqrt(q - 1.0f);
        const float2 perp{D.y, -D.x};
        const float2 T1 = (D + perp * h) / q - D;
        const float2 T2 = (D - perp * h) / q - D;
        if (Cross(V, T1) < 0.0f || Cross(V, T2) > 0.0f)
            return;
    }

    const double qa = static_cast<double>(V.x) * V.x + static_cast<double>(V.y) * V.y;
    const double qb = -(2.0 * V.x * D.x + 2.0 * V.y * D.y);
    const double qc = static_cast<double>(a) - static_cast<double>(r_2);
    const QuadraticResult roots = MathHelper::SolveQuadraticEquationJob(qa, qb, qc);
    if (!roots.hasSolution)
        return;

    const float cr = std::abs(D.x * (D.y - M.y) - D.y * (D.x - M.x));
    const float g = FT(cr * cr / f, physicsVersion);
    const float2 DM = D - M;
    const float e1 = Engine::dot(D, M);
    const float e2 = Engine::dot(M, DM);
    float closest;
    if (e1 <= 0.0f && e2 <= 0.0f)
        closest = a;
    else if (e1 >= 0.0f && e2 >= 0.0f)
        closest = Engine::lengthsq(DM);
    else
        closest = g;

    if (closest <= r_2 || Engine::dot(D, DM) < 0.0f) {
        const float t1 = FT(roots.solve1, physicsVersion);
        const float t2 = FT(roots.solve2, physicsVersion);
        r.HasCollide = true;
        r.CollideTime = t1 < t2 ? t1 : t2;
    }
}

void PhyCheckInHolePJob::Execute(int index) {
    const PhyInholeData& d = (*Datas)[index];
    PhyInHoleResult& r = (*Results)[index];
    const float3 H = d.HoleCenter;
    const float3 P = d.Pos;
    const float3 Q = P - d.V * Dt; // where the ball was at the step's start
    const float rr = d.HoleRadius * d.HoleRadius;

    const bool crossed = MathHelper::DisSqrPoint2Line(H, P, Q) < rr && Engine::dot(H - Q, P - Q) > 0.0f &&
                         Engine::dot(H - P, Q - P) > 0.0f;
    const float hx = H.x - P.x;
    const float hz = H.z - P.z;
    const float m = hx * hx + hz * hz;
    const bool inside = m <= rr;

    r.BallId = d.BallId;
    r.BallIndex = d.BallIndex;
    r.PocketIndex = d.PocketIndex;
    r.InHole = inside || crossed;
    r.InHoleTime = Dt;
    r.Pos = P;
    if (!r.InHole || inside)
        return;

    // Captured on the way through: report the point of the path where the ball is
    // fully over the hole, and the time left in the step from there.
    const float rho = d.HoleRadius - BallRadius;
    if (m >= rho * rho) {
        const float2 n = Engine::normalizesafe(float2{-d.V.x, -d.V.z});
        float lambda = hx * n.x + hz * n.y;
        lambda -= std::sqrt(std::max(rho * rho - (m - lambda * lambda), 0.0f));
        r.Pos = float3{P.x + n.x * lambda, P.y, P.z + n.y * lambda};
    }
    const float speed = Engine::length(d.V);
    if (speed > 0.0f) {
        float t = Dt - Engine::length(r.Pos - P) / speed;
        if (t < 0.0f || std::isnan(t))
            t = 0.0f;
        r.InHoleTime = t;
    }
}

} // namespace Voru::Core::Physics
