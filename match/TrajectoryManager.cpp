#include "match/TrajectoryManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/PredictionResult.h"
#include "platform/engine/LogBuffers.h"
#include "platform/engine/Transform.h"
#include "platform/math/Angles.h"
#include "rules/BaseGameLogic.h"
#include "rules/ChalkType.h"
#include "rules/PlayerController.h"
#include "simulation/IPredictionMatchManager.h"
#include "simulation/IPredictionSceneRoot.h"
#include "simulation/PhysicsPredictionBase.h"

using Voru::Core::Physics::PhysicsStaticParams;
using Voru::Core::Rule::ChalkType;

namespace {

using Engine::Deg2Rad;
using Engine::Rad2Deg;
constexpr const char* LogTag = "Trajectory";

std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

bool LogOn() {
    return PhysicsPrediction::PhysicsPredictionBase::EnableLog || Voru::Core::Physics::Physics::EnableLog;
}

bool HasChalk(const Voru::Core::Rule::PlayerGameData& player, ChalkType chalk) {
    return std::find(player.ActiveChalks.begin(), player.ActiveChalks.end(), chalk) != player.ActiveChalks.end();
}

} // namespace

TrajectoryManager::~TrajectoryManager() {
    if (Current() == this) {
        SetCurrent(nullptr);
    }
}

void TrajectoryManager::Awake() {
    SetCurrent(this);
}

void TrajectoryManager::OnDestroy() {
    if (Current() == this) {
        SetCurrent(nullptr);
    }
}

void TrajectoryManager::Init() {
    const auto* root = PhysicsPrediction::IPredictionSceneRoot::Current();
    Init(root != nullptr ? root->GetBallCount() : 16);
}

void TrajectoryManager::Init(int ballCount) {
    const auto n = static_cast<size_t>(std::max(ballCount, 0));
    const auto& hitBoard = PhysicsStaticParams::TrajectoryHitBoardCount;
    maxHitCount.assign(n, 1.0f);
    for (size_t i = 0; i < n && i < hitBoard.size(); ++i) {
        maxHitCount[i] = hitBoard[i];
    }
    extraHit.assign(n, ExtraHitType::None);
    hitCount.assign(n, 0);
    showFrames.assign(n, -1);
    inkShowFrames.assign(n, -1);
    inkLerp.assign(n, 0.0f);
    trajectoryPositions.assign(n, {});
    InkCollideConsume = GetDrawLengthByInk(PhysicsStaticParams::TrajectoryCollideConsume);
    trajectoryThetaMin = PhysicsStaticParams::TrajectoryCollideThetaMin * Deg2Rad;
    trajectoryThetaMax = PhysicsStaticParams::TrajectoryCollideThetaMax * Deg2Rad;
    trajectoryCollideDeclineA = PhysicsStaticParams::TrajectoryCollideDeclineA;
    trajectoryCollideDeclineB = PhysicsStaticParams::TrajectoryCollideDeclineB;
}

float TrajectoryManager::GetDrawLengthByInk(float Ink) const {
    return PhysicsStaticParams::TrajectoryInkToLengthA * Ink + PhysicsStaticParams::TrajectoryInkToLengthB;
}

void TrajectoryManager::ResetBeforePredic() {
    firstHitBall = false;
    hitSomething = false;
    findException = false;
    cueBallHitSomeThing = false;
    firstHitBallID = -1;
    ballCheckerAddY = 0.0f;
    std::fill(hitCount.begin(), hitCount.end(), 0);
    std::fill(showFrames.begin(), showFrames.end(), -1);
    std::fill(inkShowFrames.begin(), inkShowFrames.end(), -1);
    showTrajectoryBallIds.clear();
    // Only the speeds: the scroll offsets persist, so the line texture does not jump
    // when the aim changes.
    for (auto& [id, speeds] : trajectorySpeeds) {
        speeds.clear();
    }
    for (auto& lines : trajectoryPositions) {
        lines.clear();
    }
    ballCheckerPositions.clear();
    std::fill(extraHit.begin(), extraHit.end(), ExtraHitType::None);
    if (LogOn()) {
        LogState();
    }
}

void TrajectoryManager::LogState() const {
    Engine::LogBuffers::Clear(LogTag);
    Engine::LogBuffers::AppendLog(LogTag, {"[TrajectoryManager] ResetBeforePredict:"});
    std::string maxHits;
    for (size_t i = 0; i < maxHitCount.size(); ++i) {
        maxHits += (i ? "," : "") + Num(maxHitCount[i]);
    }
    Engine::LogBuffers::AppendLog(LogTag, {"maxHitCount:", maxHits, "  showCountPercentage:", Num(showCountPercentage),
                                           "  InkCollideConsume:", Num(InkCollideConsume), "  trajectoryThetaMin:",
                                           Num(trajectoryThetaMin), "  trajectoryThetaMax:", Num(trajectoryThetaMax),
                                           "  trajectoryCollideDeclineA:", Num(trajectoryCollideDeclineA),
                                           "  trajectoryCollideDeclineB:", Num(trajectoryCollideDeclineB)});
    for (size_t i = 0; i < hitCount.size(); ++i) {
        const std::string idx = std::to_string(i);
        Engine::LogBuffers::AppendLog(LogTag, {"hitCount", idx, ":", std::to_string(hitCount[i])});
        Engine::LogBuffers::AppendLog(LogTag, {"showFrames", idx, ":", std::to_string(showFrames[i])});
        Engine::LogBuffers::AppendLog(LogTag, {"inkShowFrames", idx, ":", std::to_string(inkShowFrames[i])});
        Engine::LogBuffers::AppendLog(LogTag, {"inkLerp", idx, ":", Num(inkLerp[i])});
    }
}

void TrajectoryManager::OnUpdateBall(BallListener& ball, int frameIndex) {
    ConsumeInk(ball, ball.frameMoveDistance, frameIndex, true);
}

void TrajectoryManager::OnCollideBall(BallListener& activeBall, BallListener& passiveBall, int frameIndex) {
    AddHitCount(activeBall.ID, BallEventType::BallHitBall, passiveBall.ID);
    CheckTriggerOtherChalk(activeBall, passiveBall);
    CheckCanCollide(tempInt, activeBall);
    CheckCanCollide(tempInt, passiveBall);

    const float3 p = activeBallV;
    const float3 q = passiveBall.v;
    const float m = std::sqrt(Engine::lengthsq(p) * Engine::lengthsq(q));
    float theta = 0.0f;
    if (!(m < 1e-15f)) {
        theta = std::acos(std::clamp(Engine::dot(p, q) / m, -1.0f, 1.0f)) * Rad2Deg;
    }
    CollideConsumeInk(activeBall, passiveBall, theta, frameIndex);

    if (!firstHitBall) {
        firstHitBall = true;
        firstHitBallID = passiveBall.ID;
    }
}

void TrajectoryManager::OnCollideBoundary(BallListener& ball, int /*frameIndex*/) {
    AddHitCount(ball.ID, BallEventType::BallHitBoundary, -1);
    CheckTriggerKickChalk(ball);
    CheckCanCollide(tempInt, ball);
    CheckInkLow(ball);
}

void TrajectoryManager::OnCollideCorner(BallListener& ball, int /*frameIndex*/) {
    AddHitCount(ball.ID, BallEventType::BallHitCorner, -1);
    CheckTriggerKickChalk(ball);
    CheckCanCollide(tempInt, ball);
    CheckInkLow(ball);
}

void TrajectoryManager::OnCollideInBoundary(BallListener& ball, int /*frameIndex*/) {
    AddHitCount(ball.ID, BallEventType::BallHitInBoundary, -1);
    CheckTriggerKickChalk(ball);
    CheckCanCollide(tempInt, ball);
    CheckInkLow(ball);
}

void TrajectoryManager::OnBallInHole(BallListener& ball, int /*frameIndex*/) {
    AddHitCount(ball.ID, BallEventType::BallHitPocket, -1);
    CheckCanCollide(tempInt, ball);
}

void TrajectoryManager::ConsumeInk(BallListener& ball, float value, int frameCount, bool isDistance) {
    // A ball not touched since it was placed (the cue ball before its first contact)
    // draws for free.
    if (ball.hitShapeId == -2) {
        return;
    }
    if (isDistance) {
        ball.showInk -= value;
    } else {
        value *= InkCollideConsume;
        ball.showInk -= value;
        CheckInkLow(ball);
    }
    if (ball.showInk > 0.0f) {
        return;
    }
    StopBall(ball, value, frameCount);
}

void TrajectoryManager::StopBall(BallListener& ball, float value, int frameCount) {
    if (!ValidBall(ball.ID) || inkShowFrames[ball.ID] != -1) {
        return;
    }
    inkShowFrames[ball.ID] = frameCount;
    ball.v = float3::zero();
    ball.w = float3::zero();
    // showInk <= 0 here: the part of the step the ink still covered. A step that
    // moved nothing is covered whole (and 0/0 would give NaN).
    inkLerp[ball.ID] = value != 0.0f ? ball.showInk / value + 1.0f : 1.0f;
    ball.canCollideBall = false;
    ball.canCollideBoundary = false;
}

void TrajectoryManager::CollideConsumeInk(BallListener& activeBall, BallListener& passiveBall, float theta,
                                          int frameCount) {
    float t = theta * Deg2Rad;
    t = std::isnan(t) ? trajectoryThetaMin : std::clamp(t, trajectoryThetaMin, trajectoryThetaMax);
    activeBallCost = trajectoryCollideDeclineB + trajectoryCollideDeclineA * t;
    passiveBallCost =
        trajectoryCollideDeclineB + trajectoryCollideDeclineA * (trajectoryThetaMin + trajectoryThetaMax - t);
    passiveBall.showInk = activeBall.showInk;
    ConsumeInk(activeBall, activeBallCost, frameCount, false);
    ConsumeInk(passiveBall, passiveBallCost, frameCount, false);
}

void TrajectoryManager::GetCollideDecline(float theta) {
    activeBallCost = trajectoryCollideDeclineB + trajectoryCollideDeclineA * theta;
    passiveBallCost =
        trajectoryCollideDeclineB + trajectoryCollideDeclineA * (trajectoryThetaMin + trajectoryThetaMax - theta);
}

void TrajectoryManager::AddHitCount(int ballId, BallEventType eventType, int targetId) {
    if (!ValidBall(ballId)) {
        tempInt = 0;
        return;
    }
    tempInt = ++hitCount[ballId];
    if (eventType == BallEventType::BallHitBall && ValidBall(targetId)) {
        hitCount[targetId] = tempInt;
    }
}

void TrajectoryManager::CheckCanCollide(int count, BallListener& ball) {
    if (!ValidBall(ball.ID) || maxHitCount[ball.ID] > static_cast<float>(count)) {
        return;
    }
    if (!CheckHasExtraHit(ball, ExtraHitType::Ball)) {
        ball.canCollideBall = false;
    }
    if (!CheckHasExtraHit(ball, ExtraHitType::Boundary)) {
        ball.canCollideBoundary = false;
    }
}

bool TrajectoryManager::CheckHasExtraHit(const BallListener& ball, ExtraHitType type) {
    if (!ValidBall(ball.ID)) {
        return false;
    }
    ExtraHitType& flags = extraHit[ball.ID];
    if ((flags & type) != type) {
        return false;
    }
    flags = flags & ~type;
    return true;
}

const Voru::Core::Rule::PlayerGameData* TrajectoryManager::ShootingPlayer() const {
    if (playerController != nullptr) {
        return playerController->CurrentPlayer();
    }
    auto* root = PhysicsPrediction::IPredictionSceneRoot::Current();
    auto* game = root != nullptr ? root->GetGame() : nullptr;
    const auto* logic = game != nullptr ? game->GetGameLogic() : nullptr;
    return logic != nullptr ? logic->PlayerData.CurrentPlayer() : nullptr;
}

void TrajectoryManager::CheckTriggerOtherChalk(const BallListener& activeBall, const BallListener& passiveBall) {
    if (cueBallHitSomeThing || activeBall.ID != 0) {
        return;
    }
    cueBallHitSomeThing = true;
    const auto* player = ShootingPlayer();
    if (!player || !ValidBall(passiveBall.ID) || !ValidBall(0)) {
        return;
    }
    ExtraHitType& object = extraHit[passiveBall.ID];
    ExtraHitType& cue = extraHit[0];
    if (HasChalk(*player, ChalkType::BankChalk)) {
        object = object | ExtraHitType::Boundary;
    }
    if (PhysicsStaticParams::SplitChalkCaCo != 0) {
        if (HasChalk(*player, ChalkType::ComboChalk)) {
            object = object | ExtraHitType::Ball;
        }
        if (HasChalk(*player, ChalkType::CaromChalk)) {
            cue = cue | ExtraHitType::Ball;
        }
    } else if (HasChalk(*player, ChalkType::ComboChalk) || HasChalk(*player, ChalkType::CaromChalk)) {
        object = object | ExtraHitType::Ball;
        cue = cue | ExtraHitType::Ball;
    }
}

void TrajectoryManager::CheckTriggerKickChalk(const BallListener& ball) {
    if (cueBallHitSomeThing || ball.ID != 0) {
        return;
    }
    cueBallHitSomeThing = true;
    const auto* player = ShootingPlayer();
    if (!player || !ValidBall(0)) {
        return;
    }
    if (HasChalk(*player, ChalkType::KickChalk)) {
        extraHit[0] = extraHit[0] | ExtraHitType::Ball;
    }
}

void TrajectoryManager::CheckInkLow(BallListener& ball) {
    if (ball.showInk < PhysicsStaticParams::TrajectoryMinInkAfterCollide) {
        ball.showInk = PhysicsStaticParams::TrajectoryMinInkAfterCollide;
    }
}

Engine::float3 TrajectoryManager::ToWorld(float3 pos) const {
    return gameObject() ? transform().TransformPoint(pos) : pos;
}

void TrajectoryManager::SetTrajectoryPositions(int ballId, float3 pos, bool needNewList) {
    if (!ValidBall(ballId)) {
        return;
    }
    auto& lines = trajectoryPositions[ballId];
    if (needNewList || lines.empty()) {
        lines.emplace_back();
    }
    lines.back().push_back(ToWorld(pos));
}

void TrajectoryManager::SetTrajectoryLerpPosition(int ballId, float lerp) {
    if (!ValidBall(ballId) || trajectoryPositions[ballId].empty()) {
        return;
    }
    auto& line = trajectoryPositions[ballId].back();
    if (line.size() < 2) {
        return;
    }
    const float3 a = line[line.size() - 2];
    const float3 b = line.back();
    line.back() = a + (b - a) * lerp;
}

void TrajectoryManager::AddShowBall(int ballId) {
    if (std::find(showTrajectoryBallIds.begin(), showTrajectoryBallIds.end(), ballId) == showTrajectoryBallIds.end()) {
        showTrajectoryBallIds.push_back(ballId);
    }
}

void TrajectoryManager::AddTrajectorySpeed(int ballId, float speed) {
    trajectorySpeeds[ballId].push_back(speed);
    AddTrajectoryOffset(ballId);
}

void TrajectoryManager::AddTrajectoryOffset(int ballId) {
    auto& offsets = trajectoryOffsets[ballId];
    const size_t pieces = trajectorySpeeds[ballId].size();
    if (offsets.size() < pieces) {
        offsets.resize(pieces, 0.0f);
    }
}

void TrajectoryManager::ShowPrediction(const PredictionResult& prediction) {
    const auto& frames = prediction.allResults;
    if (frames.size() < 2 || hitCount.empty()) {
        return;
    }
    std::fill(hitCount.begin(), hitCount.end(), 0);
    const auto ballAt = [](const Voru::Core::Prediction::PredictionResultPerT& step,
                           int id) -> const Voru::Core::Prediction::BallInfo* {
        return id >= 0 && id < static_cast<int>(step.balls.size()) ? step.balls[id].get() : nullptr;
    };
    const auto inPlay = [&](const Voru::Core::Prediction::PredictionResultPerT& step, int id) {
        const auto* b = ballAt(step, id);
        return b && !b->ballIsOut && ValidBall(id);
    };

    AddShowBall(0);
    if (const auto* cue = ballAt(*frames[0], 0)) {
        AddTrajectorySpeed(0, Engine::length(cue->velocity));
        SetTrajectoryPositions(0, cue->physicsPosition, true);
    }

    const bool logging = LogOn();
    const auto wrongTarget = [this] { return hitSomething && findException; };
    for (size_t i = 0; i < frames.size(); ++i) {
        if (wrongTarget()) {
            break;
        }
        const auto& step = *frames[i];
        const int stepIndex = static_cast<int>(i);
        for (const auto* e : step.events) {
            if (!e) {
                continue;
            }
            const int id = e->ballId;
            if (ValidBall(id) && inkShowFrames[id] != -1 && stepIndex > inkShowFrames[id]) {
                continue;
            }
            if (wrongTarget()) {
                break;
            }
            switch (e->eventType) {
            case BallEventType::BallHitBall:
                hitPosV3 = e->ball1PhysicsPos;
                ballCheckerPositions.push_back(ToWorld(hitPosV3));
                AddShowBall(e->targetId);
                if (!hitSomething) {
                    hitSomething = true;
                    findException = FindException ? FindException(e->targetId) : false;
                }
                break;
            case BallEventType::BallHitCorner:
            case BallEventType::BallHitInBoundary:
                hitPosV3 = e->ball1PhysicsPos;
                ballCheckerPositions.push_back(ToWorld(hitPosV3));
                break;
            case BallEventType::BallHitBoundary:
                if (!ballAt(step, id)) {
                    continue;
                }
                hitPosV3 = e->ball1PhysicsPos;
                ballCheckerPositions.push_back(ToWorld(hitPosV3));
                break;
            case BallEventType::BallHitPocket:
                hitPosV3 = e->ball1PhysicsPos;
                break;
            default:
                continue;
            }
            if (logging) {
                const char* kind = e->eventType == BallEventType::BallHitBall       ? "[BallHitBall] ballid:"
                                   : e->eventType == BallEventType::BallHitBoundary ? "[BallHitBoundary] ballid:"
                                   : e->eventType == BallEventType::BallHitPocket
                                       ? "[BallHitPocket] ballid:"
                                       : "[BallHitCornerOrInBoundary] ballid:";
                Engine::LogBuffers::AppendLog(
                    LogTag, {kind, std::to_string(id), "  targetBallId:", std::to_string(e->targetId)});
            }
            if (!inPlay(step, id)) {
                continue;
            }
            SetTrajectoryPositions(id, hitPosV3, false);
            if (wrongTarget()) {
                continue;
            }
            AddTrajectorySpeed(id, Engine::length(ballAt(step, id)->velocity));
            SetTrajectoryPositions(id, hitPosV3, true);
            if (e->eventType == BallEventType::BallHitBall && inPlay(step, e->targetId)) {
                const auto* target = ballAt(step, e->targetId);
                AddTrajectorySpeed(e->targetId, Engine::length(target->velocity));
                SetTrajectoryPositions(e->targetId, target->physicsPosition, true);
            }
        }
        if (wrongTarget()) {
            continue;
        }
        for (int id = 0; id < static_cast<int>(hitCount.size()); ++id) {
            if (!inPlay(step, id)) {
                continue;
            }
            const auto* b = ballAt(step, id);
            if (inkShowFrames[id] == -1 || stepIndex < inkShowFrames[id] || inkLerp[id] == 0.0f) {
                const float speed = Engine::length(b->velocity);
                if (speed > 0.1f) {
                    if (trajectoryPositions[id].empty()) {
                        AddTrajectorySpeed(id, speed);
                        SetTrajectoryPositions(id, b->physicsPosition, true);
                    }
                    SetTrajectoryPositions(id, b->physicsPosition, false);
                }
            } else {
                // The step in which the ink ran out: the path ends at the covered fraction.
                SetTrajectoryLerpPosition(id, std::clamp(inkLerp[id], 0.0f, 1.0f));
                inkLerp[id] = 0.0f;
            }
        }
    }
    needRefreshTrajectory = true;
}
