#pragma once

// The computer player. One object plays the opponent's turns; a second one, made with
// the auto-aim flag, works out aiming suggestions on the human's turns. On each turn it
// copies the live table into its private evaluation simulator, refreshes its targets
// and pockets, runs its solvers one after the other in a resumable task, keeps the best
// candidate the scoring reports, adds the skill's aiming and power error (checked by
// simulation), publishes the shot in fixed point for the scripts, waits until the match
// allows the shot and hands it over through its listener.
//
// Units: positions in physics coordinates (x-z table plane, y up); cue-tip offsets in
// ball radii everywhere a script or a log sees them (scaled by the ball radius only
// where the simulator is called). Every random draw comes from the physics
// singleton's generator in the documented order: the draw count is behaviour.
//
// Main thread only. The opponent and the assistant of a match share one evaluation
// simulator; the match starts their searches on different turns.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/AIAbilityModel.h"
#include "ai/AIParamModel.h"
#include "ai/AIRealSkillParam.h"
#include "ai/AISkillModel.h"
#include "ai/MaxAISolve.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/LiveToken.h"
#include "platform/math/Math.h"
#include "rules/ShotType.h"

namespace Engine {
class Transform;
}
namespace Voru::Core::Physics {
class BallListener;
class PocketListener;
class TableDataController;
} // namespace Voru::Core::Physics
namespace Voru::Core::Rule {
class BaseGameLogic;
struct EightBallGameState;
} // namespace Voru::Core::Rule
namespace PhysicsPrediction {
class PhysicsPredictionBase;
class WhiteBallBouncePath;
} // namespace PhysicsPrediction

namespace Voru::Core::AI {

class AiLogicSolverBase;
class IAIListener;
namespace detail {
class EvaluationMemo;
}

class AIBase {
public:
    using BallListener = Physics::BallListener;
    using PocketListener = Physics::PocketListener;
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using Simulator = PhysicsPrediction::PhysicsPredictionBase;

    // Pauses of the search, seconds.
    static constexpr float WaitForSyncTime = 0.021f;
    static constexpr float WaitForSecond_1 = 0.1f;
    static constexpr float WaitForSecond_5 = 0.5f;
    static constexpr float WaitForSecond_10 = 1.0f;
    static constexpr float WaitForSecond_20 = 2.0f;

    // table, predictionAI (the private evaluation simulator), predictionManager (the
    // match simulator: the live table's balls and rule state) and gameLogic (the live
    // rule object) are observed and outlive the player; root may be null (identity);
    // listener (observed; it outlives the player) may be null: then nothing is searched
    // or fired.
    AIBase(Physics::TableDataController* table, Engine::Transform* root, Simulator* predictionAI,
           Simulator* predictionManager, Rule::BaseGameLogic* gameLogic, float3 ballOffset, IAIListener* listener);
    virtual ~AIBase();
    AIBase(const AIBase&) = delete;
    AIBase& operator=(const AIBase&) = delete;

    // ---- Skill model ----------------------------------------------------------------------
    std::int32_t AI_Punch = 0;
    std::int32_t AI_PowerAccuracy = 0;
    std::int32_t AI_SpinAccuracy = 0; // entries of SpinList: 0, 2, 4, 8 or 16
    std::int32_t AI_SpinPreference = 0;
    std::int32_t AI_Deviation = 0;
    std::int32_t AI_CueFlip = 0;
    std::int32_t AI_BallFlip = 0;
    std::int32_t AI_Evaluate = 0;
    float AI_MaxPower = 0.0f; // cue force limits of the opponent's shots
    float AI_MinPower = 0.0f;
    float AI_MaxSpin = 0.0f;
    float AI_TrajetoryInk = 0.0f;
    float AI_MaxDeviationAngle = 0.0f;  // degrees
    float AI_DeviationCycleTime = 0.0f; // seconds
    float AI_Elo = 0.0f;
    // The human player's own limits, pushed before an online assistant search.
    float My_MaxPower = 0.0f;
    float My_MaxSpin = 0.0f;
    float My_TrajetoryInk = 0.0f;
    float My_MaxDeviationAngle = 0.0f;
    float My_DeviationCycleTime = 0.0f;
    // Percentages: whether the solvers consider combination, kick and bank shots at all.
    float ComboShotProbability = 100.0f;
    float KickShotProbability = 100.0f;
    float BankShotProbability = 100.0f;
    // Percentages with which a potted special shot is accepted without penalty.
    float ComboScoreProbability = 0.0f;
    float KickScoreProbability = 0.0f;
    float BankScoreProbability = 0.0f;
    float KissScoreProbability = 0.0f;
    float CaromScoreProbability = 0.0f;
    float SpecialShotPenaltyScore = -50.0f;
    // Spin candidates: (direction in half turns, magnitude).
    std::vector<float2> SpinList;
    std::int32_t missionTotalCount = 0;
    std::int32_t missionRemainCount = 0;
    std::vector<Rule::ShotType> missionShotTypes;
    std::vector<std::int32_t> missionPocketIds;
    std::int32_t aiLevel = 10;
    AIParamModel AbilityParam;
    // The test match's real limits; created by Init in that play mode.
    std::unique_ptr<AIRealSkillParam> aiRealSkillParam;

    // ---- Turn state -------------------------------------------------------------------------
    Physics::TableDataController* _tableData = nullptr;
    Engine::Transform* _rootTransform = nullptr;
    Simulator* _physicsPredictionManager = nullptr;
    Simulator* _currentTableManager = nullptr;
    Rule::BaseGameLogic* _tableGameLogic = nullptr;
    float3 _ballPhyPosOffset;
    IAIListener* _listener = nullptr;
    std::vector<std::unique_ptr<AiLogicSolverBase>> AiLogicSolvers;
    bool isAutoAim = false;
    std::int32_t PlayerId = 1;
    std::vector<BallListener*> targetList;             // observed
    std::vector<PocketListener*> targetPocketListners; // observed: the table's pockets
    MaxAISolve maxAISolve;
    // The assistant's suggestions of this turn; null for the opponent.
    std::unique_ptr<std::vector<MaxAISolve>> maxAISolves;
    bool Caluculating = false;
    bool HasCalculateAI = false;
    bool ReadyForShot = false;
    bool PerformanceOver = false;
    bool IsAITurn = false;
    float startAIShotTime = 0.0f;
    std::int32_t SelectHoleId = -1;
    std::int32_t FackPerformanceTimes = 0;
    float3 WhiteBallPos;
    float3 OldWhiteBallPos;
    float3 LuaWhiteBallPos; // x 100000
    bool IsFirstAI = false;
    bool IsMissionRound = false;
    std::int32_t TotalTargetBallCount = 8;
    std::int32_t EnemyLeftBallCount = 8;
    float BallPivotX = 0.0f;
    float BallPivotZ = 0.0f;
    // The published shot: force, cue-tip offset in ball radii, elevation, 2D cue
    // direction, cue-ball position, pocket.
    float I = 0.0f, x = 0.0f, z = 0.0f, phi = 0.0f, Cuex = 0.0f, Cuey = 0.0f, cueBallX = 0.0f, cueBallZ = 0.0f;
    std::int32_t holeId = -1;
    // Fixed-point copies for the scripts: value x 100000 toward zero.
    std::int32_t luaI = 0, luaX = 0, luaZ = 0, luaPhi = 0, luaCuex = 0, luaCuey = 0, luaCueBallX = 0, luaCueBallZ = 0,
                 luaDeviation = 0, luaDeviationAngle = 0, luaTempPowerRand = 0, luaDirDeviation = 0;
    std::int32_t luaHoleId = -1;
    BallListener* luaTargetBall = nullptr;
    std::vector<Rule::ShotType> luaShotTypes;
    // 0, -15, +15, -30, +30, -45, +45, -60, +60 degrees, in radians.
    std::array<float, 9> AngleList{};
    // Probe offsets around a point: (0, 0, R/2), (0, 0, -R/2), (-R/2, 0, 0), (R/2, 0, 0).
    std::array<float3, 4> Dv{};
    // The playing-surface polygon (x, z): per pocket its P4, P3, P1, P2.
    std::vector<float2> TableVertexes;
    bool initTableEdges = false;

    // Values of the aiming error of this turn, published with the shot.
    float roundParam = 0.0f;
    float moreLeftParam = 0.0f;
    float dAngle = 0.0f;
    float tPowerRand = 0.0f;
    float aDeviation = 0.0f;
    float TempPower = 0.0f;
    float shotDeviation = 0.0f; // deviation handed to the fired shot

    // Expires with the player, so a reference a script kept reads as destroyed.
    Engine::LiveToken liveToken;

    static inline bool EnableLog = false;
    static inline bool EnableScoreLog = false;
    static inline bool autoAimHasCueBallNewPos = false;
    static inline bool aiHasCueBallNewPos = false;
    static inline std::int32_t TestEvaluateCount = 0;
    // Whether a search scores a shot it scored before from the first outcome instead of
    // simulating it again (the same result: see ai/detail/EvaluationMemo.h). Off for the
    // tests that compare both.
    static inline bool ReuseEvaluations = true;

    // ---- Skill operations -----------------------------------------------------------------------
    void Init(bool autoAim, const AIParamModel& param);
    void SetAiOnlineAttribute(int power, float spin, float line, float angle, float time);
    void SetMyAttribute(int power, float spin, float line, float angle, float time);
    void SetAIBattleAttribute(const AISkillModel& data);
    void SetSpecialShotPropobility(float pComboShot, float pKickShot, float pBankShot);
    void SetSpecialScoreProbabilty(float pComboScore, float pKickScore, float pBankScore, float pCaromScore,
                                   float pKissScore, float penaltyScore);
    // Rebuilds SpinList for a spinAccuracy value; returns its size.
    int SpinInit(int num);
    // Cue-tip offset (sideways, vertical) of spin candidate num, in ball radii; (0, 0)
    // for an index outside SpinList.
    float2 GetDisplacement(int num) const;

    // ---- Turn flow ------------------------------------------------------------------------------
    void CalculateAI();
    void CalculateAutoAim();
    void StartAIShot();
    void Update();
    void OnDisable();
    // The suggestions; null (with the error "maxAISolves is null !!") for the opponent.
    std::vector<MaxAISolve>* GetAutoAimResult();
    void ClearAutoAimResult();
    void RefreshTargetList();
    void ChangeBallPivot(float px, float pz);
    float3 CalculateCuePivot(float3 p) const { return p - WhiteBallPos; }
    float3 GetBallWorldPosByPhysicsPos(float3 p) const { return p + _ballPhyPosOffset; }
    // The handle of the running search task (none when idle or without a listener).
    Engine::Coroutine LogicTask() const { return logicTask_; }

    // Per-mode behaviour (nothing in the base).
    virtual Engine::Routine LogicUpdate();
    virtual void InitAiLogicSolversList() {}
    virtual void SetTargets(bool /*littleBall*/) {}
    virtual void SetTargets(int /*targetBall*/, int /*redCount*/) {}
    virtual void RemoveTargets(int /*ballID*/) {}
    virtual void SetTargetPockets(int /*pocketId*/) {}
    virtual void RefreshTargets() {}
    virtual void RefreshTargetPockets() {}

    // ---- Scoring by simulation -------------------------------------------------------------------
    // Plays one shot on the evaluation simulator from WhiteBallPos; x and y are the tip
    // offset in ball radii, (ballPivotX, ballPivotZ) the 2D cue direction. Returns the
    // balls left (observed, valid until the next evaluation).
    std::vector<BallListener*> EvaluateAI(float force, float x, float y, float phi, float ballPivotX, float ballPivotZ,
                                          int& myballInholeCount, int& eneBallInholeCount);
    // The cue ball alone from WhiteBallPos at force, without spin, along the 2D cue
    // direction cue (see PhysicsPredictionAI::EvaluateWhiteBallBounce); false without an
    // evaluation simulator.
    bool EvaluateWhiteBallBounce(bool isLeftOrRight, float crossLine, float& result, float force, float2 cue);
    // Only the cue ball and ball ballId, the same way: true when ballId fell.
    bool EvaluateTwoBall(int ballId, float force, float2 cue);
    // Forgets the outcomes scored so far in this search (the table changed).
    void ForgetEvaluations();
    float preScoreCalculate(float score, float force, float ballx, float bally, float phi, float cuePivotx,
                            float cuePivoty, int ballId, bool debug, int pocketId);
    bool UpdateSolve(float score, float shotPower, float2 cueDisplacement, float phi, float3 cuePivot, int holeID,
                     BallListener* ball);
    void AddMaxAISolve();
    bool MissionShot(const std::vector<BallListener*>& targets);
    bool MissionPokect(int pocketId) const;
    bool MissionType(int Ballid) const;
    void SaveShotTypeForChalk();

    // ---- Table geometry ---------------------------------------------------------------------------
    void InitTableEdges();
    bool CheckOutOfWalls(float3 p) const;
    bool CheckPlaceCanPutABall(float3 p) const;
    bool CheckWhiteBallOutOutWalls(float3 p) const;
    bool FindAnyBallInRect(float3 p1, float3 p2, int banBallID, const std::vector<BallListener*>& ballList) const;
    bool FindAnyBallInRect2(float3 p1, float3 p2, int banBallID, const std::vector<BallListener*>& ballList) const;
    bool FindAnyBallInRectWithout2Ball(float3 p1, float3 p2, int banBallID1, int banBallID2,
                                       const std::vector<BallListener*>& ballList) const;
    bool FindAnyNotTargetBallInRect(float3 p1, float3 p2) const;
    bool BalltoPocket(const BallListener& ball, const PocketListener& hole, const std::vector<BallListener*>& ballList,
                      float3& targetpost, bool& inPocket) const;
    bool CalculateShotScore(const BallListener& ball, const PocketListener& hole,
                            const std::vector<BallListener*>& ballList, float3 whiteBallPos, float& score,
                            float3& targetpos) const;
    // Window (low, high) of rotations (radians) of the aim at the ball within which the
    // cue ball hits it first; empty when low >= high.
    float2 CanHitBall(const BallListener& ball, const std::vector<BallListener*>& ballList) const;
    static float CrossV2(float2 a, float2 b) { return a.x * b.y - a.y * b.x; }

    // ---- Views ------------------------------------------------------------------------------------
    // The table-state view's balls in play and game state (the match simulator's).
    const std::vector<BallListener*>& LiveBalls() const;
    Rule::EightBallGameState& TableState() const;

protected:
    // Steps 3 to 6 and 8 of a search shared by the opponent and the assistant; the
    // opponent's also start its debug logs.
    void BeginSearch(bool logs);
    // The rule state after an evaluation: foul 0, 1 or 2.
    int preIsFoul(bool debug);
    float preShotCalculate(const std::vector<BallListener*>& ballList, const std::vector<BallListener*>& targets,
                           bool debug);
    float DisVariance(const std::vector<BallListener*>& ballList, const std::vector<BallListener*>& targets) const;
    // Candidate of the aiming error accepted (step 3.7 of the search).
    bool AcceptErrorCandidate();
    // True for a ball state of the evaluation simulator that fell in this shot.
    bool PocketedThisShot(int ballId) const;
    // The ids the player's group owns (solids: below 9; stripes: above 7).
    bool InPlayerGroup(int ballId) const;
    void AppendSearchLog();
    void AppendResultLog();

private:
    struct Evaluation; // one scoring's view of its full evaluation
    void SimulateForScore(Evaluation& e, float force, float ballx, float bally, float elevation, float cuePivotx,
                          float cuePivoty, bool debug);
    float ScoreEvaluation(float score, Evaluation& e, int ballId, int pocketId, bool debug);
    // After the solvers: the evaluation simulator holds what the last evaluation left,
    // as if none had been replayed.
    void RestoreLastEvaluation();

    Engine::Coroutine logicTask_;
    std::vector<BallListener*> noBalls_;
    std::unique_ptr<detail::EvaluationMemo> evaluations_;
    // The cue-ball bounce on the simulator, keeping its path in keep when not null.
    bool SimulateBounce(bool isLeftOrRight, float crossLine, float& result, float force, float2 cue,
                        PhysicsPrediction::WhiteBallBouncePath* keep);

    // The last evaluation of the search was replayed (a full one) or answered from a
    // kept path (a bounce); its shot.
    enum class Replayed { None, Full, Bounce };
    Replayed lastReplayed_ = Replayed::None;
    std::array<float, 6> lastReplayedShot_{};
    struct BounceShot {
        bool isLeftOrRight = false;
        float crossLine = 0.0f;
        float force = 0.0f;
        float2 cue;
    };
    BounceShot lastAnsweredBounce_;
};

} // namespace Voru::Core::AI
