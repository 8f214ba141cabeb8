// The reference contact tests and responses of the physics singleton. The batch
// module (PhyJobHelper) has its own forms of these for recorded shots; the two differ
// on purpose and are kept apart.

#include <algorithm>
#include <cmath>
#include <string>

#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/detail/LogFormat.h"
#include "physics/detail/Truncate.h"
#include "platform/engine/LogBuffers.h"

namespace Voru::Core::Physics {

using Engine::float2;
using Engine::float3;
using Engine::quaternion;
using P = PhysicsStaticParams;

namespace {

constexpr const char* kTag = "Percision";

using detail::F9;
using detail::T;

// The usual 2D cross product a.x*b.y - a.y*b.x.
float Cross(float2 a, float2 b) {
    // Opposite in sign to Physics::CrossV22. The uses below square the result or take its size, so
    // only its magnitude matters there.
    return a.x * b.y - a.y * b.x;
}

// Table z lands in the y of the float2, so y in the 2D code of this file means z on the table.
float2 Xz(float3 v) {
    return {v.x, v.z};
}

// Narrowed to float, then held as double again.
double Narrow(double x) {
    // Drops the extra double digits so that later sums start from single precision values; without
    // it the last digits of the ball response would change.
    return static_cast<double>(static_cast<float>(x));
}

// Cushion and corner responses alike: velocity and spin in the contact frame
// (normal n, tangent t) given by the frame's cosine c and sine s.
void ToContactFrame(Physics& phy, double c, double s, float3 v, float3 w) {
    // The normal points from the ball toward the cushion or corner, so a positive v1n means moving
    // into it.
    phy.v1n = c * v.x + s * v.z;
    phy.v1t = c * v.z - s * v.x;
    // With the switch on this is a plain rotation, and turning back with c and s restores any spin
    // the contact leaves alone. With it off the w.x term changes sign: at c = 1, s = 0 a w.x of 3
    // gives w1n = -3 and comes back as -3.
    phy.w1n = phy.Physics_Switch2 ? c * w.x + s * w.z : -c * w.x + s * w.z;
    phy.w1t = -s * w.x + c * w.z;
}

// Cushion and corner responses alike: the direction (xishu1, xishu2) against the
// contact point's slip, zero when it does not slip; returns the slip's size.
double SlipDirection(Physics& phy, float R, float wy) {
    // Spin is held in degrees per second; R * k turns it into the speed of the ball's surface,
    // comparable with v1t.
    const float rk = R * Physics::k;
    const double vtp = phy.v1t + static_cast<double>(rk * wy);
    const double vyp = phy.w1t * rk;
    phy.xishu1 = 0.0;
    phy.xishu2 = 0.0;
    const double sl = std::sqrt(vtp * vtp + vyp * vyp);
    // Guards the division: below eps in both parts the direction stays zero and the friction terms
    // of the caller vanish. Slip parts of 3 and 4 give a size of 5 and the direction (-0.6, -0.8).
    if (std::abs(vtp) > phy.eps || std::abs(vyp) > phy.eps) {
        phy.xishu1 = -vtp / sl;
        phy.xishu2 = -vyp / sl;
    }
    return sl;
}

// The spin turn of a response over t, as the free step turns a ball.
quaternion TurnBy(quaternion rot, float3 w, float t) {
    // Degrees per second times seconds times k gives radians. The turn multiplies from the left,
    // so it acts about the world axes and not the ball's own.
    return quaternion::EulerXYZ(w * t * Physics::k) * rot;
}

} // namespace

// Runs cheap sign and distance tests first and works out a time only for a path that can reach the
// segment. The order of dian1 and dian2 decides which side is the front, so swapping them makes
// the cushion face the other way.
bool Physics::CheckBoundary(float2 dian1, float2 dian2, int boundaryid, float3 PhysicsPosition, float3 v,
                            float& collide_time, int& nid, float dt) {
    const float R = P::BallRadius;
    const float2 pos = Xz(PhysicsPosition);
    const float2 d = dian2 - dian1;
    dian1dian2 = d;
    // Moving away from the segment's front.
    if (d.x * v.z - d.y * v.x > 0.0f)
        return false;
    // A ball that hardly moves in this step gets no contact, even if it already touches the
    // cushion.
    const float2 m{v.x * dt, v.z * dt};
    if (Engine::lengthsq(m) < eps)
        return false;

    // a1 and a2 run from the segment's ends to the start position, e1 and e2 from the same ends to
    // the position after dt.
    const float2 a1 = pos - dian1;
    const float2 a2 = pos - dian2;
    const float2 e1 = pos + m - dian1;
    const float2 e2 = pos + m - dian2;
    const float d2 = Engine::lengthsq(d);
    // The cross product equals the segment's length times the distance of the end position from
    // its line, so its square over d2 is the squared distance without a root: length 10 and
    // distance 3 give 900 / 100 = 9.
    const float ce = std::abs(Cross(e1, e2));
    juli = T(ce * ce / d2);
    // The end position stays outside the radius on the near side.
    if (juli >= P::r_2 && (-e1).y * d.x - (-e1).x * d.y <= 0.0f)
        return false;
    // The start is behind the line (this also rejects a segment of no length).
    if ((-a1).y * d.x - (-a1).x * d.y >= 0.0f)
        return false;

    const float len = std::sqrt(d2);
    // Offset from the ball's centre to the point of its surface that meets the line first.
    qiedian = float2{d.y / len, -d.x / len} * R;
    // The segment's ends as seen from that leading surface point. The velocity must pass between
    // them, which leaves the end points themselves to CheckCorner.
    const float2 s1 = -a1 - qiedian;
    const float2 s2 = -a2 - qiedian;
    // The path misses the segment.
    if (v.z * s1.x - v.x * s1.y < 0.0f || v.z * s2.x - v.x * s2.y > 0.0f)
        return false;

    // m1 and m2 tell where the start lies along the segment: m1 >= 0 is past dian1, m2 <= 0 is
    // before dian2. As m1 - m2 equals d2, the three cases below cover every start, and nowjuli
    // becomes the squared distance to the nearest point of the segment.
    m1 = Engine::dot(a1, d);
    m2 = Engine::dot(a2, d);
    const float cab = Cross(a1, a2);
    nowjuli = 0.0f;
    if (m1 >= 0.0f && m2 >= 0.0f)
        nowjuli = Engine::lengthsq(a2);
    if (m1 <= 0.0f && m2 <= 0.0f)
        nowjuli = Engine::lengthsq(a1);
    if (m1 >= 0.0f && m2 <= 0.0f)
        nowjuli = cab * cab / d2;
    // Already within the radius band: only a start over the segment itself counts.
    if (s1.y * d.x - s1.x * d.y >= 0.0f && !(nowjuli < P::r_2 && m1 >= 0.0f && m2 <= 0.0f))
        return false;

    // Distance from the ball's surface to the line over the closing speed, both scaled by len.
    // With R = 1, a centre 3 away from a segment of length 10 and a closing speed of 4, this is
    // (30 - 10) / 40 = 0.5. An overlap makes it negative. No comparison with dt is needed, since
    // the end position test has already dropped paths that stop short.
    t = T((std::abs(cab) - R * len) / std::abs(d.x * v.z - d.y * v.x));
    if (t < collide_time) {
        collide_time = t;
        nid = boundaryid;
        return true;
    }
    return false;
}

bool Physics::CheckCorner(float3 v, float3 PhysicsPosition, float2 cornerposition, float2 cornervector1,
                          float2 cornervector2, int cornerid, float& collidetime, int& cid, float dt) {
    const float2 pos = Xz(PhysicsPosition);
    const float2 j = cornerposition - pos;
    // d_2 is the squared touching distance of two balls, so corners beyond five such distances are
    // skipped. This relies on a step moving the ball much less than that.
    if (Engine::lengthsq(j) > 25.0f * P::d_2)
        return false;
    // Only recorded here; RealCollideCorner works the factor out again for itself.
    cor = 0.99f;
    const float2 m{v.x * dt, v.z * dt};
    if (Engine::lengthsq(m) < eps)
        return false;

    const float2 j1 = j - m;
    const float qa = v.x * v.x + v.z * v.z;
    // Solves |j - v * t| = R for t. With the corner 5 straight ahead, speed 4 and R = 1 the
    // coefficients are 16, -40 and 24, the roots 1 and 1.5, and the first touch is at 1.
    const float qb = -((2.0f * v.z) * j.y + (2.0f * v.x) * j.x);
    const float qc = Engine::lengthsq(j) - P::r_2;
    float root1 = 0.0f;
    float root2 = 0.0f;
    if (!MathHelper::Instance().SolveQuadraticEquation(qa, qb, qc, root1, root2))
        return false;

    // Same area method as in CheckBoundary, here for the corner's squared distance from the line
    // of motion.
    const float cj = std::abs(Cross(j, j1));
    juli = T(cj * cj / Engine::lengthsq(m));
    // Both products positive: the corner is still ahead at the end of the step, so the end is the
    // nearest point. Both negative: it was behind from the start, so the start is. Otherwise the
    // perpendicular distance stands.
    m1 = Engine::dot(j, m);
    m2 = Engine::dot(m, j1);
    if (m1 >= 0.0f && m2 >= 0.0f)
        juli = Engine::lengthsq(j1);
    if (m1 <= 0.0f && m2 <= 0.0f) {
        juli = Engine::lengthsq(j);
        cor = 1.01f;
    }
    t1 = T(root1);
    t2 = T(root2);
    // The smaller root is the moment of entering the radius; it is negative when the ball already
    // overlaps the corner.
    t = t1 < t2 ? t1 : t2;
    colliderorient = T(Engine::normalizesafe(j - float2{v.x * t, v.z * t}));
    // Direction from the ball's centre at the contact to the corner. It must run against
    // cornervector1 and along cornervector2, so the two vectors cannot be swapped by a caller.
    const float2 o = colliderorient;
    if (!((juli <= P::r_2 || Engine::dot(j, j1) < 0.0f) && Engine::dot(cornervector1, o) < 0.0f &&
          Engine::dot(cornervector2, o) > 0.0f))
        return false;
    if (t < collidetime) {
        collidetime = t;
        cid = cornerid;
        return true;
    }
    return false;
}

// Works in the frame of ball 2: ball 1 starts at b, moves by m and ends at n, which reduces the
// pair to one moving point and a circle of two radii.
bool Physics::CheckBallCollide(float3 ball1_PhysicsPosition, float3 ball1_v, float3 ball2_PhysicsPosition,
                               float3 ball2_v, int ballId, float& collide_time, int& pid, float dt, int ballid1,
                               int ballid2) {
    const float2 b = Xz(ball1_PhysicsPosition) - Xz(ball2_PhysicsPosition);
    const float2 u = Xz(ball1_v) - Xz(ball2_v);
    if (Engine::lengthsq(b) > 25.0f * P::d_2)
        return false;
    // Balls with nearly equal velocities are skipped, which also keeps the division by the length
    // of m below from being one by zero.
    if (Engine::lengthsq(u) < eps)
        return false;

    const float2 m = u * dt;
    const float2 n = b + m;
    const float cr = std::abs(n.y * b.x - b.y * n.x);
    QiuJuLi = T(cr * cr / Engine::lengthsq(m));
    // Both products positive: the pair is separating and was closest at the start. Both negative:
    // it is still closing at the end of the step. The small margin added to QiuJuLi afterwards
    // rules out paths that barely graze.
    m1 = Engine::dot(m, b);
    m2 = Engine::dot(m, n);
    if (m1 > 0.0f && m2 > 0.0f)
        QiuJuLi = Engine::lengthsq(b);
    if (m1 < 0.0f && m2 < 0.0f)
        QiuJuLi = Engine::lengthsq(n);
    // The paths stay apart.
    if (QiuJuLi + 0.00001f >= P::d_2)
        return false;
    // An overlapping pair that separates with opposed velocities needs no response. If the
    // velocities do not oppose each other, the pair still goes on to the time test.
    if (m1 > 0.0f && m2 > 0.0f && Engine::dot(ball1_v, ball2_v) < 0.0f) {
        if (EnableLog && NeedLog)
            Engine::LogBuffers::AppendLog(kTag, {"[Physics] CheckBallFailed ballId1 ", std::to_string(ballid1),
                                                 " ballId2 ", std::to_string(ballid2)});
        return false;
    }

    // The equation is built in double, with contact at a centre distance of 2R. With R = 1, a gap
    // of 5 and a closing speed of 2, the coefficients are 4, -20 and 21, the roots 1.5 and 3.5,
    // and 1.5 is taken.
    const double R = P::BallRadius;
    const double qa = static_cast<double>(u.x) * u.x + static_cast<double>(u.y) * u.y;
    const double qb = 2.0 * u.y * b.y + 2.0 * u.x * b.x;
    const double qc = static_cast<double>(b.x) * b.x + static_cast<double>(b.y) * b.y - (4.0 * R) * R;
    float root1 = 0.0f;
    float root2 = 0.0f;
    if (!MathHelper::Instance().SolveQuadraticEquation(qa, qb, qc, root1, root2))
        return false;
    t1 = T(root1);
    t2 = T(root2);
    // The root nearest the step start, unlike CheckCorner, which takes the smaller one. For an
    // overlapping pair one root lies in the past and one ahead, and the nearer wins.
    t = std::abs(t1) < std::abs(t2) ? t1 : t2;
    // The time may lie up to dt on either side of the step start.
    if (t < collide_time && std::abs(t) <= std::abs(dt)) {
        collide_time = t;
        pid = ballId;
        if (EnableLog && NeedLog)
            Engine::LogBuffers::AppendLog(kTag, {"[Physics] CheckBallCollide True ", std::to_string(ballid1), " ",
                                                 std::to_string(ballid2), " QiuJuLi ", F9(QiuJuLi), " m1 ", F9(m1),
                                                 " m2 ", F9(m2), " t1 ", F9(t1), " t2 ", F9(t2), " t ", F9(t)});
        return true;
    }
    return false;
}

bool Physics::InHole(float2 p1, float2 p3, float3 holeCenter, float holeRadius, float3& PhysicsPosition, float3 v) {
    float3& pos = PhysicsPosition;
    const float rr = holeRadius * holeRadius;
    // Measured on the table plane only; height plays no part in the capture.
    dis = float2{holeCenter.x - pos.x, holeCenter.z - pos.z};
    if (Engine::lengthsq(dis) <= rr)
        return true;
    // Not yet across the mouth line on the pocket side.
    bp1 = Xz(pos) - p1;
    // The sign of this product depends on the order of p1 and p3; swapping them puts the pocket on
    // the other side of the mouth.
    bp3 = Xz(pos) - p3;
    if (bp1.y * bp3.x - bp3.y * bp1.x <= 0.0f)
        return false;

    f2v = Xz(v);
    normalV = Engine::normalizesafe(-f2v);
    // project is the part of dis along the line of motion, so the squares below differ by the
    // squared distance of the hole centre from that line. If the line misses the hole, the ball is
    // captured where it is. So is a ball at rest, whose normalV is zero.
    const float proj = Engine::dot(normalV, dis);
    project = normalV * proj;
    if (Engine::lengthsq(dis) - Engine::lengthsq(project) > rr)
        return true;
    // Back onto the line of motion, one radius inside the hole's rim. Rounding can
    // leave the square a hair below zero; that counts as on the rim, not as NaN.
    pos.x = pos.x + project.x;
    pos.z = pos.z + project.y;
    // Half the chord that the line cuts through the hole, less a ball radius. With a hole radius
    // of 5, the centre 3 off the line and R = 1 this is 4 - 1 = 3. As normalV points against the
    // motion, subtracting it moves the ball forward from the chord's middle.
    const float back = std::sqrt(std::max(rr - Engine::lengthsq(dis - project), 0.0f)) - P::BallRadius;
    pos.x = pos.x - normalV.x * back;
    pos.z = pos.z - normalV.y * back;
    return true;
}

float3 Physics::FixInHoleVelocity(float2 p1, float2 /*p2*/, float2 p3, float2 /*p4*/, float3 center, float3 v,
                                  float3 PhysicsPosition, float /*dt*/) {
    const float2 d = Engine::normalizesafe(p1 - p3);
    const float2 nrm = Engine::normalizesafe(float2{d.y, -d.x});
    const float along = v.x * d.x + v.z * d.y;
    const float across = Engine::dot(float2{v.x, v.z}, nrm);
    // Redirects when across is positive, or when the motion is shallow: along 3, across -4 has a
    // ratio of 1.33 and is aimed at the centre, along 1, across -4 is kept. Testing along first
    // avoids a division by zero.
    if (across <= 0.0f && !(std::abs(along) > 0.0f && std::abs(across) / std::abs(along) < 2.0f))
        return v;
    // Uses all three components, so a centre at another height than the ball gives the result a y
    // part.
    return Engine::normalizesafe(center - PhysicsPosition) * Engine::length(v);
}

void Physics::RealCollideBoundary(float2 dian1, float2 dian2, bool Out, float3& PhysicsPosition, float3& v, float3& w,
                                  quaternion& rot, float collide_time, bool needRotInfo) {
    const float R = P::BallRadius;
    const bool log = EnableLog && NeedLog;
    if (log)
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] RealCollideBoundary before v = ", F9(v), " w ", F9(w), " pos ",
                                             F9(PhysicsPosition), " collide_time ", F9(collide_time)});
    const float tt = collide_time;
    const float2 d = dian2 - dian1;
    const float len = Engine::length(d);
    // Cosine and sine of the normal toward the cushion. They are truncated before use, and
    // everything below builds on the truncated values.
    const float sinA = T(-d.x / len);
    const float cosA = T(d.y / len);
    SinAlpha = sinA;
    CosAlpha = cosA;
    PhysicsPosition = T(PhysicsPosition + v * tt);

    const double c = cosA;
    const double s = sinA;
    ToContactFrame(*this, c, s, v, w);

    const float lo = Out ? P::bounceEnergyLostBoundaryLower : P::bounceEnergyLostInBoundaryLower;
    const float hi = Out ? P::bounceEnergyLostBoundaryUpper : P::bounceEnergyLostInBoundaryUpper;
    float e = getRand(lo, hi);
    // The second draw replaces the first, but both advance the shared generator. Dropping the
    // unused one would shift every later draw and change the rest of the shot.
    if (TypeIsSnooker)
        e = getRand(lo, hi);
    energylostwall = e;

    const double sl = SlipDirection(*this, R, w.y);

    v1n1 = v1n * -static_cast<double>(e);
    const float mu = Out ? P::miuBoundary : P::miuInBoundary;
    // Friction is limited by mu times the change of normal speed, and by 2/7 of the slip. A change
    // b of speed also changes the spin's surface speed by b / 0.4, so the slip drops by 3.5 b and
    // is gone at 2/7. With a normal change of 18, mu = 0.2 and a slip of 7, the limits are 3.6 and
    // 2, and 2 is used.
    bianhua = std::min(std::abs((v1n1 - v1n) * mu), sl * 2.0 / 7.0);
    v1t1 = v1t + bianhua * xishu1;
    // Back from the contact frame to table axes; the vertical speed passes through unchanged.
    v = T(float3{static_cast<float>(v1n1 * c - v1t1 * s), v.y, static_cast<float>(v1t1 * c + v1n1 * s)});

    const float G = 57.29578f / (R * 0.4f);
    w1t1 = w1t + bianhua * xishu2 * G;
    // Must come before w is overwritten, because the ball turned with its old spin up to the
    // contact.
    if (needRotInfo)
        rot = TurnBy(rot, w, tt);
    w = T(float3{static_cast<float>(w1n * c - w1t1 * s), static_cast<float>(w.y + bianhua * xishu1 * G),
                 static_cast<float>(c * w1t1 + w1n * s)});
    if (log)
        Engine::LogBuffers::AppendLog(
            kTag, {"[Physics] RealCollideBoundary after v = ", F9(v), " w ", F9(w), " pos ", F9(PhysicsPosition)});
}

void Physics::RealCollideCorner(float3& v, float3& w, quaternion& rot, float3& PhysicsPosition, float2 cornerposition,
                                float collidetime, float dt, bool needRotInfo) {
    const float R = P::BallRadius;
    const bool log = EnableLog && NeedLog;
    if (log)
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] RealCornerCollide before v = ", F9(v), " w ", F9(w), " pos ",
                                             F9(PhysicsPosition), " collide_time ", F9(collidetime), " dt ", F9(dt)});
    const float tt = collidetime;
    // Taken from the start position, so it has to be read before PhysicsPosition is moved below.
    const float2 j = cornerposition - Xz(PhysicsPosition);
    const float2 m{v.x * dt, v.z * dt};
    const float2 j1 = j - m;
    // Stops the ball 1% short of the contact, so a move of 10 becomes 9.9. If the corner lies
    // behind the whole step, the time is that of an overlap and the ball is taken 1% further back.
    cor = (Engine::dot(j, m) <= 0.0f && Engine::dot(m, j1) <= 0.0f) ? 1.01f : 0.99f;
    PhysicsPosition = PhysicsPosition + v * cor * tt;

    // With the switch on, the mean of the two cushion frictions; with it off, a hundred-millionth
    // of that mean, which leaves next to no friction.
    miucorner = Physics_Switch ? (P::miuBoundary + P::miuInBoundary) * 0.5f
                               : (P::miuBoundary + P::miuInBoundary) / 200000000.0f;
    // Uses the plain contact time, so the factor cor shifts the position but not the normal.
    const float2 o = Engine::normalizesafe(j - float2{v.x * tt, v.z * tt});
    CosAlpha = o.x;
    SinAlpha = o.y;
    const double c = o.x;
    const double s = o.y;
    ToContactFrame(*this, c, s, v, w);

    const float e = getRand(P::bounceEnergyLostCornerLower, P::bounceEnergyLostCornerUpper);
    const double sl = SlipDirection(*this, R, w.y);

    const double Pn = v1n * -static_cast<double>(e);
    // With the switch on, friction grows with the impact speed: 1.5 times at a normal speed of
    // 2500, twice at 5000.
    const double Q = Physics_Switch2
                         ? std::abs((Pn - v1n) * miucorner * (std::abs(static_cast<float>(v1n)) / 5000.0f + 1.0f))
                         : std::abs((Pn - v1n) * miucorner);
    bianhua = std::min(sl * 2.0 / 7.0, Q);
    v1n1 = Pn;
    v1t1 = v1t + xishu1 * bianhua;
    v = T(float3{static_cast<float>(Pn * c - s * v1t1), v.y, static_cast<float>(Pn * s + c * v1t1)});

    const float G = 57.29578f / (R * 0.4f);
    // With the switch off, the spin about the tangent is cleared by the contact instead of being
    // changed by friction.
    w1t1 = Physics_Switch2 ? w1t + bianhua * xishu2 * G : 0.0;
    if (needRotInfo)
        rot = TurnBy(rot, w, tt);
    w = T(float3{static_cast<float>(w1n * c - w1t1 * s), static_cast<float>(w.y + bianhua * xishu1 * G),
                 static_cast<float>(c * w1t1 + w1n * s)});
    if (log)
        Engine::LogBuffers::AppendLog(
            kTag, {"[Physics] RealCornerCollide after v = ", F9(v), " w ", F9(w), " pos ", F9(PhysicsPosition)});
}

void Physics::RealBallCollide(float3& ball1_PhysicsPosition, float3& ball1_v, float3& ball1_w, quaternion& ball1_rot,
                              float3& ball2_PhysicsPosition, float3& ball2_v, float3& ball2_w, quaternion& ball2_rot,
                              bool /*IsMyTurn*/, bool IsFirstShot, float collide_time, bool isTargetBall, int /*id1*/,
                              int /*id2*/, bool needRotInfo) {
    const float R = P::BallRadius;
    float3& pos1 = ball1_PhysicsPosition;
    float3& pos2 = ball2_PhysicsPosition;
    const bool log = EnableLog && NeedLog;
    if (log)
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] RealBallCollide before ball1_v = ", F9(ball1_v), " ball1_w ",
                                             F9(ball1_w), " ball2_PhysicsPosition ", F9(pos2), " collide_time ",
                                             F9(collide_time), " isTargetBall ", detail::Bool(isTargetBall)});
    const float tt = collide_time;
    const float2 b = Xz(pos1) - Xz(pos2);
    const float2 u = T(Xz(ball1_v) - Xz(ball2_v));
    // From ball 1 to ball 2 at the contact time; this is the normal unless the pair already
    // overlaps.
    const float2 cdir = T(-b - u * tt);
    const float2 o = Engine::normalizesafe(cdir);
    CosAlpha = T(o.x);
    SinAlpha = T(o.y);
    ax = 1.0f;
    ay = 1.0f;
    if (Engine::lengthsq(b) < P::d_2) {
        // Already overlapping: separate along the line of centres (scattered on the break).
        if (IsFirstShot) {
            // These two draws happen only for an overlapping pair on the break and come before the
            // restitution draw, so the generator advances three times there and once otherwise.
            // Unequal factors tilt the line of centres.
            ax = getRand(P::bounceEnergyLostBallLowerBreak, P::bounceEnergyLostBallUpperBreak);
            ay = getRand(P::bounceEnergyLostBallLowerBreak, P::bounceEnergyLostBallUpperBreak);
        }
        const float2 nb = Engine::normalizesafe(float2{b.x * ax, b.y * ay});
        CosAlpha = T(-nb.x);
        SinAlpha = T(-nb.y);
        const float3 n21{CosAlpha, 0.0f, SinAlpha};
        // Depth of the overlap; each ball gives way by half of it. The contact time does not move
        // the balls in this branch.
        dist = T(2.0f * R - T(Engine::length(pos1 - pos2)));
        pos1 = pos1 - n21 * dist * 0.5f;
        pos2 = pos2 + n21 * dist * 0.5f;
    } else {
        pos1 = pos1 + ball1_v * tt;
        pos2 = pos2 + ball2_v * tt;
    }

    const float e = IsFirstShot ? getRand(P::bounceEnergyLostBallLowerBreak, P::bounceEnergyLostBallUpperBreak)
                                : getRand(P::bounceEnergyLostBallLower, P::bounceEnergyLostBallUpper);
    const double c = CosAlpha;
    const double s = SinAlpha;
    const float3 v1 = ball1_v, v2 = ball2_v, w1 = ball1_w, w2 = ball2_w;
    // Does not go through ToContactFrame: the spin split is a plain rotation here, whatever
    // Physics_Switch2 says.
    v1n = Narrow(c * v1.x + s * v1.z);
    v1t = Narrow(c * v1.z - s * v1.x);
    v2n = Narrow(c * v2.x + s * v2.z);
    v2t = Narrow(c * v2.z - s * v2.x);
    w1n = Narrow(c * w1.x + s * w1.z);
    w1t = Narrow(c * w1.z - s * w1.x);
    w2n = Narrow(c * w2.x + s * w2.z);
    w2t = Narrow(c * w2.z - s * w2.x);

    const float rk = R * k;
    const double vtp = v1t - v2t - T(rk * -(w1.y - w2.y));
    const double vyp = (w1t - w2t) * rk;
    xishu1 = 0.0;
    xishu2 = 0.0;
    const double sl = std::sqrt(vtp * vtp + vyp * vyp);
    if (std::abs(vtp) > eps || std::abs(vyp) > eps) {
        xishu1 = -vtp / sl;
        xishu2 = -vyp / sl;
    }

    // With e = 1 the normal speeds are exchanged.
    v1n1 = (v2n * (e + 1.0f) - v1n * (e - 1.0f)) * 0.5;
    // The two results always add up to v1n + v2n. With v1n = 10, v2n = 0 and e = 0.9, ball 1 keeps
    // 0.5 and ball 2 leaves with 9.5.
    v2n1 = (v1n * (e + 1.0f) - v2n * (e - 1.0f)) * 0.5;
    bianhua = std::min(std::abs((v1n1 - v1n) * P::miuBall), sl * 2.0 / 7.0);
    // Added to one ball and taken from the other, so friction leaves the sum of the tangent speeds
    // as it was.
    const double delta = bianhua * xishu1;
    v1t1 = v1t + delta;
    v2t1 = v2t - delta;
    // Both balls leave with no vertical speed, whereas the cushion and corner responses keep it.
    float3 nv1{static_cast<float>(v1n1 * c - v1t1 * s), 0.0f, static_cast<float>(v1t1 * c + v1n1 * s)};
    float3 nv2{static_cast<float>(c * v2n1 - v2t1 * s), 0.0f, static_cast<float>(v2t1 * c + s * v2n1)};

    const float G = 57.29578f / (R * 0.4f);
    w1t1 = w1t + bianhua * xishu2 * G;
    w2t1 = w2t - bianhua * xishu2 * G;
    if (needRotInfo) {
        ball1_rot = TurnBy(ball1_rot, w1, tt);
        ball2_rot = TurnBy(ball2_rot, w2, tt);
    }
    const double K = bianhua * xishu1 * G;
    float3 nw1{static_cast<float>(w1n * c - w1t1 * s), static_cast<float>(w1.y + K),
               static_cast<float>(c * w1t1 + w1n * s)};
    float3 nw2{static_cast<float>(c * w2n - s * w2t1), static_cast<float>(w2.y - K),
               static_cast<float>(s * w2n + c * w2t1)};

    // Applied last and to ball 2 alone, so ball 1 leaves as if there were no aim error. With
    // deviation -0.25, deviation_a 2 and deviation_b 0.5 the power is 0.5 and the turn is -1
    // degree, converted to radians by k.
    if (isTargetBall && std::abs(deviation) > 0.0f) {
        const float pw =
            static_cast<float>(std::pow(static_cast<double>(std::abs(deviation)), static_cast<double>(deviation_b)));
        const float angle = T(Engine::sign(deviation) * deviation_a * pw * k);
        nv2 = MathHelper::RotateVectorByUpAxis(nv2, angle);
        nw2 = MathHelper::RotateVectorByUpAxis(nw2, angle);
    }
    ball1_w = T(nw1);
    ball2_w = T(nw2);
    ball1_v = T(nv1);
    ball2_v = T(nv2);
    if (log)
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] RealBallCollide after ball1_v = ", F9(ball1_v), " ball1_w ",
                                             F9(ball1_w), " ball2_PhysicsPosition ", F9(pos2)});
}

// The tests run in order and a later match overwrites an earlier one: first along x up to the
// bend, then along z, then the bend itself. There the velocity is at right angles to the offset
// from the track point: offsets of 0.4 in x and -0.3 in z give (30, 0, 40).
void Physics::Ontrack(float xtrack, float ztrack, int inhole, float3 PhysicsPosition) {
    const float R = P::BallRadius;
    const float3 pos = PhysicsPosition;
    if (xtrack > pos.x)
        vtrack = float3{100.0f, 0.0f, 0.0f};
    if (pos.z < ztrack - R * static_cast<float>(inhole))
        vtrack = float3{0.0f, 0.0f, 100.0f};
    if (xtrack <= pos.x && ztrack >= pos.z)
        vtrack = float3{(ztrack - pos.z) * 100.0f, 0.0f, (pos.x - xtrack) * 100.0f};
    // Spin in degrees per second whose surface speed equals the guide velocity.
    wtrack.z = vtrack.x * 57.29578f / R;
    wtrack.x = vtrack.z * -57.29578f / R;
}

} // namespace Voru::Core::Physics
