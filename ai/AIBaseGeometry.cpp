// The quick geometric answers the solvers and the scoring ask before they spend a
// simulation: on the bed, free path, pot from the cue position, direct-hit window.

#include <algorithm>
#include <cmath>

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "rules/EightBallGameState.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Physics::AreaEnum;
using Physics::MathHelper;
using P = Physics::PhysicsStaticParams;

namespace {

// Answers geometric questions about the table from ball centres and pocket points, without running
// a simulation. CalculateShotScore asks BalltoPocket for the point where the cue ball must arrive,
// and BalltoPocket in turn relies on CheckOutOfWalls and the path tests. The bed polygon and the
// probe offsets both come from InitTableEdges, so it has to run first: with an empty polygon every
// point counts as out. Path tests on a ball list expect the cue ball at index 0 and start at index
// 1.
float Acos(float c) {
    // Rounding can push a cosine just past 1; the angle of (anti)parallel vectors is 0 or pi.
    return static_cast<float>(std::acos(static_cast<double>(std::clamp(c, -1.0f, 1.0f))));
}

float Asin(float s) {
    return static_cast<float>(std::asin(static_cast<double>(std::clamp(s, -1.0f, 1.0f))));
}

// Squared distance from c to the infinite line through p1 along d, taken as |(c - p1) x d|^2 /
// |d|^2. Dividing by the squared length means d need not be normalised, and no square root is
// spent.
float LineDistanceSq(Engine::float3 c, Engine::float3 p1, Engine::float3 d) {
    const Engine::float3 n = Engine::cross(c - p1, d);
    return Engine::lengthsq(n) / Engine::lengthsq(d);
}

// The segment test of one ball centre c against the path p1 -> p2 (d = p2 - p1): between
// the ends and closer than a diameter to the line, or touching a ball placed at p2.
// A zero-length path has no line (the distance is NaN): only the touch test decides.
bool BlocksSegment(Engine::float3 c, Engine::float3 p1, Engine::float3 p2, Engine::float3 d) {
    // The two dot products keep c between the planes through p1 and p2. For a path from x = 0 to x
    // = 1, a centre at x = 1.2 fails the second product and is left to the touch test below.
    if (Engine::dot(c - p1, d) >= 0.0f && Engine::dot(c - p2, p1 - p2) >= 0.0f && LineDistanceSq(c, p1, d) < P::d_2) {
        return true;
    }
    return Engine::lengthsq(c - p2) <= P::d_2;
}

} // namespace

void AIBase::InitTableEdges() {
    TableVertexes.clear();
    if (_tableData != nullptr) {
        // The four points of each pocket are appended in the listeners' order, and consecutive
        // entries become the polygon's edges. Reordering either one would make edges cross and
        // spoil the angle sum in CheckOutOfWalls.
        for (const PocketListener& p : _tableData->PocketListeners) {
            TableVertexes.insert(TableVertexes.end(), {p.P4, p.P3, p.P1, p.P2});
        }
    }
    const float h = P::BallRadius / 2.0f;
    Dv = {float3{0.0f, 0.0f, h}, float3{0.0f, 0.0f, -h}, float3{-h, 0.0f, 0.0f}, float3{h, 0.0f, 0.0f}};
    initTableEdges = true;
}

// Adds up the signed angles under which p sees each polygon edge. Inside, the sum is a full turn;
// outside, it cancels to 0. From the centre of a square it is four times 1.57, about 6.28, so the
// threshold of 1 only has to absorb rounding. Height is ignored.
bool AIBase::CheckOutOfWalls(float3 p) const {
    const size_t n = TableVertexes.size();
    if (n == 0) {
        return true;
    }
    const float2 q{p.x, p.z};
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float2 a = TableVertexes[i] - q;
        const float2 b = TableVertexes[(i + 1) % n] - q;
        const float la = Engine::length(a);
        const float lb = Engine::length(b);
        if (la == 0.0f || lb == 0.0f) {
            return true; // on a vertex: no angle, and not strictly inside
        }
        float angle = Acos(Engine::dot(a, b) / (la * lb));
        if (CrossV2(a, b) < 0.0f) {
            angle = -angle;
        }
        sum += angle;
    }
    // The absolute value makes the result independent of whether the polygon runs clockwise or
    // counter-clockwise.
    return std::fabs(sum) < 1.0f;
}

bool AIBase::CheckPlaceCanPutABall(float3 p) const {
    const auto& balls = LiveBalls();
    for (size_t i = 1; i < balls.size(); ++i) {
        // Exactly one diameter apart already counts as occupied, the same touch rule as in
        // BlocksSegment.
        if (Engine::lengthsq(balls[i]->PhysicsPosition - p) <= P::d_2) {
            return false;
        }
    }
    return true;
}

bool AIBase::CheckWhiteBallOutOutWalls(float3 p) const {
    if (_tableData == nullptr || _currentTableManager == nullptr) {
        return true;
    }
    // The area test works in scene space, so the physics position goes through the root first; a
    // null root means both spaces coincide.
    const float3 scene = _rootTransform != nullptr ? _rootTransform->TransformPoint(p) : p;
    const AreaEnum area = TableState().tableIsOpened ? AreaEnum::FirstMoveArea : AreaEnum::PermittedArea;
    return !MathHelper::CircleInSpace(*_tableData, scene, area);
}

bool AIBase::FindAnyBallInRect(float3 p1, float3 p2, int banBallID, const std::vector<BallListener*>& ballList) const {
    return FindAnyBallInRectWithout2Ball(p1, p2, banBallID, banBallID, ballList);
}

bool AIBase::FindAnyBallInRectWithout2Ball(float3 p1, float3 p2, int banBallID1, int banBallID2,
                                           const std::vector<BallListener*>& ballList) const {
    const float3 d = p2 - p1;
    for (size_t i = 1; i < ballList.size(); ++i) {
        const BallListener& b = *ballList[i];
        if (b.ID == 0 || b.ID == banBallID1 || b.ID == banBallID2) {
            continue;
        }
        if (BlocksSegment(b.PhysicsPosition, p1, p2, d)) {
            return true;
        }
    }
    return false;
}

// Unlike BlocksSegment this tests a ray: anything strictly ahead of p1 and closer than a diameter
// to the line blocks, with no limit at p2.
bool AIBase::FindAnyBallInRect2(float3 p1, float3 p2, int banBallID, const std::vector<BallListener*>& ballList) const {
    const float3 d = p2 - p1;
    for (size_t i = 1; i < ballList.size(); ++i) {
        const BallListener& b = *ballList[i];
        if (b.ID == 0 || b.ID == banBallID) {
            continue;
        }
        const float3 c = b.PhysicsPosition;
        if (Engine::dot(c - p1, d) > 0.0f && LineDistanceSq(c, p1, d) < P::d_2) {
            return true;
        }
    }
    return false;
}

bool AIBase::FindAnyNotTargetBallInRect(float3 p1, float3 p2) const {
    const float3 d = p2 - p1;
    const auto& balls = LiveBalls();
    for (size_t i = 1; i < balls.size(); ++i) {
        const BallListener* b = balls[i];
        // Targets are recognised by pointer, not by ID, so targetList must hold the same objects
        // as the live ball list.
        if (std::find(targetList.begin(), targetList.end(), b) != targetList.end()) {
            continue;
        }
        if (BlocksSegment(b->PhysicsPosition, p1, p2, d)) {
            return true;
        }
    }
    return false;
}

bool AIBase::BalltoPocket(const BallListener& ball, const PocketListener& hole,
                          const std::vector<BallListener*>& ballList, float3& targetpost, bool& inPocket) const {
    const float3 A = hole.P24CenterPoint3;
    const float3 b = ball.PhysicsPosition;
    // A negative cross product puts the ball beyond the P2-P4 line, on the pocket's side. It then
    // needs no particular direction of hit, and the mouth centre itself becomes the point to aim
    // at.
    if (CrossV2(hole.P4 - hole.P2, float2{b.x - hole.P2.x, b.z - hole.P2.y}) < 0.0f) {
        targetpost = A;
        inPocket = true;
        return true;
    }
    inPocket = false;
    const float3 n = Engine::normalizesafe(A - b);
    // Cue-ball centre at contact: one diameter behind the ball on the line from the pocket. With
    // the ball at x = 0, the mouth centre at x = 1 and a radius of 0.03, it lies at x = -0.06.
    targetpost = b - (2.0f * P::BallRadius) * n;
    for (const float3& offset : Dv) {
        if (CheckOutOfWalls(targetpost + offset)) {
            return false;
        }
    }
    if (FindAnyBallInRect2(b, A, ball.ID, ballList)) {
        return false;
    }
    if (hole.id == 1 || hole.id == 4) {
        const float3 u{hole.P2.x - A.x, 0.0f, hole.P2.y - A.z};
        const float3 w = b - A;
        // Measures half the mouth as seen across the ball's path. A half mouth of 0.06 approached
        // at 30 degrees to the mouth line shows 0.06 x sin 30 = 0.03, so a shallow approach is
        // refused even though the path is free.
        if (Engine::lengthsq(Engine::cross(w, u)) / Engine::lengthsq(w) < P::r_2) {
            return false;
        }
    }
    return true;
}

bool AIBase::CalculateShotScore(const BallListener& ball, const PocketListener& hole,
                                const std::vector<BallListener*>& ballList, float3 whiteBallPos, float& score,
                                float3& targetpos) const {
    score = 0.0f;
    if (ball.ID == 0 || ball.ballIsOut || ballList.empty()) {
        return false;
    }
    targetpos = hole.P24CenterPoint3;
    bool inPocket = false;
    if (!BalltoPocket(ball, hole, ballList, targetpos, inPocket)) {
        return false;
    }
    const float3 toBall = ball.PhysicsPosition - targetpos;
    const float g = Engine::dot(toBall, whiteBallPos - targetpos);
    // The cue ball must lie on the far side of the contact point from the object ball, which means
    // a cut below 90 degrees. A ball already in the mouth is exempt.
    if (g >= 0.0f && !inPocket) {
        return false;
    }
    const float dist = Engine::length(whiteBallPos - targetpos);
    if (dist < MathHelper::eps) {
        return false;
    }
    if (FindAnyBallInRect(ballList.front()->PhysicsPosition, targetpos, ball.ID, ballList)) {
        return false;
    }
    if (inPocket) {
        score = 0.5f;
    } else {
        const float l = Engine::length(toBall);
        if (l > MathHelper::eps) {
            // This is the cosine of the cut angle: 1 for a straight shot, 0.5 for a 60 degree cut.
            score = -g / l / dist;
        }
    }
    return true;
}

Engine::float2 AIBase::CanHitBall(const BallListener& ball, const std::vector<BallListener*>& ballList) const {
    if (ballList.empty() || ballList.front()->ID != 0) {
        return {1.0f, -1.0f};
    }
    const float Eps = MathHelper::eps;
    const float twoR = 2.0f * P::BallRadius;
    const float3 cue = ballList.front()->PhysicsPosition;
    const float2 t{ball.PhysicsPosition.x - cue.x, ball.PhysicsPosition.z - cue.z};
    const float a = Engine::length(t);
    // Half the angle the target covers for a cue-ball centre: at a distance of four radii,
    // asin(0.5) gives 30 degrees to each side.
    float low = -Asin(twoR / a);
    float high = Asin(twoR / a);
    for (const BallListener* o : ballList) {
        if (o->ID == 0 || o->ID == ball.ID) {
            continue;
        }
        const float2 e{o->PhysicsPosition.x - cue.x, o->PhysicsPosition.z - cue.z};
        const float g = Engine::length(e);
        // Only balls nearer than the target can be hit before it.
        if (g > a - Eps || g <= 0.0f) {
            continue;
        }
        const float cosTheta = Engine::dot(t, e) / (a * g);
        if (cosTheta < 0.0f) {
            continue;
        }
        const float theta = Acos(cosTheta);
        const float beta = Asin(twoR / g);
        if (CrossV2(t, e) > 0.0f) {
            // Rotations count opposite to the sign of CrossV2, so this obstacle sits at -theta and
            // covers -theta - beta to -theta + beta. With theta 20 and beta 15 degrees, the low
            // end rises to -5.
            low = std::max(low, beta - theta);
        } else {
            high = std::min(high, theta - beta);
        }
        if (high < low + Eps) {
            break;
        }
    }
    return {low + Eps, high - Eps};
}

} // namespace Voru::Core::AI
