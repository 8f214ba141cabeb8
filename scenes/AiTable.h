#pragma once

// The tables the opponent is tested and measured on, shared by its tests, its
// benchmarks and the runner: the built-in table with the match simulator (the live table the
// opponent copies) and the evaluation simulator, and three positions
//   Rack      the full rack, cue ball on the head spot, ball in hand at the break;
//   OpenTable the table after a fixed break (no groups yet), cue ball where it stopped;
//   MidGame   a game with groups decided: the opponent (player 1) on stripes with
//             seven balls left, the other side on solids with five.
// A small opponent (AiTable::Player) refreshes its targets as the eight-ball players
// do and runs the solvers it is given.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/AIBase.h"
#include "ai/IAIListener.h"
#include "scenes/BreakScene.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"

namespace Voru::App {

using Layout = std::vector<std::pair<int, Engine::float3>>;

// Runs the opponent's tasks on the framework's task host and records what it hands over.
class RecordingListener : public Core::AI::IAIListener {
public:
    struct Shot {
        float I, x, z, phi, pivotx, pivotz, deviation;
        std::int64_t randSeed;
    };
    int started = 0;
    int stopped = 0;
    int aiShots = 0;
    std::vector<Shot> battleShots;
    std::function<void(const Shot&)> onBattleShot;

    Engine::Coroutine StartTask(Engine::Routine routine) override;
    void StopTask(Engine::Coroutine handle) override;
    void OnAIShot() override { aiShots += 1; }
    void TwoAiBattleCalcResult(float I, float x, float z, float phi, float pivotx, float pivotz, float deviation,
                               std::int64_t randSeed) override;
};

// The evaluation simulator, counting and recording what the opponent asks of it.
class RecordingEvaluator : public PhysicsPrediction::PhysicsPredictionAI {
public:
    struct Call {
        enum Kind { Full, TwoBall, Bounce } kind;
        float I;
        Engine::float2 cue;
        int ballId;
    };
    std::vector<Call> calls;
    bool record = false; // keep every call (tests); counting is always on
    int full = 0, twoBall = 0, bounce = 0;

    std::vector<BallListener*> EvaluateAI(int turnId, float3 whiteballpos, float I, float x, float z, float phi,
                                          float2 cue, float deviation, int& my, int& ene, bool fromServer,
                                          std::int64_t randSeed, bool needCurChoosePocketMode) override;
    bool EvaluateTwoBall(int turnId, float3 whiteballpos, int ballId, float I, float x, float z, float phi, float2 cue,
                         float deviation, bool fromServer, std::int64_t randSeed) override;
    bool EvaluateWhiteBallBounce(int turnId, float3 whiteballpos, bool isLeftOrRight, float crossLine, float& result,
                                 float I, float x, float z, float phi, float2 cue, float deviation, bool fromServer,
                                 std::int64_t randSeed) override;
    void ResetCounts() {
        calls.clear();
        full = twoBall = bounce = 0;
    }
};

class AiTable {
public:
    // The opponent of the tests: eight-ball targets from the live table, the solvers
    // from a factory.
    class Player : public Core::AI::AIBase {
    public:
        using AIBase::AIBase;
        std::function<void(Player&)> solvers;
        void InitAiLogicSolversList() override;
        void RefreshTargets() override;
    };

    // contentDir: the built-in content (table layout, physics set).
    explicit AiTable(const std::string& contentDir);
    ~AiTable();

    void Rack();
    void OpenTable();
    void MidGame();
    // A table with only these balls, after the break; groups when given (player 0
    // solids, the opponent stripes).
    void Place(const Layout& balls, bool groups);

    // A new opponent (player id 1) over this table with the given solvers and row.
    std::unique_ptr<Player> MakePlayer(const Core::AI::AIParamModel& row, std::function<void(Player&)> solvers,
                                       bool autoAim = false);
    // Steps the engine clock frame by frame (1/60 s) until done() or the frame limit;
    // the number of frames run.
    int RunFrames(const std::function<bool()>& done, int maxFrames = 10000);

    // Eight-ball: the match's own shot from the match simulator's table.
    bool MatchShot(float I, float x, float z, Engine::float2 cue, float deviation, std::int64_t seed);

    BreakScene scene;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionManager> manager;
    std::unique_ptr<RecordingEvaluator> ai;
    RecordingListener listener;

    static constexpr std::int64_t BreakSeed = 17;
    static constexpr float BreakPower = 3800.0f;

private:
    void InitSims();
    void SyncLiveList();
};

// The default parameter row (match index 255262).
Core::AI::AIParamModel DefaultRow();

} // namespace Voru::App
