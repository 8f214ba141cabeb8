#pragma once

// What the solver and player tests and the decision benchmark share: an evaluation
// simulator that counts its runs, a player of any per-mode class over an AiTable, and
// running one solver's task to its end on the stepped engine clock.

#include <memory>

#include "AiTable.h"
#include "ai/AiLogicSolverBase.h"
#include "platform/engine/Coroutine.h"
#include "simulation/PhysicsPredictionAI.h"

namespace Voru::Test {

// The opponent's evaluation simulator, counting full, two-ball and bounce runs.
class CountingPrediction : public PhysicsPrediction::PhysicsPredictionAI {
public:
    int full = 0;
    int twoBall = 0;
    int bounce = 0;
    void ResetCounts() { full = twoBall = bounce = 0; }

    std::vector<BallListener*> EvaluateAI(int turnId, float3 whiteballpos, float I, float x, float z, float phi,
                                          float2 cue, float deviation, int& my, int& ene, bool fromServer,
                                          std::int64_t randSeed, bool needCurChoosePocketMode) override {
        full += 1;
        return PhysicsPredictionAI::EvaluateAI(turnId, whiteballpos, I, x, z, phi, cue, deviation, my, ene, fromServer,
                                               randSeed, needCurChoosePocketMode);
    }
    bool EvaluateWhiteBallBounce(int turnId, float3 whiteballpos, bool isLeftOrRight, float crossLine, float& result,
                                 float I, float x, float z, float phi, float2 cue, float deviation, bool fromServer,
                                 std::int64_t randSeed) override {
        bounce += 1;
        return PhysicsPredictionAI::EvaluateWhiteBallBounce(turnId, whiteballpos, isLeftOrRight, crossLine, result, I,
                                                           x, z, phi, cue, deviation, fromServer, randSeed);
    }
    bool EvaluateTwoBall(int turnId, float3 whiteballpos, int ballId, float I, float x, float z, float phi, float2 cue,
                         float deviation, bool fromServer, std::int64_t randSeed) override {
        twoBall += 1;
        return PhysicsPredictionAI::EvaluateTwoBall(turnId, whiteballpos, ballId, I, x, z, phi, cue, deviation,
                                                    fromServer, randSeed);
    }
};

// An AiTable whose evaluation simulator counts (made before any position is set up).
class CountingTable : public AiTable {
public:
    CountingTable() {
        auto counting = std::make_unique<CountingPrediction>();
        counter = counting.get();
        ai = std::move(counting);
    }
    CountingPrediction* counter = nullptr;

    // A player of class T (opponent id 1, assistant id 0) over this table, initialised.
    template <class T>
    std::unique_ptr<T> Make(const Core::AI::AIParamModel& row, bool autoAim = false) {
        auto p = std::make_unique<T>(scene.Game().TableDataController_.get(), nullptr, ai.get(), manager.get(),
                                     scene.Game().GameLogic.get(), Engine::float3{}, &listener);
        p->PlayerId = autoAim ? 0 : 1;
        p->Init(autoAim, row);
        return p;
    }

    // Runs the task to its end; the frames it took.
    int Run(Engine::Routine routine) {
        const Engine::Coroutine c = listener.StartTask(std::move(routine));
        return RunFrames([c] { return !Engine::Coroutines::IsRunning(c); });
    }
};

} // namespace Voru::Test
