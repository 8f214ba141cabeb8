/*
 * Rates the table after a simulated break and packs the result into fixed-point integers.
 * EvaluateScore drives the work: a foul ends it at once, otherwise it runs two measures for solids
 * and for stripes, averages the two groups and blends the measures by weight. Both measures take
 * their balls from GetTargetBall and treat a blocked line as zero through TableScoreMathTools.
 * Init has to run first, because the methods read balls and rule state through the stored
 * simulator pointer. Nothing here moves a ball, so the simulated break must already be finished.
 */
#include "simulation/score/EightBallOpenTableScore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"
#include "platform/math/Angles.h"
#include "rules/BallRuleHelper.h"
#include "rules/BaseGameLogic.h"
#include "simulation/PhysicsPredictionBase.h"
#include "simulation/score/TableScoreMathTools.h"
#include "simulation/score/TableScoreStaticParams.h"

namespace Voru::Core::Score {

using P = Physics::PhysicsStaticParams;
using Rule::BallRuleHelper;

namespace {

using Engine::Rad2Deg;

// "%g" keeps six significant digits, so 0.123456789 is logged as 0.123457; the text is for the log
// and too coarse to compare scores with.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// "{0} ... {1}" with the values in order.
std::string Format(const char* pattern, std::initializer_list<std::string> values) {
    // Each value replaces the first occurrence of its own placeholder only, so a pattern that
    // needs a value twice must be given it twice under two numbers. A value without a placeholder
    // is dropped silently.
    std::string out = pattern;
    int i = 0;
    for (const auto& v : values) {
        const std::string key = "{" + std::to_string(i++) + "}";
        const size_t at = out.find(key);
        if (at != std::string::npos) {
            out.replace(at, key.size(), v);
        }
    }
    return out;
}

// Angle between two vectors in degrees, 0 to 180, whatever their lengths. A vector of almost no
// length has no direction and gives 0.
float AngleDeg(Engine::float3 a, Engine::float3 b) {
    const float lens = Engine::length(a) * Engine::length(b);
    if (lens < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the quotient of two parallel vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    return std::acos(std::clamp(Engine::dot(a, b) / lens, -1.0f, 1.0f)) * Rad2Deg;
}

} // namespace

void EightBallOpenTableScore::Init(PhysicsPrediction::PhysicsPredictionBase* prediction,
                                   std::span<const PocketListener> pockets) {
    Prediction = prediction;
    // The span refers to the caller's array, so the pockets must stay in place for as long as this
    // object scores with them.
    PocketListeners = pockets;
    // Visits each pair of pockets once; six pockets make 15 distances. The largest later scales
    // ball-to-pocket distances to 0..1.
    for (size_t i = 0; i < pockets.size(); ++i) {
        for (size_t j = i + 1; j < pockets.size(); ++j) {
            _tableSize = std::max(_tableSize, Engine::distance(pockets[i].HoleCenter, pockets[j].HoleCenter));
        }
    }
}

EightBallOpenTableScore::float3 EightBallOpenTableScore::AimPoint(const PocketListener& pocket) {
    // Pocket points are 2D, with y holding the table's z. P2 = (1, 0.5) and P4 = (2, 1.5) give
    // (1.5, 0, 1).
    const Engine::float2 m = (pocket.P2 + pocket.P4) * 0.5f;
    return {m.x, 0.0f, m.y};
}

EightBallOpenTableScore::float3 EightBallOpenTableScore::GetPocketDirection(const PocketListener& pocket) {
    const Engine::float2 d = pocket.P1 - pocket.P3;
    const Engine::float2 e = pocket.P2 - pocket.P1;
    // The sign of the cross product tells on which side of the line P3 -> P1 the point P2 lies,
    // and the normal on that side is returned. With P3 = (0, 0), P1 = (1, 0), P2 = (1, 1), s is 1
    // and the result is (0, 0, 1). It keeps the length of d, which is harmless to AngleDeg.
    const float s = d.x * e.y - d.y * e.x;
    return s > 0.0f ? float3{-d.y, 0.0f, d.x} : float3{d.y, 0.0f, -d.x};
}

// Collects the group's balls still in play, leaving out the cue ball and the eight. The pointers
// are borrowed from the simulator.
std::vector<EightBallOpenTableScore::BallListener*> EightBallOpenTableScore::GetTargetBall(bool isSolid) const {
    std::vector<BallListener*> targets;
    const auto& states = Prediction->gameLogic->BallsState;
    for (BallListener* ball : Prediction->NotInHoleBallsList) {
        if (ball->ID == 0 || ball->ID == 8) {
            continue;
        }
        if (BallRuleHelper::isSolidsBall(*ball) != isSolid) {
            continue;
        }
        // A second test against the rule state, where InPocket is -1 for a ball that has not
        // dropped. An id beyond the state list counts as not pocketed.
        const bool pocketed = ball->ID >= 0 && static_cast<size_t>(ball->ID) < states.size() &&
                              states[static_cast<size_t>(ball->ID)].InPocket != -1;
        if (!pocketed) {
            targets.push_back(ball);
        }
    }
    // With its group cleared a player shoots at the eight, so that ball becomes the only target. A
    // list of eight entries or fewer has no index 8, and the result then stays empty.
    if (targets.empty() && Prediction->ballsListener.size() > 8) {
        targets.push_back(Prediction->ballsListener[8].get());
    }
    return targets;
}

// Adds up, over the pockets, how straight the shot from the cue ball through this ball would be.
// The result runs from 0 to the number of pockets; one ball in the way makes it 0 for all of them.
float EightBallOpenTableScore::EvaluateWhiteBallToSingleTargetBall(const BallListener& ball) const {
    const float3 w = Prediction->ballsListener[0]->PhysicsPosition;
    const float3 pos = ball.PhysicsPosition;
    for (const BallListener* other : Prediction->NotInHoleBallsList) {
        if (other->ID == 0 || other->ID == ball.ID) {
            continue;
        }
        // A rolling ball touches another when their centres are two radii apart, hence this
        // half-width around the line of centres.
        if (TableScoreMathTools::IsBallInLine(w, pos, other->PhysicsPosition, 2.0f * P::BallRadius)) {
            if (_debugMode) {
                Engine::Debug::Log(Format("[score] EvaluateWhiteBallToSingleTargetBall ballId {0} ballInLine {1}",
                                          {std::to_string(ball.ID), std::to_string(other->ID)}));
            }
            return 0.0f;
        }
    }
    float score = 0.0f;
    for (const PocketListener& pocket : PocketListeners) {
        const float3 m = AimPoint(pocket);
        // a runs from the pocket to the ball and b from the ball to the cue ball, so an angle of 0
        // means all three are in line. The share falls linearly: 30 degrees adds 0.667, 90 adds 0,
        // and a wider angle adds nothing.
        const float3 a = pos - m;
        const float3 b = w - pos;
        float add = 0.0f;
        float angle = 0.0f;
        if (Engine::length(a) * Engine::length(b) < 1e-15f) {
            add = 1.0f;
        } else {
            angle = AngleDeg(a, b);
            if (angle <= 90.0f) {
                add = 1.0f - angle / 90.0f;
            }
        }
        score += add;
        if (_debugMode) {
            Engine::Debug::Log(
                Format("[score] EvaluateWhiteBallToSingleTargetBall ballId {0} pocketId {1} addScore {2} angle {3}",
                       {std::to_string(ball.ID), std::to_string(pocket.id), Num(add), Num(angle)}));
        }
    }
    if (_debugMode) {
        Engine::Debug::Log(Format("[score] EvaluateWhiteBallToSingleTargetBall score {0}", {Num(score)}));
    }
    return score;
}

float EightBallOpenTableScore::EvaluateWhiteBallToTargetBall(bool isSolid) const {
    const auto targets = GetTargetBall(isSolid);
    float sum = 0.0f;
    for (const BallListener* ball : targets) {
        sum += EvaluateWhiteBallToSingleTargetBall(*ball);
    }
    // Dividing by balls times pockets brings the sum to 0..1: seven balls and six pockets with a
    // sum of 21 give 21 / 42 = 0.5. No targets or no pockets give 0 instead of a division by zero.
    const float n = static_cast<float>(targets.size()) * static_cast<float>(PocketListeners.size());
    const float score = n > 0.0f ? sum / n : 0.0f;
    if (_debugMode) {
        Engine::Debug::Log("[score] score EvaluateWhiteBallToTargetBall " + Num(score));
    }
    return score;
}

// Rates one ball against one pocket from 0 to 1. Another ball or a jaw in the path gives 0 before
// distance and angle are looked at.
float EightBallOpenTableScore::EvaluateSingleBallToSinglePocket(const BallListener& ball,
                                                                std::span<BallListener* const> notInHoleBalls,
                                                                const PocketListener& pocket) const {
    const float3 pos = ball.PhysicsPosition;
    const float3 m = AimPoint(pocket);
    for (const BallListener* other : notInHoleBalls) {
        // The cue ball is not treated as an obstacle here, nor is the ball being rated.
        if (other->ID == 0 || other->ID == ball.ID) {
            continue;
        }
        if (TableScoreMathTools::IsBallInLine(pos, m, other->PhysicsPosition, 2.0f * P::BallRadius)) {
            if (_debugMode) {
                Engine::Debug::Log(
                    Format("[score] EvaluateSingleBallToSinglePocket ballID {0}, pocketId {1}  ball In Line",
                           {std::to_string(ball.ID), std::to_string(pocket.id)}));
            }
            return 0.0f;
        }
    }
    // The jaws are points, not balls, so one ball radius of clearance is enough. They lie on
    // either side of the aim point, so a slanted approach brings one of them into the band.
    for (Engine::float2 jaw : {pocket.P2, pocket.P4}) {
        if (TableScoreMathTools::IsBallInLine(pos, m, float3{jaw.x, 0.0f, jaw.y}, P::BallRadius)) {
            if (_debugMode) {
                Engine::Debug::Log(
                    Format("[score] EvaluateSingleBallToSinglePocket ballId {0}, pocketId {1} corner In Line",
                           {std::to_string(ball.ID), std::to_string(pocket.id)}));
            }
            return 0.0f;
        }
    }
    const float3 v = pos - m;
    const float dis = Engine::length(v);
    // Without a table size (no pockets given) every distance counts as the farthest.
    const float t = _tableSize > 0.0f ? std::clamp(dis / _tableSize, 0.0f, 1.0f) : (dis > 0.0f ? 1.0f : 0.0f);
    const float angle = AngleDeg(GetPocketDirection(pocket), v);
    const float u = std::clamp(angle / 90.0f, 0.0f, 1.0f);
    // The penalty is a product, so a ball close to the pocket or straight in front of it keeps a
    // high score even if the other factor is poor. Half the table size away at 45 degrees gives 1
    // - 0.5 * 0.5 = 0.75.
    const float score = 1.0f - t * u;
    if (_debugMode) {
        Engine::Debug::Log(Format("[score] EvaluateSingleBallToSinglePocket ballId {0} pocketId {1} score {2} "
                                  "angleScore {3} dis2PocketScore {4} angle {5}  dis2Pocket {6} _tableSize {7}",
                                  {std::to_string(ball.ID), std::to_string(pocket.id), Num(score), Num(u), Num(t),
                                   Num(angle), Num(dis), Num(_tableSize)}));
    }
    return score;
}

float EightBallOpenTableScore::EvaluateSingeBallToAllPocket(const BallListener& ball) const {
    float score = 0.0f;
    for (const PocketListener& pocket : PocketListeners) {
        score += EvaluateSingleBallToSinglePocket(ball, Prediction->NotInHoleBallsList, pocket);
    }
    if (_debugMode) {
        Engine::Debug::Log(Format("[score] EvaluateSingeBallToAllPocket score {0} ", {Num(score)}));
    }
    return score;
}

// Multiplies the balls' pocket sums, each raised by 1, and divides by the largest possible
// product. Two balls with sums 2 and 0 and six pockets give 3 * 1 / 49, about 0.061. The added 1
// keeps one blocked ball from wiping out the rest, so the result stays above 0; an empty target
// list gives 1.
float EightBallOpenTableScore::EvaluateAllTargetBallToPocket(bool isSolid) const {
    const auto targets = GetTargetBall(isSolid);
    if (_debugMode) {
        std::string ids;
        for (const BallListener* b : targets) {
            ids += std::to_string(b->ID) + ",";
        }
        Engine::Debug::Log("[score] EvaluateAllTargetBallToPocket strTarget " + ids);
    }
    float product = 1.0f;
    float range = 1.0f;
    const float perBall = static_cast<float>(PocketListeners.size()) + 1.0f;
    for (const BallListener* ball : targets) {
        product *= EvaluateSingeBallToAllPocket(*ball) + 1.0f;
        range *= perBall;
    }
    const float score = product / range;
    if (_debugMode) {
        Engine::Debug::Log(Format("[score] EvaluateSingeBallToAllPocket score {0} scoreRange {1} inPocketCount {2}",
                                  {Num(score), Num(range), std::to_string(targets.size())}));
    }
    return score;
}

TableScoreResult EightBallOpenTableScore::EvaluateScore() {
    TableScoreResult result;
    const auto& state = Prediction->gameLogic->GameState;
    if (_debugMode) {
        Engine::Debug::Log(Format("[score] EvaluateScore foulReason {0}", {std::to_string(state.foulReason)}));
    }
    // A fouled break keeps the default zeros, including the count of pocketed balls, even if some
    // dropped.
    if (state.foulReason > 0) {
        result.HasFoul = true;
        return result;
    }
    const float ws = EvaluateWhiteBallToTargetBall(true);
    const float wt = EvaluateWhiteBallToTargetBall(false);
    const float ps = EvaluateAllTargetBallToPocket(true);
    const float pt = EvaluateAllTargetBallToPocket(false);
    const float a = (ps + pt) / 2.0f;
    const float b = (ws + wt) / 2.0f;
    const float p = static_cast<float>(TableScoreStaticParams::PrecisionParams);
    const float w1 = TableScoreStaticParams::WeightWhiteBall2TargetBall;
    const float w2 = TableScoreStaticParams::WeightTargetBall2Pocket;
    // Each cast cuts off the fraction on its own, so the averaged fields can differ by a unit from
    // what the solid and stripe fields would give.
    result.ScoreBall2Pocket = static_cast<int32_t>(a * p);
    result.ScoreWhite2Ball = static_cast<int32_t>(b * p);
    result.ScoreBall2PocketSolid = static_cast<int32_t>(ps * p);
    result.ScoreWhite2BallSolid = static_cast<int32_t>(ws * p);
    result.ScoreBall2PocketStripe = static_cast<int32_t>(pt * p);
    result.ScoreWhite2BallStripe = static_cast<int32_t>(wt * p);
    // Dividing by the weight sum keeps the scale independent of the weights, which must not add up
    // to 0. With both at 0.5, b = 0.5 and a = 0.25 give 0.375, stored as 37500 at a scale of
    // 100000.
    result.Score = static_cast<int32_t>((b * w1 + a * w2) * p / (w1 + w2));

    const auto& states = Prediction->gameLogic->BallsState;
    // Starting at 1 and skipping 8 leaves out the cue ball and the eight, so a break that drops
    // only the eight reports no ball in a pocket.
    for (int id = 1; id <= 15 && static_cast<size_t>(id) < states.size(); ++id) {
        if (id != 8 && states[static_cast<size_t>(id)].InPocket != -1) {
            ++result.BallInPocketCount;
        }
    }
    result.HasBallInPocket = result.BallInPocketCount > 0;
    result.HasFoul = false;
    if (_debugMode) {
        Engine::Debug::Log(Format("[score] EvaluateScore solidWhiteBallScore {0} stripeWhiteBallScore {1} "
                                  "whiteBallScore {2} solidPocketScore {3} stripPocketScore {4} pocketScore {5} "
                                  "Score {6} result.HasFoul {7} result.HasBallInPocket {8}",
                                  {Num(ws), Num(wt), Num(b), Num(ps), Num(pt), Num(a), std::to_string(result.Score),
                                   "False", result.HasBallInPocket ? "True" : "False"}));
    }
    return result;
}

} // namespace Voru::Core::Score
