/*
 * Ranks ball-pocket pairs by an integer key and searches, from the highest key down, for a curved
 * cue-ball path that reaches the ghost point of the pair. Solve packs ball and pocket into the
 * key, sorts the keys and hands each pair to TryHitBallInhole, which tries growing bulges until
 * one path clears the cushion lines and the other balls. An accepted path goes straight into the
 * player's maxAISolve, SelectHoleId and tip offset. Its score then makes the later, lower-ranked
 * attempts return at once.
 */
#include "ai/AdvancedLogicSolver.h"

#include <algorithm>
#include <cmath>

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/BaseGameLogic.h"

namespace Voru::Core::AI {

using Engine::float2;
using Engine::float3;
using P = Physics::PhysicsStaticParams;

namespace {

// Outweighs KeyBase, so a pair with a whole quality point sorts above every pair without one,
// however near.
constexpr std::int64_t PottableKey = 1000000000000;
// Keeps keys positive after the distance is subtracted, so the % and / that unpack them give back
// the right digits.
constexpr std::int64_t KeyBase = 100000000000;

// The cast is undefined for NaN or values beyond 64 bits, so callers must pass finite numbers of
// moderate size.
std::int64_t FloorToInt64(float v) {
    return static_cast<std::int64_t>(std::floor(static_cast<double>(v)));
}

// Unit vector, zero when shorter than 0.00001.
float3 Normalized(float3 v) {
    const float l = Engine::length(v);
    return l > 0.00001f ? v / l : float3{};
}

} // namespace

Engine::Routine AdvancedLogicSolver::Solve() {
    // SelectHoleId doubles as a done flag: an accepted path sets it, and later calls stop here
    // until it is -1 again.
    if (data.SelectHoleId != -1 || data.aiLevel < 4 || data._tableGameLogic == nullptr ||
        !data._tableGameLogic->GameState.tableIsOpened || data.maxAISolve.score >= PottingScore ||
        data._tableData == nullptr) {
        co_return;
    }
    BallHolePair.clear();
    const auto& pockets = data._tableData->PocketListeners;
    const auto& live = data.LiveBalls();
    // A key holds the pocket in its last digit and the ball index in the two before.
    const int ballCount = std::min<int>(100, static_cast<int>(data.targetList.size()));
    const int pocketCount = std::min<int>(10, static_cast<int>(pockets.size()));
    for (i = 0; i < ballCount; ++i) {
        const float3 b = data.targetList[static_cast<size_t>(i)]->PhysicsPosition;
        for (j = 0; j < pocketCount; ++j) {
            const Physics::PocketListener& pocket = pockets[static_cast<size_t>(j)];
            const float3 A = pocket.P24CenterPoint3;
            const float dx = b.x - A.x;
            const float dz = b.z - A.z;
            // The distance moves the key in steps of 1000, leaving the last three digits intact:
            // ball 3, pocket 2 and squared distance 1.7 give 100000000000 - 1000 + 32 =
            // 99999999032, which unpacks to pocket 2 and ball 3.
            std::int64_t key = j + 10 * i + KeyBase - 1000 * FloorToInt64(dx * dx + dz * dz);
            if (!data.FindAnyBallInRect2(b, A, data.targetList[static_cast<size_t>(i)]->ID, live)) {
                const float3 v1 = A - b;
                const float3 v3 = b - data.WhiteBallPos;
                // The mouth direction in the table plane.
                const float2 mouth = pocket.P2 - pocket.P4;
                const float3 v2{mouth.x, 0.0f, mouth.y};
                const float d13 = Engine::dot(v1, v3);
                const float d12 = Engine::dot(v1, v2);
                const float l1 = Engine::lengthsq(v1);
                // Ten times the squared cosine of the cut, times the squared sine between the pot
                // line and the P2-P4 line, so 10 at best. Squaring loses the sign of the cut;
                // TryHitBallInhole rejects the backward ones.
                const float quality =
                    10.0f * d13 * d13 * (1.0f - d12 * d12 / (l1 * Engine::lengthsq(v2))) / (l1 * Engine::lengthsq(v3));
                // Coinciding points divide zero by zero; such a pair keeps its distance-only key.
                if (std::isfinite(quality)) {
                    key += PottableKey * FloorToInt64(quality);
                }
            }
            BallHolePair.push_back(key);
        }
    }
    std::sort(BallHolePair.begin(), BallHolePair.end());
    for (auto it = BallHolePair.rbegin(); it != BallHolePair.rend(); ++it) {
        const std::int64_t key = *it;
        const size_t pocket = static_cast<size_t>(key % 10);
        const size_t ball = static_cast<size_t>((key / 10) % 100);
        // True needs a quality of at least 1: an unobstructed pair rated 0.9 floors to 0 and is
        // tried only as a hit.
        co_await TryHitBallInhole(data.targetList[ball], pockets[pocket], key > PottableKey);
    }
}

Engine::Routine AdvancedLogicSolver::TryHitBallInhole(Physics::BallListener* ball, const Physics::PocketListener& hole,
                                                      bool canInHole) {
    MaxAISolve& best = data.maxAISolve;
    if (best.score >= (canInHole ? PottingScore : HitScore) || data._tableData == nullptr) {
        co_return;
    }
    const auto& pockets = data._tableData->PocketListeners;
    if (pockets.size() < 5) {
        co_return; // the cushion lines come from pockets 0, 1, 2 and 4
    }
    const float R = P::BallRadius;
    const float3 b = ball->PhysicsPosition;
    const float3 a = b - hole.P24CenterPoint3;
    const float3 c = b - data.WhiteBallPos;
    // The pocket must lie ahead of the ball as seen from the cue ball. This also drops a ball on
    // the pocket point, so the division by the length of a cannot be by zero.
    if (Engine::dot(a, c) >= 0.0f) {
        co_return;
    }
    const float sideSign = a.z * c.x - c.z * a.x > 0.0f ? -1.0f : 1.0f;
    // One ball diameter from the target, on the side away from the pocket.
    const float3 ghost = b + 2.0f * R * a / Engine::length(a);
    const float left = pockets[0].P4.x + R / 4.0f;
    const float right = pockets[2].P2.x - R / 4.0f;
    const float bottom = pockets[1].P2.y + R / 4.0f;
    const float top = pockets[4].P2.y - R / 4.0f;
    for (int bulge : h) {
        const float h1 = sideSign * static_cast<float>(bulge);
        assembly.Quadratic(quadratic, data.WhiteBallPos, h1, ghost, P::slideFriction, G);
        if (assembly.CheckQuadraticCrossWall(quadratic, left, right, bottom, top) ||
            CheckQuadraticCrossBalls(quadratic, ball->ID)) {
            continue;
        }
        best.score = canInHole ? PottingScore : HitScore;
        data.SelectHoleId = hole.id;
        best.holeId = hole.id;
        quadratic_pub = quadratic;
        f = -G * P::slideFriction * Normalized(assembly.v_4);
        best.targetBall = ball;
        assembly.GetVW(data.WhiteBallPos, ghost, h1, P::slideFriction, G, R);
        // The tip in ball radii.
        data.BallPivotZ =
            std::fabs(assembly.r * static_cast<float>(std::cos(static_cast<double>(assembly.theta2)))) / R;
        data.BallPivotX =
            sideSign * std::fabs(assembly.r * static_cast<float>(std::sin(static_cast<double>(assembly.theta2)))) / R;
        best.power = -1.0f;
        best.v = assembly.v_start;
        best.w = assembly.w_start;
        best.cuePivot = assembly.v_start;
        co_return;
    }
}

bool AdvancedLogicSolver::CheckQuadraticCrossBalls(Math::Quadratic& Qua, int banId) {
    const float t = Qua.t;
    // The caller's path is lengthened only for this test, so the loop breaks instead of returning,
    // to reach the line that restores t.
    Qua.t = t + 3.0f;
    bool hit = false;
    for (const Physics::BallListener* ball : data.LiveBalls()) {
        if (ball->ID == 0 || ball->ID == banId) {
            continue;
        }
        if (assembly.SolveQuadraticCrossBall(Qua, ball->PhysicsPosition, P::d_2)) {
            hit = true;
            break;
        }
    }
    Qua.t = t;
    return hit;
}

} // namespace Voru::Core::AI
