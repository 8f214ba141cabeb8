#pragma once

#include <span>
#include <vector>

#include "physics/BallListener.h"
#include "physics/table/PocketListener.h"
#include "simulation/score/TableScoreResult.h"

namespace PhysicsPrediction {
class PhysicsPredictionBase;
}

namespace Voru::Core::Score {

// Rates the eight-ball table a break left for the next shooter: how well the cue ball
// sees each ball of a group, and how well each ball of a group sees the pockets, for
// solids and stripes separately. It reads a shot simulator's balls and rule copy after
// the simulated break (the simulator's interface for the recorded shot carries no ball
// lists, so the score holds the simulator itself). Geometry is in physics coordinates.
class EightBallOpenTableScore {
public:
    using BallListener = Physics::BallListener;
    using PocketListener = Physics::PocketListener;
    using float3 = Engine::float3;

    // Observed.
    PhysicsPrediction::PhysicsPredictionBase* Prediction = nullptr;
    std::span<const PocketListener> PocketListeners;

    // Keeps both; the table size grows to the largest distance between two pocket
    // centres and is never lowered by a later call.
    void Init(PhysicsPrediction::PhysicsPredictionBase* prediction, std::span<const PocketListener> pockets);
    TableScoreResult EvaluateScore();

    // Steps of the score, public for the break-study tools and the tests.
    std::vector<BallListener*> GetTargetBall(bool isSolid) const;
    float EvaluateWhiteBallToSingleTargetBall(const BallListener& ball) const;
    float EvaluateWhiteBallToTargetBall(bool isSolid) const;
    float EvaluateSingleBallToSinglePocket(const BallListener& ball, std::span<BallListener* const> notInHoleBalls,
                                           const PocketListener& pocket) const;
    float EvaluateSingeBallToAllPocket(const BallListener& ball) const;
    float EvaluateAllTargetBallToPocket(bool isSolid) const;

    // The aim point of a pocket (midpoint of its jaw points P2 and P4) and the normal of
    // its mouth line P1-P3, pointing out of the pocket.
    static float3 AimPoint(const PocketListener& pocket);
    static float3 GetPocketDirection(const PocketListener& pocket);

    float TableSize() const { return _tableSize; }
    // Writes every intermediate value to the engine log.
    void SetDebugMode(bool on) { _debugMode = on; }

private:
    float _tableSize = 0.0f;
    bool _debugMode = false;
};

} // namespace Voru::Core::Score
