/*
 * Runs a computer player's turn as one coroutine, from preparing the search to handing over the
 * shot. CalculateAI and CalculateAutoAim load the shared physics limits and call BeginSearch,
 * which resets the state, refreshes the targets and starts LogicUpdate through the listener.
 * LogicUpdate lets the solvers search, may add an aiming and power error to maxAISolve, publishes
 * the result and then waits. Update ends that wait by setting PerformanceOver, and auto-aim stops
 * there without firing. Init must come first, because it fills the solver, pocket and spin lists
 * that the search uses.
 */
#include "ai/AIBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/AiLogicSolverBase.h"
#include "ai/GameDebugUtils.h"
#include "ai/IAIListener.h"
#include "ai/detail/EvaluationMemo.h"
#include "ai/detail/LogText.h"
#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "rules/BaseGameLogic.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionBase.h"

namespace Voru::Core::AI {

using Logger::GameDebugUtils;
using Physics::MathHelper;
using Rule::PlayMode;
using Rule::PlayModeController;
using P = Physics::PhysicsStaticParams;
using detail::Bool;
using detail::F7;
using detail::Num;

namespace {

constexpr float Pi = 3.1415927f;
constexpr float Deg2Rad = 0.017453292f;

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Powers as the single-precision maths of the game computes them: in double, rounded.
float PowF(float a, float b) {
    return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
}

Physics::Physics& Phy() {
    return Physics::Physics::Instance();
}

int Fixed(float v) {
    return MathHelper::Float2Int(v);
}

} // namespace

AIBase::AIBase(Physics::TableDataController* table, Engine::Transform* root, Simulator* predictionAI,
               Simulator* predictionManager, Rule::BaseGameLogic* gameLogic, float3 ballOffset, IAIListener* listener)
    : _tableData(table), _rootTransform(root), _physicsPredictionManager(predictionAI),
      _currentTableManager(predictionManager), _tableGameLogic(gameLogic), _ballPhyPosOffset(ballOffset),
      _listener(listener), evaluations_(std::make_unique<detail::EvaluationMemo>()) {
    // Straight ahead comes first, then pairs of growing size to both sides, stored in radians: -15
    // degrees becomes about -0.262. The table must hold at least as many entries as AngleList.
    const float degrees[9] = {0.0f, -15.0f, 15.0f, -30.0f, 30.0f, -45.0f, 45.0f, -60.0f, 60.0f};
    for (size_t i = 0; i < AngleList.size(); ++i) {
        AngleList[i] = degrees[i] * Deg2Rad;
    }
}

AIBase::~AIBase() {
    // The search task (and the solver it awaits) uses this player: it ends with it.
    OnDisable();
}

// ---- Skill model --------------------------------------------------------------------------------

void AIBase::Init(bool autoAim, const AIParamModel& param) {
    // Online, the limits are left as they are here, because SetAiOnlineAttribute supplies them.
    if (!PlayModeController::isOnLine()) {
        AI_MaxPower = P::BasicForceValuePower;
        AI_MinPower = P::BasicForceValuePower * Rule::GameRuleStaticParams::StrechCueParamC;
        AI_MaxSpin = P::BasicMaxRotatePower;
        AI_TrajetoryInk = P::BasicTrajectoryInk;
        AI_MaxDeviationAngle = P::BasicMaxDeviationAngle;
        AI_DeviationCycleTime = P::BasicDeviationCycleTime;
    }
    // Replaces an existing record, so SetAIBattleAttribute has to run after Init for its values to
    // survive.
    if (PlayModeController::playMode == PlayMode::TwoAiBattle) {
        aiRealSkillParam = std::make_unique<AIRealSkillParam>();
    }
    AbilityParam = param;
    AI_Punch = param.punch;
    AI_PowerAccuracy = param.powerAccuracy;
    AI_SpinPreference = param.spinPreference;
    AI_Deviation = param.deviation;
    AI_CueFlip = param.cueFlip;
    AI_BallFlip = param.ballFlip;
    AI_Evaluate = param.evaluate;
    // Holds the number of entries in SpinList, not the configured level: level 2 is stored as 4.
    AI_SpinAccuracy = SpinInit(param.spinAccuracy);

    isAutoAim = autoAim;
    targetPocketListners.clear();
    // The table manager's own rules take precedence over the game logic passed to the constructor.
    // With neither, no pocket counts as locked.
    const Rule::BaseGameLogic* rules =
        _currentTableManager != nullptr ? _currentTableManager->gameLogic.get() : _tableGameLogic;
    if (_tableData != nullptr) {
        for (PocketListener& pocket : _tableData->PocketListeners) {
            const bool locked = rules != nullptr &&
                                std::find(rules->LockPocketIndex.begin(), rules->LockPocketIndex.end(), pocket.id) !=
                                    rules->LockPocketIndex.end();
            if (!locked) {
                targetPocketListners.push_back(&pocket);
            }
        }
    }
    targetList.clear();
    if (_currentTableManager != nullptr) {
        const auto& balls = _currentTableManager->ballsListener;
        for (size_t i = 0; i < balls.size(); ++i) {
            // Index 0 is the cue ball and is never a target. Eight-ball also leaves out ball 8
            // here, and auto-aim in nine-ball starts with ball 1 alone.
            bool take = i != 0;
            if (PlayModeController::isEightBall()) {
                take = i != 0 && i != 8;
            } else if (PlayModeController::isNineBall() && autoAim) {
                take = i == 1;
            }
            if (take) {
                targetList.push_back(balls[i].get());
            }
        }
    }
    Caluculating = false;
    // Makes the next BeginSearch call InitTableEdges again, so a changed table does not keep old
    // edges.
    initTableEdges = false;
    aiLevel = 10;
    AiLogicSolvers.clear();
    InitAiLogicSolversList();
    if (autoAim) {
        maxAISolves = std::make_unique<std::vector<MaxAISolve>>();
    }
}

// Each level keeps the entries of the level below and appends its own, so an index means the same
// spin at every level that has it. The sizes are 0, 2, 4, 8 and 16; a level outside 0 to 3 gets
// the full 16. An entry is an angle in multiples of pi and a radius, and the last eight repeat the
// earlier angles at half radius.
int AIBase::SpinInit(int num) {
    SpinList.clear();
    if (num == 0) {
        return 0;
    }
    SpinList.insert(SpinList.end(), {{0.5f, 1.0f}, {1.5f, 1.0f}});
    if (num == 1) {
        return 2;
    }
    SpinList.insert(SpinList.end(), {{0.0f, 1.0f}, {1.0f, 1.0f}});
    if (num == 2) {
        return 4;
    }
    SpinList.insert(SpinList.end(), {{0.25f, 1.0f}, {0.75f, 1.0f}, {1.25f, 1.0f}, {1.75f, 1.0f}});
    if (num == 3) {
        return 8;
    }
    SpinList.insert(SpinList.end(), {{0.5f, 0.5f},
                                     {1.5f, 0.5f},
                                     {0.0f, 0.5f},
                                     {1.0f, 0.5f},
                                     {0.25f, 0.5f},
                                     {0.75f, 0.5f},
                                     {1.25f, 0.5f},
                                     {1.75f, 0.5f}});
    return 16;
}

Engine::float2 AIBase::GetDisplacement(int num) const {
    // An index outside the list means no displacement, which is also the result for every index at
    // level 0.
    if (num < 0 || static_cast<size_t>(num) >= SpinList.size()) {
        return {};
    }
    const float2 pair = SpinList[static_cast<size_t>(num)];
    // Polar to plane coordinates: entry 0 is (0.5, 1), a quarter turn at full radius, and gives
    // about (0, 1).
    const double a = static_cast<double>(pair.x * Pi);
    return {pair.y * static_cast<float>(std::cos(a)), pair.y * static_cast<float>(std::sin(a))};
}

// Only this player's fields change here; the shared physics limits follow when CalculateAI starts
// a search.
void AIBase::SetAiOnlineAttribute(int power, float spin, float line, float angle, float time) {
    AI_MaxPower = static_cast<float>(power);
    AI_MinPower = Rule::GameRuleStaticParams::StrechCueParamC * static_cast<float>(power);
    AI_MaxSpin = spin;
    AI_TrajetoryInk = line;
    AI_MaxDeviationAngle = angle;
    AI_DeviationCycleTime = time;
}

void AIBase::SetMyAttribute(int power, float spin, float line, float angle, float time) {
    My_MaxPower = static_cast<float>(power);
    My_MaxSpin = spin;
    My_TrajetoryInk = line;
    My_MaxDeviationAngle = angle;
    My_DeviationCycleTime = time;
}

void AIBase::SetAIBattleAttribute(const AISkillModel& data) {
    if (!aiRealSkillParam) {
        aiRealSkillParam = std::make_unique<AIRealSkillParam>();
    }
    // Straight-line blend, so 0 gives the basic value, 100 the ultimate one, and 50 the middle.
    // The percentage is not clamped: above 100 the result passes the ultimate value.
    const auto lerp = [](float basic, float ultimate, int percent) {
        return basic + (ultimate - basic) * (static_cast<float>(percent) / 100.0f);
    };
    AIRealSkillParam& r = *aiRealSkillParam;
    r.MaxPower = static_cast<std::int32_t>(lerp(P::BasicForceValuePower, P::UltimateForceValuePower, data.power));
    r.MaxSpin = lerp(P::BasicMaxRotatePower, P::UltimateMaxRotatePower, data.spin);
    r.MaxTrajectoryInk = lerp(P::BasicTrajectoryInk, P::UltimateTrajectoryInk, data.line);
    // One accuracy figure drives both the deviation angle and its cycle time.
    r.MaxDevitaionAngle = lerp(P::BasicMaxDeviationAngle, P::UltimateMaxDeviationAngle, data.accuracy);
    r.DeviationCycleTime = lerp(P::BasicDeviationCycleTime, P::UltimateDeviationCycleTime, data.accuracy);
}

void AIBase::SetSpecialShotPropobility(float pComboShot, float pKickShot, float pBankShot) {
    ComboShotProbability = pComboShot;
    KickShotProbability = pKickShot;
    BankShotProbability = pBankShot;
}

void AIBase::SetSpecialScoreProbabilty(float pComboScore, float pKickScore, float pBankScore, float pCaromScore,
                                       float pKissScore, float penaltyScore) {
    ComboScoreProbability = pComboScore;
    KickScoreProbability = pKickScore;
    BankScoreProbability = pBankScore;
    CaromScoreProbability = pCaromScore;
    KissScoreProbability = pKissScore;
    SpecialShotPenaltyScore = penaltyScore;
}

// ---- Views ------------------------------------------------------------------------------------------

const std::vector<Physics::BallListener*>& AIBase::LiveBalls() const {
    // Returns a reference to the manager's own list, so the contents follow the table; the empty
    // member stands in when there is no manager.
    return _currentTableManager != nullptr ? _currentTableManager->NotInHoleBallsList : noBalls_;
}

Rule::EightBallGameState& AIBase::TableState() const {
    // Needs a table manager; callers check for one first, as AppendSearchLog does.
    return _currentTableManager->gameState();
}

// ---- Turn flow --------------------------------------------------------------------------------------

void AIBase::CalculateAI() {
    const PlayMode mode = PlayModeController::playMode;
    bool pushLimits = true;
    if (mode == PlayMode::PlayerAI) {
        // A search under way is not restarted. LogicUpdate clears the flag once its result is
        // published.
        if (Caluculating) {
            return;
        }
        // With AlwaysMyTurn set, the shared limits stay as they are and the search runs with them.
        pushLimits = !Rule::BaseGameLogic::AlwaysMyTurn;
    } else if (mode == PlayMode::TwoAiBattle || mode == PlayMode::AiOnline) {
        if (Caluculating) {
            return;
        }
    } else {
        return;
    }
    if (pushLimits) {
        // These are static values shared with the physics, so they must be loaded before the
        // search simulates anything. The conversion to int drops the fraction of the power.
        P::BaseForceValue = static_cast<int>(AI_MaxPower);
        P::MaxRotatePower = AI_MaxSpin;
        P::MaxDeviationAngle = AI_MaxDeviationAngle;
        P::DeviationCycleTime = AI_DeviationCycleTime;
    }
    HasCalculateAI = true;
    BeginSearch(true);
}

void AIBase::CalculateAutoAim() {
    // Auto-aim searches on behalf of the user, so online it loads the values from SetMyAttribute
    // rather than the computer player's. There is no test of Caluculating: a new request replaces
    // the running search.
    if (PlayModeController::isOnLine()) {
        P::BaseForceValue = static_cast<int>(My_MaxPower);
        P::MaxRotatePower = My_MaxSpin;
        P::MaxDeviationAngle = My_MaxDeviationAngle;
        P::DeviationCycleTime = My_DeviationCycleTime;
        P::TrajectoryInk = My_TrajetoryInk;
    }
    if (maxAISolves) {
        maxAISolves->clear();
    }
    BeginSearch(false);
}

void AIBase::BeginSearch(bool logs) {
    // A PerformanceOver left from the previous turn would let the new coroutine pass its waiting
    // step at once, so both flags are cleared before the task starts.
    ReadyForShot = false;
    PerformanceOver = false;
    Caluculating = true;
    if (!initTableEdges) {
        InitTableEdges();
    }
    maxAISolve.Clear();
    lastReplayed_ = Replayed::None;
    FackPerformanceTimes = 0;
    SelectHoleId = -1;
    if (_physicsPredictionManager != nullptr) {
        _physicsPredictionManager->CopyBallDataFromShotData();
    }
    // Must precede the task: LogicUpdate derives its turn factors from the size of targetList and
    // draws a fallback pocket from the refreshed list.
    RefreshTargets();
    RefreshTargetPockets();
    if (_currentTableManager != nullptr && !_currentTableManager->ballsListener.empty()) {
        WhiteBallPos = _currentTableManager->ballsListener[0]->PhysicsPosition;
    }
    OldWhiteBallPos = WhiteBallPos;
    // Scaled copy for the Lua side: a coordinate of 0.5 becomes 50000.
    LuaWhiteBallPos = WhiteBallPos * 100000.0f;
    if (logs) {
        if (EnableLog) {
            AppendSearchLog();
        }
        if (EnableScoreLog) {
            GameDebugUtils::ClearContent("AIScore");
            GameDebugUtils::AppendLog("AIScore", {"[AIScore] start"});
        }
    }
    if (_listener == nullptr) {
        logicTask_ = {};
        return;
    }
    // The old task is stopped before the new one starts, since both would write to the same
    // maxAISolve and flags.
    if (logicTask_) {
        _listener->StopTask(logicTask_);
    }
    logicTask_ = {};
    logicTask_ = _listener->StartTask(LogicUpdate());
}

void AIBase::StartAIShot() {
    // Update measures its delay from this moment.
    startAIShotTime = Engine::Time::time();
    IsAITurn = true;
}

void AIBase::Update() {
    const PlayMode mode = PlayModeController::playMode;
    bool acts = false;
    if (mode == PlayMode::PlayerAI || mode == PlayMode::AiOnline) {
        // Against a person the shot is held back until WaitForSecond_1 has passed since
        // StartAIShot and the turn is not player 0's. A battle of two computer players skips both
        // conditions.
        acts = IsAITurn && Engine::Time::time() - startAIShotTime > WaitForSecond_1 && _tableGameLogic != nullptr &&
               _tableGameLogic->TurnId != 0;
    } else if (mode == PlayMode::TwoAiBattle) {
        acts = IsAITurn;
    }
    // Waiting for ReadyForShot keeps an unfinished search from being released; LogicUpdate polls
    // PerformanceOver once a frame.
    if (acts && ReadyForShot) {
        PerformanceOver = true;
    }
}

void AIBase::OnDisable() {
    if (_listener != nullptr && logicTask_) {
        _listener->StopTask(logicTask_);
    }
    // Clearing the handle makes a second call do nothing, which matters because the destructor
    // calls this too.
    logicTask_ = {};
}

std::vector<MaxAISolve>* AIBase::GetAutoAimResult() {
    // The list exists only after Init with autoAim set. The caller gets a pointer to this player's
    // own vector, which the next CalculateAutoAim empties.
    if (!maxAISolves) {
        Engine::Debug::LogError("maxAISolves is null !!");
        return nullptr;
    }
    return maxAISolves.get();
}

void AIBase::ClearAutoAimResult() {
    maxAISolve.Clear();
    if (maxAISolves) {
        maxAISolves->clear();
    }
}

void AIBase::RefreshTargetList() {
    RefreshTargets();
    RefreshTargetPockets();
}

void AIBase::ChangeBallPivot(float px, float pz) {
    BallPivotX = px;
    BallPivotZ = pz;
}

Engine::Routine AIBase::LogicUpdate() {
    Physics::Physics& phy = Phy();

    // Step 1: turn factors.
    const int n = static_cast<int>(targetList.size());
    const float T = static_cast<float>(TotalTargetBallCount);
    // Progress through the targets: with a total of 7, seven left gives 0, four left 0.5 and one
    // left 1. None left gives slightly more than 1, which is why the uses below clamp it.
    roundParam = static_cast<float>(TotalTargetBallCount - n) / static_cast<float>(TotalTargetBallCount - 1);
    // Stays at 1 while this player has no more targets left than the opponent. With 2 more out of
    // 7 the base is 5/7, or about 0.71, before the exponent.
    moreLeftParam =
        PowF(1.0f - Clamp01(static_cast<float>(std::max(n - EnemyLeftBallCount, 0)) / T), P::AILeftMoreBallPow);
    IsFirstAI = false;
    // The random draw happens for aiType 0 alone, so the type also shifts every later draw of the
    // turn.
    if (AbilityParam.aiType == 0) {
        IsFirstAI =
            static_cast<float>(phy.getRand(1, 10000)) / 10000.0f <= Clamp01(PowF(roundParam, P::AIRoundNewBeePow));
    }
    {
        // An Elo-style curve in percent. A rating of 1600 gives the midpoint between the minimum
        // and maximum, 1200 gives 1/11 of the range above the minimum, and 2000 gives 10/11.
        const double chance = static_cast<double>(P::AIMissionAbilityMax - P::AIMissionAbilityMin) /
                                  (std::pow(10.0, (1600.0 - static_cast<double>(AI_Elo)) / 400.0) + 1.0) +
                              static_cast<double>(P::AIMissionAbilityMin);
        IsMissionRound = static_cast<double>(phy.getRand(0.0f, 100.0f)) < chance;
    }

    // Step 2: the solvers, in list order, each to completion.
    {
        const detail::EvaluationMemo::Scope reuse(*evaluations_);
        for (size_t i = 0; i < AiLogicSolvers.size(); ++i) {
            co_await AiLogicSolvers[i]->Solve();
        }
    }
    RestoreLastEvaluation();

    // Step 3: aiming and power error, checked by simulation.
    dAngle = 0.0f;
    tPowerRand = 0.0f;
    aDeviation = 0.0f;
    // Two error models exclude each other: 0 disturbs the chosen shot here and checks it by
    // simulation, while 1 or more adds a random deviation when the shot is fired. Otherwise the
    // three zeros above are published.
    if (P::DeviationSwitch == 0) {
        roundParam = Clamp01(PowF(roundParam, P::AIRoundDeviationPow));
        dAngle = phy.getRand(P::AIDeviationAngleLower, P::AIDeviationAngleUpper);
        if (phy.getRand(1, 1000) <= 500) {
            dAngle = -dAngle;
        }
        const float3 oriDir = Engine::normalizesafe(maxAISolve.cuePivot);
        const float3 deviationDir = Engine::normalizesafe(MathHelper::RotateVectorByUpAxis(oriDir, dAngle * Deg2Rad));
        const float3 deviationDir2 = Engine::normalizesafe(MathHelper::RotateVectorByUpAxis(oriDir, -dAngle * Deg2Rad));
        const float r = P::AIDeviationLevelBaseRatio;
        const float d = static_cast<float>(AI_Deviation);
        // A higher AI_Deviation means a smaller error. With r = 0.5, a value of 10 gives 0.5 for
        // both levels, while 8 gives 1.5 for power and 0.68 for aim.
        const float powerLevel = r + (1.0f - r) * (10.0f - d);
        const float aimLevel = r + (1.0f - r) * (1.0f - d * d / 100.0f);
        // Scales both errors. It is small early in the rack and when this player trails, and at 0
        // the power factor is exactly 1 and the aim offset is 0.
        const float spread = moreLeftParam * roundParam;
        tPowerRand = phy.getRand(1.0f - spread * P::AIPowerDeviationLower * powerLevel,
                                 1.0f + spread * P::AIPowerDeviationUpper * powerLevel);
        TempPower = tPowerRand * maxAISolve.power;
        if (TempPower < AI_MinPower) {
            TempPower = AI_MinPower;
        } else if (TempPower > AI_MaxPower) {
            TempPower = AI_MaxPower;
        }
        const float cueDeviation = spread * P::AITotalDeviation * 0.00001f * aimLevel * 10.0f;
        constexpr float regressionStep = 0.25f;
        constexpr int maxRegressionCount = 4;
        // Up to eight tries with the same power: the full offset on both sides, then 75, 50 and 25
        // percent of it. If none is accepted, the shot keeps its exact aim and power and
        // aDeviation stays 0.
        for (int k = 0; k < 2 * maxRegressionCount; ++k) {
            const float h = cueDeviation * (1.0f - regressionStep * static_cast<float>(k / 2));
            const float3 dir = oriDir + (k % 2 == 0 ? deviationDir : deviationDir2) * h;
            int my = 0;
            int ene = 0;
            // The direction is passed z first, then x. The published Cuex and Cuey follow the same
            // order.
            EvaluateAI(TempPower, maxAISolve.cueDisplacement.x, maxAISolve.cueDisplacement.y, 0.0f, dir.z, dir.x, my,
                       ene);
            if (AcceptErrorCandidate()) {
                maxAISolve.cuePivot = dir;
                maxAISolve.power = TempPower;
                aDeviation = h;
                break;
            }
            // Yields after each pair of sides, so at most two of these simulations run in one
            // frame.
            if (k % 2 == 1) {
                co_await Engine::EndOfFrame{};
            }
        }
    }

    // Step 4: publish. A pocket is drawn by index into the open pockets and published as
    // that pocket's id, so a locked pocket is never named.
    if (maxAISolve.holeId == -1 && !targetPocketListners.empty()) {
        // Used as an index, so the draw has to stay below the size passed as its upper bound.
        const int index = phy.getRand(0, static_cast<int>(targetPocketListners.size()));
        maxAISolve.holeId = targetPocketListners[static_cast<size_t>(index)]->id;
    }
    phi = 0.0f;
    x = BallPivotX = maxAISolve.cueDisplacement.x;
    z = BallPivotZ = maxAISolve.cueDisplacement.y;
    cueBallX = WhiteBallPos.x;
    cueBallZ = WhiteBallPos.z;
    Cuex = maxAISolve.cuePivot.z;
    Cuey = maxAISolve.cuePivot.x;
    holeId = maxAISolve.holeId;
    luaTargetBall = maxAISolve.targetBall;
    luaPhi = Fixed(phi);
    luaX = Fixed(x);
    luaZ = Fixed(z);
    luaCueBallX = Fixed(cueBallX);
    luaCueBallZ = Fixed(cueBallZ);
    luaCuex = Fixed(Cuex);
    luaCuey = Fixed(Cuey);
    luaHoleId = holeId;
    luaDeviationAngle = Fixed(dAngle);
    luaTempPowerRand = Fixed(tPowerRand);
    luaDirDeviation = Fixed(aDeviation);
    // Set only after the fields above are filled, because Update takes it as permission to release
    // the shot. Clearing Caluculating also lets CalculateAI start a new search, which stops this
    // task while it waits.
    ReadyForShot = true;
    Caluculating = false;

    // Step 5: wait until the match allows the shot.
    while (true) {
        if (PerformanceOver) {
            co_await Engine::WaitForSeconds{WaitForSecond_5};
            break;
        }
        co_await Engine::EndOfFrame{};
    }
    // Auto-aim only offers its result, so it leaves before any shot is fired and before the turn
    // flags change.
    if (isAutoAim) {
        co_return;
    }

    // Step 6: fire.
    const bool testMatch = PlayModeController::playMode == PlayMode::TwoAiBattle;
    float pivotx = 0.0f;
    float pivotz = 0.0f;
    shotDeviation = 0.0f;
    // A negative power marks a shot described by the vector v instead of a cue direction; x and z
    // are then passed on unswapped.
    if (maxAISolve.power < 0.0f) {
        Cuex = maxAISolve.v.x;
        Cuey = maxAISolve.v.z;
        luaCuex = Fixed(Cuex);
        luaCuey = Fixed(Cuey);
        luaDeviation = 0;
        pivotx = maxAISolve.v.x;
        pivotz = maxAISolve.v.z;
    } else {
        I = maxAISolve.power;
        luaI = Fixed(I);
        if (P::DeviationSwitch >= 1) {
            // Skill 10 gives no deviation, skill 4 up to 0.3 either way, and skill 0 up to 0.5.
            shotDeviation = (10.0f - static_cast<float>(AI_Deviation)) / 20.0f * phy.getRand(-1.0f, 1.0f);
        }
        luaDeviation = Fixed(shotDeviation);
        // Leaves the simulator holding the fired shot's outcome for the chalk record;
        // without a target ball there is no shot to re-check.
        if (maxAISolve.targetBall != nullptr) {
            preScoreCalculate(0.0f, I, x, z, phi, maxAISolve.cuePivot.z, maxAISolve.cuePivot.x,
                              maxAISolve.targetBall->ID, false, -1);
        }
        if (!testMatch) {
            if (EnableLog) {
                AppendResultLog();
                GameDebugUtils::WriteToFile("AI");
            }
            if (EnableScoreLog) {
                GameDebugUtils::WriteToFile("AIScore");
            }
        }
        pivotx = maxAISolve.cuePivot.z;
        pivotz = maxAISolve.cuePivot.x;
    }
    if (!testMatch) {
        // Comes after preScoreCalculate, whose simulated outcome it records, and before the
        // listener is told of the shot.
        SaveShotTypeForChalk();
        if (_listener != nullptr) {
            _listener->OnAIShot();
        }
    } else if (_listener != nullptr) {
        // A battle receives the whole shot as numbers, with the generator's seed, instead of the
        // plain OnAIShot notice.
        _listener->TwoAiBattleCalcResult(I, x, z, phi, pivotx, pivotz, shotDeviation, phy.randSeedAfterShot);
    }
    // Cleared last, so Update stops acting on this turn only once the shot has been handed over.
    IsAITurn = false;
    HasCalculateAI = false;
}

// ---- Debug lines ------------------------------------------------------------------------------------

void AIBase::AppendSearchLog() {
    const auto add = [](std::initializer_list<std::string_view> parts) { GameDebugUtils::AppendLog("AI", parts); };
    // Emptying the text first keeps one search per log; AppendResultLog later adds to the same
    // text before it is written out.
    GameDebugUtils::ClearContent("AI");
    add({"[AITest] Predict Manager Ball Pos: "});
    for (const BallListener* b : LiveBalls()) {
        add({"ID ", Num(b->ID), "  pos ", F7(b->PhysicsPosition)});
    }
    add({"[AITest] Predict Logic: "});
    if (_tableGameLogic != nullptr) {
        add({"TurnId ", Num(_tableGameLogic->TurnId), " RoundId ", Num(_tableGameLogic->RoundId), " TurnCount ",
             Num(_tableGameLogic->TurnCount)});
    }
    add({"[AITest] Predict state: "});
    // TableState dereferences the manager without a test of its own.
    if (_currentTableManager != nullptr) {
        const Rule::EightBallGameState& s = TableState();
        add({"[AITest] tableIsOpened: ", Bool(s.tableIsOpened)});
        add({"[AITest] playersHasBallType: ", Bool(s.playersHasBallType)});
        add({"[AITest] cueBallInHand: ", Bool(s.cueBallInHand)});
    }
    add({"[AITest] Rand: ", Num(Phy().randNow)});
    add({"[AITest] Calculate Param: "});
    add({"[AITest] AI_Punch ", Num(AI_Punch)});
    add({"[AITest] AI_PowerAccuracy ", Num(AI_PowerAccuracy)});
    add({"[AITest] AI_SpinAccuracy ", Num(AI_SpinAccuracy)});
    add({"[AITest] AI_SpinPreference ", Num(AI_SpinPreference)});
    add({"[AITest] AI_Deviation ", Num(AI_Deviation)});
    add({"[AITest] AI_CueFlip ", Num(AI_CueFlip)});
    add({"[AITest] AI_BallFlip ", Num(AI_BallFlip)});
    add({"[AITest] AI_Evaluate ", Num(AI_Evaluate)});
    add({"[AITest] AI_MaxPower ", Num(AI_MaxPower)});
    add({"[AITest] AI_MinPower ", Num(AI_MinPower)});
    add({"[AITest] AI_MaxSpin ", Num(AI_MaxSpin)});
    add({"[AITest] AI_TrajetoryInk ", Num(AI_TrajetoryInk)});
    add({"[AITest] AI_MaxDeviationAngle ", Num(AI_MaxDeviationAngle)});
    add({"[AITest] AI_DeviationCycleTime ", Num(AI_DeviationCycleTime)});
    add({"[AITest] SpinList: "});
    for (size_t k = 0; k < SpinList.size(); ++k) {
        add({"[AITest] i: ", Num(static_cast<int>(k)), " spin ", F7(SpinList[k])});
    }
    add({"[AITest] Target: "});
    for (size_t k = 0; k < targetList.size(); ++k) {
        add({"[AITest] i: ", Num(static_cast<int>(k)), " target ", Num(targetList[k]->ID)});
    }
}

void AIBase::AppendResultLog() {
    const auto add = [](std::initializer_list<std::string_view> parts) { GameDebugUtils::AppendLog("AI", parts); };
    add({"[AITest] CalculateResult: "});
    // Floats are logged beside their integer Lua copies, so a difference between the two sides can
    // be traced to the conversion.
    add({"[AITest] I: ", Num(I), " luaI: ", Num(luaI)});
    add({" x ", Num(x), " luaX ", Num(luaX)});
    add({" z ", Num(z), " luaZ ", Num(luaZ)});
    add({" cuex ", Num(Cuex), " luaCueX ", Num(luaCuex)});
    add({" cuez ", Num(Cuey), " luaCueZ ", Num(luaCuey)});
    add({" deviation ", Num(shotDeviation), " luaDeviation ", Num(luaDeviation)});
    add({" whiteballPos ", F7(WhiteBallPos), " luaWhiteBallPos ", detail::Vec(LuaWhiteBallPos)});
    add({" rand ", Num(Phy().randSeedAfterShot)});
}

} // namespace Voru::Core::AI
