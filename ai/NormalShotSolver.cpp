/*
 * Rates direct pots one target ball at a time, working on the shared record maxAISolve.
 * CalculateMaxScore first tries a full hit on a ball close to a pocket, then may store a plain
 * contact shot as a fallback, and then lets CalculateIfCanInHole test aim points at the pockets. A
 * pot replaces the record only with a higher score, so the earlier steps set the mark it has to
 * beat. Solve calls AddMaxAISolve after each ball, once its rating is complete.
 */
#include "ai/NormalShotSolver.h"

#include <algorithm>
#include <cmath>

#include "ai/AIBase.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameState.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Engine::float2;
using Engine::float3;
using Physics::MathHelper;
using P = Physics::PhysicsStaticParams;

namespace {

// The pockets the solver's loops over "the first six" may index.
size_t FirstSix(const Physics::TableDataController& table) {
    // The limit keeps the index valid on a table with fewer than six pockets.
    return std::min<size_t>(6, table.PocketListeners.size());
}

} // namespace

// The assistant reads the table's state and the opponent the state held by the game rules. If the
// source is missing, the answer is false.
bool NormalShotSolver::BreakFlag() const {
    if (data.isAutoAim) {
        return data._currentTableManager != nullptr && data.TableState().tableIsOpened;
    }
    return data._tableGameLogic != nullptr && data._tableGameLogic->GameState.tableIsOpened;
}

Engine::Routine NormalShotSolver::Solve() {
    const std::vector<Physics::BallListener*> balls = data.targetList;
    for (Physics::BallListener* ball : balls) {
        co_await CalculateMaxScore(ball);
        data.AddMaxAISolve();
    }
}

Engine::Routine NormalShotSolver::CalculateMaxScore(Physics::BallListener* ball) {
    if (ball == nullptr || ball->ID == 0 || ball->ballIsOut || data._tableData == nullptr) {
        co_return;
    }
    const bool atBreak = BreakFlag();
    // At the break only ball 1 is considered; the other targets leave the record as it is.
    if (atBreak && ball->ID != 1) {
        co_return;
    }
    Physics::Physics& phy = Physics::Physics::Instance();
    const float R = P::BallRadius;
    const float3 b = ball->PhysicsPosition;
    const auto& live = data.LiveBalls();
    const auto& pockets = data._tableData->PocketListeners;
    MaxAISolve& best = data.maxAISolve;

    // The cue ball's centre at a full hit: two radii from the object ball, on the straight line
    // towards the cue ball.
    targetPos = b + 2.0f * R * Engine::normalizesafe(data.WhiteBallPos - b);
    const bool blocked = data.FindAnyBallInRect2(data.WhiteBallPos, targetPos, ball->ID, live);
    if (!blocked) {
        for (size_t k = 0; k < FirstSix(*data._tableData); ++k) {
            // The first pocket near enough wins, and the record is overwritten without comparing
            // scores. Only distance and the cue ball's path count here, not the angle to the
            // pocket.
            if (Engine::lengthsq(pockets[k].P24CenterPoint3 - b) < NearPocketDistanceSq) {
                // The tip 0.2 radii above centre (follow).
                best.holeId = static_cast<int>(k);
                data.ChangeBallPivot(0.0f, 0.2f);
                best.cueDisplacement = float2{0.0f, 0.2f};
                best.score = NearPocketScore;
                best.power = NearPocketPower;
                best.cuePivot = targetPos - data.WhiteBallPos;
                best.targetBall = ball;
                break;
            }
        }
    }
    // A record scoring 3 or more is left alone; below that, a contact shot is stored so that there
    // is something to play even if no pot is found.
    if (best.score < 3.0f) {
        tempV = Engine::normalizesafe(data.WhiteBallPos - b);
        if (atBreak) {
            best.holeId = phy.getRand(0, 6);
            // Lies above the threshold of 3, so this shot would not be replaced by another
            // fallback while it stays in the record.
            best.score = 3.6f;
            best.power = 0.0f;
            best.cuePivot = b - data.WhiteBallPos;
            best.targetBall = ball;
        } else {
            // Tries contact points around the ball in list order and takes the first whose path
            // meets no ball outside the targets. The line from ball to pocket is not tested, and
            // the pocket is a random one.
            for (float a : data.AngleList) {
                targetPos = b + 2.0f * R * MathHelper::Instance().RotateV3WithY(tempV, a);
                if (!data.FindAnyNotTargetBallInRect(data.WhiteBallPos, targetPos)) {
                    best.holeId = phy.getRand(0, 6);
                    // Gives a score between about 2.4 and 3.6, so equal fallbacks do not always
                    // rank the same way.
                    best.score = 3.0f * phy.getRand(0.8f, 1.2f);
                    best.power = 0.0f;
                    best.cuePivot = targetPos - data.WhiteBallPos;
                    best.targetBall = ball;
                    break;
                }
            }
        }
    }
    co_await PauseFrame();

    const auto tryPocket = [&](const Physics::PocketListener& p, bool jaws) {
        CalculateIfCanInHole(ball, p, p.P24CenterPoint2, CentreWeight);
        if (!jaws) {
            return;
        }
        // A point on the mouth line, one ball radius plus 1 unit in from the P4 jaw, so a ball
        // aimed there does not run its centre into the jaw. J2 is the same from the P2 side.
        const float2 J1 = p.P4 + Engine::normalizesafe(p.P2 - p.P4) * (R + 1.0f);
        CalculateIfCanInHole(ball, p, J1, JawWeight);
        const float2 J2 = p.P2 + Engine::normalizesafe(p.P4 - p.P2) * (R + 1.0f);
        CalculateIfCanInHole(ball, p, J2, JawWeight);
    };
    // With a called pocket only that one is tried, and an index outside the list tries none. The
    // jaw points are left out for the assistant.
    if (data.SelectHoleId >= 0) {
        if (static_cast<size_t>(data.SelectHoleId) < pockets.size()) {
            tryPocket(pockets[static_cast<size_t>(data.SelectHoleId)], !data.isAutoAim);
        }
        co_return;
    }
    for (size_t k = 0; k < pockets.size(); ++k) {
        tryPocket(pockets[k], !data.isAutoAim);
        co_await PauseFrame();
    }
}

void NormalShotSolver::CalculateIfCanInHole(Physics::BallListener* ball, const Physics::PocketListener& hole, float2 Tp,
                                            float value) {
    MaxAISolve& best = data.maxAISolve;
    // The product of beta and the cosine is at most 1, so value is the highest score before the
    // distance factor. A record above it ends the test early.
    if (best.score > value) {
        return;
    }
    const float R = P::BallRadius;
    const float Eps = MathHelper::eps;
    const float3 b = ball->PhysicsPosition;
    holeCenter = float3{Tp.x, b.y, Tp.y};
    float3 v = holeCenter - b;
    const float2 edge = hole.P4 - hole.P2;
    // Reversed for a ball past the mouth line, by the table's one side convention.
    if (AIBase::CrossV2(edge, float2{b.x - hole.P2.x, b.z - hole.P2.y}) < 0.0f) {
        v = -v;
    }

    // Pocket-approach factor: 1 square to the jaw line, falling to 0 along it.
    const float2 toPoint = Tp - float2{b.x, b.z};
    const float lengths = Engine::length(edge) * Engine::length(toPoint);
    float h = 0.0f;
    // A zero edge, or a ball on the aim point, has no angle; h then stays 0 and so does beta.
    if (lengths >= 1e-15f) {
        const float c = std::clamp(Engine::dot(edge, toPoint) / lengths, -1.0f, 1.0f);
        h = static_cast<float>(std::acos(static_cast<double>(c))) * 57.29578f;
    }
    const float o = (h > 90.0f ? 180.0f - h : h) / 90.0f;
    // Squaring penalises flat approaches: 30 degrees gives 0.33 and then 0.11, while 60 degrees
    // keeps 0.67.
    beta = std::clamp(o < 0.5f ? o * o : o, 0.0f, 1.0f);

    // The tip choice: towards the table centre seen from the aimed point, and its distance.
    tempBall = float2{Engine::dot(-Tp, float2{v.x, v.z}), Engine::lengthsq(Tp)};
    const float q = tempBall.x;
    const float m = tempBall.y;

    const float3 toCue = data.WhiteBallPos - b;
    const float c = Engine::dot(v, toCue);
    // The cue ball must be behind the object ball as seen from the aim point; a cut of 90 degrees
    // or more cannot drive it there.
    if (c >= 0.0f) {
        return;
    }
    const float n = Engine::length(v) * Engine::length(toCue);
    if (n < Eps) {
        return;
    }
    // Negative from here on: -1 for a straight shot, about -0.87 for a 30 degree cut. The minus
    // sign in the power turns it back.
    alpha = c / n;
    // The point the cue ball's centre must reach, two radii behind the object ball on the line of
    // the pot.
    const float3 G = b - 2.0f * R * Engine::normalizesafe(v);
    for (const float3& offset : data.Dv) {
        if (data.CheckOutOfWalls(G + offset)) {
            return;
        }
    }
    const auto& live = data.LiveBalls();
    // Both legs must be free: the cue ball to the contact point, and the object ball to the aim
    // point. The object ball is left out of both tests, as it touches each path.
    if (data.FindAnyBallInRect(data.WhiteBallPos, G, ball->ID, live) ||
        data.FindAnyBallInRect2(b, holeCenter, ball->ID, live)) {
        return;
    }
    const float power = beta * -alpha * value;
    const float D = Engine::lengthsq(holeCenter - b);
    // The factor runs from 1.5 down to 0.5. At a squared distance of 24000 it is 1.3, so beta 0.8
    // and a cosine of 0.5 give a power of 0.4 and a score of 0.52 times value.
    const float f = D < 5000.0f ? 1.5f : (std::min(D, 100000.0f) - 5000.0f) / -95000.0f + 1.5f;
    tempf = power * f;
    // An equal score keeps the earlier shot, so the mouth centre, tried first, wins a tie with a
    // jaw point.
    if (!(tempf > best.score)) {
        return;
    }
    // Draw or follow in ball radii, at most 0.3: none within 300 units of the centre.
    float J = std::sqrt(m) / 500.0f - 0.4f;
    float tip = 0.0f;
    if (J >= 0.0f) {
        J = std::min(J, 0.3f);
        if (J >= 0.2f) {
            // A negative q means the pot runs away from the table centre, and the tip goes above
            // the ball's centre; otherwise it goes below.
            tip = q < 0.0f ? J : -J;
        }
    }
    // The tip is set only now, after the score has won, so a rejected aim point does not disturb
    // the stored shot's spin.
    data.ChangeBallPivot(0.0f, tip);
    best.cueDisplacement = float2{0.0f, tip};
    best.targetBall = ball;
    best.holeId = hole.id;
    best.score = tempf;
    best.power = power;
    best.cuePivot = G - data.WhiteBallPos;
}

} // namespace Voru::Core::AI
