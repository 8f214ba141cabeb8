#pragma once

// What the solver and player tests and the decision benchmark share: an evaluation
// simulator that counts its runs, a player of any per-mode class over an AiTable, and
// running one solver's task to its end on the stepped engine clock.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AiTable.h"
#include "ai/AiLogicSolverBase.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/LogBuffers.h"
#include "rules/BaseGameLogic.h"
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

    // A whole decision of the opponent, allowed at once and fired; false when no shot
    // was handed over.
    bool Decide(Core::AI::AIBase& p, int maxFrames = 20000) {
        scene.Game().GameLogic->TurnId = 1; // the opponent's turn
        const int before = listener.aiShots;
        p.CalculateAI();
        RunFrames(
            [&] {
                if (listener.aiShots > before) {
                    return true;
                }
                if (p.ReadyForShot && !p.IsAITurn) {
                    p.StartAIShot();
                }
                p.Update();
                return false;
            },
            maxFrames);
        return listener.aiShots > before;
    }

    // Runs the task to its end; the frames it took.
    int Run(Engine::Routine routine) {
        const Engine::Coroutine c = listener.StartTask(std::move(routine));
        return RunFrames([c] { return !Engine::Coroutines::IsRunning(c); });
    }
};

// One submitted candidate as the "AIScore" log shows it (AIBase::EnableScoreLog).
struct Line {
    float prior, force, tipX, tipY, aimZ, aimX;
    int ballId, pocketId;
};

inline std::vector<Line> ScoreLines() {
    std::vector<Line> lines;
    std::istringstream in(Engine::LogBuffers::Get("AIScore"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("[AIScore] score ", 0) != 0) {
            continue;
        }
        std::istringstream f(line);
        std::string w;
        Line l{};
        float phi = 0.0f;
        f >> w >> w >> l.prior >> w >> l.force >> w >> l.tipX >> w >> l.tipY >> w >> phi >> w >> l.aimZ >> w >>
            l.aimX >> w >> l.ballId >> w >> l.pocketId;
        lines.push_back(l);
    }
    return lines;
}

} // namespace Voru::Test
