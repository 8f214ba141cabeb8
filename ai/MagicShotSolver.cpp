/*
 * Builds a chain backwards from the pocket: MagicShot finds where the object ball must be struck,
 * and MagicShotPosToPos either lets the cue ball strike there or puts another ball in between and
 * calls itself for that ball. MagicShot leaves the ball, pocket id and mouth centre in members
 * that the end of the recursion reads, so one solver object can run only one search at a time.
 * Each level multiplies its angle factor into chainAlpha.
 */
#include "ai/MagicShotSolver.h"

#include <algorithm>
#include <cmath>

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"

namespace Voru::Core::AI {

using Engine::float2;
using Engine::float3;
using P = Physics::PhysicsStaticParams;

namespace {

// The angle in degrees for the dot product and the product of the lengths m > 0.
float AngleDegrees(float dotPQ, float m) {
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const float c = std::clamp(dotPQ / m, -1.0f, 1.0f);
    return static_cast<float>(std::acos(static_cast<double>(c))) * 57.29578f;
}

std::uint32_t Bit(int id) {
    // Ids 32 apart share a bit, so the visited set tells balls apart only while ids stay below 32.
    return 1u << (static_cast<unsigned>(id) % 32u);
}

} // namespace

float MagicShotSolver::CalculateAlphaValueV2(float2 p, float2 q) {
    const float m = std::sqrt(Engine::lengthsq(p) * Engine::lengthsq(q));
    if (m < 1e-15f) {
        return 0.0f;
    }
    float a = AngleDegrees(Engine::dot(p, q), m);
    // Folds the angle so that the direction of either vector does not matter: 120 degrees becomes
    // 60, and the result is (60 / 90)^2, about 0.44.
    if (a > 90.0f) {
        a = 180.0f - a;
    }
    const float r = a / 90.0f;
    return r * r;
}

float MagicShotSolver::CalculateAlphaValueV3(float3 p, float3 q) {
    const float m = std::sqrt(Engine::lengthsq(p) * Engine::lengthsq(q));
    if (m < 1e-15f) {
        return 0.0f;
    }
    return AngleDegrees(Engine::dot(p, q), m) / 180.0f;
}

Engine::Routine MagicShotSolver::Solve() {
    // Runs only while no pocket has been called.
    if (data.SelectHoleId != -1) {
        co_return;
    }
    const std::vector<Physics::BallListener*> balls = data.targetList;
    for (Physics::BallListener* ball : balls) {
        co_await MagicShot(ball);
    }
}

Engine::Routine MagicShotSolver::MagicShot(Physics::BallListener* ball) {
    if (ball == nullptr || data._tableData == nullptr) {
        co_return;
    }
    MagicShotTempBall = ball;
    const float twoR = 2.0f * P::BallRadius;
    const float3 b = ball->PhysicsPosition;
    const auto& pockets = data._tableData->PocketListeners;
    const size_t count = std::min<size_t>(6, pockets.size());
    for (size_t a = 0; a < count; ++a) {
        const Physics::PocketListener& pocket = pockets[a];
        // The middle of the mouth, lifted to the ball's own height so that the path test and the
        // direction stay level.
        const float2 M = (pocket.P2 + pocket.P4) / 2.0f;
        holeCenter = float3{M.x, b.y, M.y};
        if (data.FindAnyBallInRect2(b, holeCenter, ball->ID, data.LiveBalls())) {
            continue;
        }
        float3 v = b - holeCenter;
        // Reversed for a ball past the mouth line, by the table's one side convention.
        if (AIBase::CrossV2(pocket.P4 - pocket.P2, float2{b.x - pocket.P2.x, b.z - pocket.P2.y}) < 0.0f) {
            v = -v;
        }
        if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
            continue;
        }
        alpha = CalculateAlphaValueV2(pocket.P4 - pocket.P2, M - float2{b.x, b.z});
        const float3 ghost = b + twoR * Engine::normalizesafe(v);
        tempV3 = ghost;
        magicShotTempHoleId = pocket.id;
        // Tries short chains first, so their scores can already prune the deeper ones. At aiLevel
        // 10 the limit is 4 and depths 1, 2 and 3 run; at aiLevel 4 it is 1 and none does.
        for (int maxDeep = 1; maxDeep < data.aiLevel / 2 - 1; ++maxDeep) {
            // The added 1 sets bit 0, which keeps the cue ball from being taken as an intermediate
            // ball.
            co_await MagicShotPosToPos(b, ghost, Bit(ball->ID) + 1u, alpha, 0, maxDeep, ball->ID);
        }
    }
}

Engine::Routine MagicShotSolver::MagicShotPosToPos(float3 p1, float3 p2, std::uint32_t visited, float chainAlpha,
                                                   int deep, int maxDeep, int p1BallId) {
    MaxAISolve& best = data.maxAISolve;
    // Angle factors are at most 1, so chainAlpha cannot grow further down the chain. The distance
    // factor is not part of this comparison.
    if (chainAlpha * MaxChainScore < best.score) {
        co_return;
    }
    for (const float3& offset : data.Dv) {
        if (data.CheckOutOfWalls(p2 + offset)) {
            co_return;
        }
    }
    const auto& live = data.LiveBalls();
    if (deep == maxDeep) {
        if (data.FindAnyBallInRectWithout2Ball(data.WhiteBallPos, p2, 0, p1BallId, live)) {
            co_return;
        }
        // Seen from p2, the ball and the cue ball lie in opposite directions on a straight hit,
        // which gives 1; a 90 degree turn gives 0.5.
        const float b = CalculateAlphaValueV3(p1 - p2, data.WhiteBallPos - p2) * chainAlpha * MaxChainScore;
        const float D = Engine::lengthsq(holeCenter - MagicShotTempBall->PhysicsPosition);
        // Falls linearly from 1.5 to 0.5 over the squared distance: 52500 gives 47500 / -95000 +
        // 1.5 = 1.0.
        const float f = D < 5000.0f ? 1.5f : (std::min(D, 100000.0f) - 5000.0f) / -95000.0f + 1.5f;
        const float score = b * f;
        beta = score;
        if (score > best.score) {
            best.score = score;
            // Power is taken from b, before the distance factor, so distance changes the ranking
            // but not the force.
            best.power = b * 0.5f;
            best.holeId = magicShotTempHoleId;
            data.ChangeBallPivot(0.0f, 0.0f);
            best.targetBall = MagicShotTempBall;
            best.cuePivot = p2 - data.WhiteBallPos;
        }
        co_return;
    }
    // The ball the cue ball strikes must be a legal one; the balls before it any ball.
    const std::vector<Physics::BallListener*> list = deep + 1 == maxDeep ? data.targetList : live;
    const float twoR = 2.0f * P::BallRadius;
    for (Physics::BallListener* C : list) {
        if ((visited & Bit(C->ID)) != 0u ||
            data.FindAnyBallInRectWithout2Ball(C->PhysicsPosition, p2, C->ID, p1BallId, live)) {
            continue;
        }
        const float3 w = C->PhysicsPosition - p2;
        const float g = CalculateAlphaValueV3(p1 - p2, w);
        tempV3 = C->PhysicsPosition + twoR * Engine::normalizesafe(w);
        // The new contact point lies two radii behind C, on the line from p2 through C. It is
        // passed by value, so deeper levels may overwrite tempV3. Adding the bit equals setting
        // it, because visited balls were skipped above.
        co_await MagicShotPosToPos(C->PhysicsPosition, tempV3, visited + Bit(C->ID), g * chainAlpha, deep + 1, maxDeep,
                                   C->ID);
    }
}

} // namespace Voru::Core::AI
