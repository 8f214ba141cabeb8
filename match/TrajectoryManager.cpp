/*
 * Turns a predicted shot into the aiming lines on the table. While the prediction runs, the
 * collision and update callbacks count hits per ball and spend its ink, a drawing length; StopBall
 * halts a ball whose ink is gone and notes the frame. ShowPrediction then walks the recorded
 * steps, splits the paths into polylines at contacts and raises needRefreshTrajectory, and
 * LateUpdate draws and scrolls them. The per-ball arrays are indexed by ball ID, with the cue ball
 * at 0. Init must size them first, and ResetBeforePredic must run before each prediction, or hits,
 * stops and lines pile up.
 */
#include "match/TrajectoryManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "match/GameManager.h"
#include "match/guideline/Trajectory.h"
#include "match/guideline/TrajectoryObjVoru.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/PredictionResult.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/LogBuffers.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/math/Angles.h"
#include "playback/Ball.h"
#include "rules/BaseGameLogic.h"
#include "rules/ChalkType.h"
#include "rules/PlayModeController.h"
#include "rules/PlayerController.h"
#include "simulation/IPredictionMatchManager.h"
#include "simulation/IPredictionSceneRoot.h"
#include "simulation/PhysicsPredictionBase.h"

using Engine::float4;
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

TrajectoryManager::TrajectoryManager() = default;

TrajectoryManager::~TrajectoryManager() {
    // The test keeps an old manager from unregistering a newer one: if B woke after A, Current()
    // is B, and the end of A leaves it alone.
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
    // The pieces die with this object's children.
    trajectoryVoru.reset();
    ballCheckerVoru.clear();
    ballCheckersShown.clear();
    trajectoryParent.clear();
    ballCheckerParent = nullptr;
}

void TrajectoryManager::Init() {
    const auto* root = PhysicsPrediction::IPredictionSceneRoot::Current();
    Init(root != nullptr ? root->GetBallCount() : 16);
}

void TrajectoryManager::Init(int ballCount) {
    const auto n = static_cast<size_t>(std::max(ballCount, 0));
    const auto& hitBoard = PhysicsStaticParams::TrajectoryHitBoardCount;
    // Balls past the end of the constants list keep a limit of 1. With 16 balls and a list of two
    // values, balls 2 to 15 reach their limit at the first hit.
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
    // The collision price is converted to a drawing length, the same unit as the distance taken
    // from showInk each frame, so both can be subtracted from one budget.
    InkCollideConsume = GetDrawLengthByInk(PhysicsStaticParams::TrajectoryCollideConsume);
    trajectoryThetaMin = PhysicsStaticParams::TrajectoryCollideThetaMin * Deg2Rad;
    trajectoryThetaMax = PhysicsStaticParams::TrajectoryCollideThetaMax * Deg2Rad;
    trajectoryCollideDeclineA = PhysicsStaticParams::TrajectoryCollideDeclineA;
    trajectoryCollideDeclineB = PhysicsStaticParams::TrajectoryCollideDeclineB;
    if (gameObject() != nullptr) {
        BuildDrawing(static_cast<int>(n));
    }
}

namespace {

Engine::GameObject* MakeLineTemplate(const char* name, Engine::Transform& parent) {
    auto* obj = Engine::GameObject::Create(name, &parent);
    obj->AddComponent<Engine::LineRenderer>();
    obj->AddComponent<Trajectory>();
    obj->SetActive(false);
    return obj;
}

} // namespace

// The lists and trajectoryVoru are let go before the parents are destroyed, because they refer to
// objects below those parents. The line and ball checker templates are not touched, so
// BuildDrawing can use them again.
void TrajectoryManager::ClearDrawing() {
    trajectoryVoru.reset();
    ballCheckerVoru.clear();
    ballCheckersShown.clear();
    for (auto* parent : trajectoryParent) {
        if (parent != nullptr) {
            Engine::Object::DestroyImmediate(parent->gameObject());
        }
    }
    trajectoryParent.clear();
    if (ballCheckerParent != nullptr) {
        Engine::Object::DestroyImmediate(ballCheckerParent->gameObject());
        ballCheckerParent = nullptr;
    }
}

void TrajectoryManager::BuildDrawing(int ballCount) {
    ClearDrawing();
    Engine::Transform& self = transform();
    if (CueBallTrajectoryPre == nullptr) {
        CueBallTrajectoryPre = MakeLineTemplate("CueBallTrajectoryPre", self);
    }
    if (OtherTrajectoryPre == nullptr) {
        OtherTrajectoryPre = MakeLineTemplate("OtherTrajectoryPre", self);
    }
    if (ballCheckerPrefab == nullptr) {
        ballCheckerPrefab = Engine::GameObject::Create("BallChecker", &self);
        ballCheckerPrefab->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Sphere);
        ballCheckerPrefab->SetActive(false);
    }
    float3 cueScale{1.0f, 1.0f, 1.0f};
    // Line scale and width follow the cue ball's view. Without that view the scale is 1 and the
    // width 0.06; a view scaled to 2 gives 0.12.
    if (GameManager* root = GameManager::Instance(); root != nullptr && !root->ballViews.empty()) {
        if (auto* cue = root->ballViews[0]; cue != nullptr && cue->gameObject() != nullptr) {
            cueScale = cue->transform().localScale();
        }
    }
    CueBallTrajectoryPre->transform().SetLocalScale(cueScale * 0.06f);
    OtherTrajectoryPre->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    trajectoryWidth = 0.06f * cueScale.x;
    ballColors = BallColor::Load();

    for (int i = 0; i < ballCount; ++i) {
        auto* parent = Engine::GameObject::Create("TrajectoryParent " + std::to_string(i), &self);
        parent->transform().SetLocalPosition(float3::zero());
        parent->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        parent->transform().SetLocalRotation(Engine::quaternion::identity());
        trajectoryParent.push_back(&parent->transform());
    }
    auto* checkers = Engine::GameObject::Create("BallCheckerParent", &self);
    checkers->transform().SetLocalPosition({0.0f, -0.001f, 0.0f});
    ballCheckerParent = &checkers->transform();
    trajectoryVoru = std::make_unique<TrajectoryObjVoru>(CueBallTrajectoryPre, OtherTrajectoryPre, trajectoryParent);
}

float TrajectoryManager::GetDrawLengthByInk(float Ink) const {
    return PhysicsStaticParams::TrajectoryInkToLengthA * Ink + PhysicsStaticParams::TrajectoryInkToLengthB;
}

// Array sizes stay as Init set them. inkLerp is left alone, since ShowPrediction looks at it only
// for a ball whose inkShowFrames is not -1, and StopBall writes both together.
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
    // Clearing here means the buffer holds one prediction: this state first, then the events
    // ShowPrediction appends under the same tag.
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

// The steps depend on their order. AddHitCount leaves the new count in tempInt for the two
// CheckCanCollide calls, and the chalk check comes before those calls so that an extra hit granted
// by this contact already applies to it.
void TrajectoryManager::OnCollideBall(BallListener& activeBall, BallListener& passiveBall, int frameIndex) {
    AddHitCount(activeBall.ID, BallEventType::BallHitBall, passiveBall.ID);
    CheckTriggerOtherChalk(activeBall, passiveBall);
    CheckCanCollide(tempInt, activeBall);
    CheckCanCollide(tempInt, passiveBall);

    const float3 p = activeBallV;
    const float3 q = passiveBall.v;
    // One square root of the multiplied squares gives the product of both lengths. If either
    // vector is almost zero there is no angle and theta stays 0; the clamp keeps a rounded
    // 1.0000001 from making acos return NaN. Perpendicular vectors give 90 degrees.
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

// A cushion contact costs no ink. CheckInkLow may even raise what is left, so that the rebound can
// still be drawn.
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

// A pocket counts towards the hit limit, but it neither triggers a chalk nor tops up the ink.
void TrajectoryManager::OnBallInHole(BallListener& ball, int /*frameIndex*/) {
    AddHitCount(ball.ID, BallEventType::BallHitPocket, -1);
    CheckCanCollide(tempInt, ball);
}

// For a distance, value is a length; otherwise it is a factor on InkCollideConsume. With 5 ink
// left, a factor of 0.5 and a collision length of 4, the price is 2 and 3 remain.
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
        // The minimum is applied before the test below, so when it is above 0 a collision cannot
        // use up the ink, and it takes distance travelled to end the line.
        CheckInkLow(ball);
    }
    if (ball.showInk > 0.0f) {
        return;
    }
    StopBall(ball, value, frameCount);
}

// The first stop in a prediction wins: once inkShowFrames holds a frame, later calls return early.
// value must be the length just subtracted, as the covered fraction is worked out from it: a step
// of 2 that leaves showInk at -0.5 gives -0.5 / 2 + 1 = 0.75.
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

// theta comes in degrees and is limited to the range set in Init. The passive ball is priced at
// the mirrored angle, so what one pays more the other pays less: with A = 1, B = 0, limits 0.2 and
// 1.4 and t = 0.5, the factors are 0.5 for the active ball and 1.1 for the passive one.
void TrajectoryManager::CollideConsumeInk(BallListener& activeBall, BallListener& passiveBall, float theta,
                                          int frameCount) {
    float t = theta * Deg2Rad;
    // NaN would pass through std::clamp unchanged and spoil both inks, so it is replaced by the
    // lower limit first.
    t = std::isnan(t) ? trajectoryThetaMin : std::clamp(t, trajectoryThetaMin, trajectoryThetaMax);
    activeBallCost = trajectoryCollideDeclineB + trajectoryCollideDeclineA * t;
    passiveBallCost =
        trajectoryCollideDeclineB + trajectoryCollideDeclineA * (trajectoryThetaMin + trajectoryThetaMax - t);
    // The struck ball inherits the ink before either price is taken; one line later it would
    // inherit the active ball's charge as well.
    passiveBall.showInk = activeBall.showInk;
    ConsumeInk(activeBall, activeBallCost, frameCount, false);
    ConsumeInk(passiveBall, passiveBallCost, frameCount, false);
}

// Leaves the prices in the two cost fields without spending ink. Unlike in CollideConsumeInk,
// theta is in radians and is not limited.
void TrajectoryManager::GetCollideDecline(float theta) {
    activeBallCost = trajectoryCollideDeclineB + trajectoryCollideDeclineA * theta;
    passiveBallCost =
        trajectoryCollideDeclineB + trajectoryCollideDeclineA * (trajectoryThetaMin + trajectoryThetaMax - theta);
}

// The result goes out through tempInt, which the callers read right after. A struck ball takes
// over the active ball's count, whatever its own was: active 2 becomes 3, and the target is set to
// 3.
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

// A count at or above the limit ends the ball's collisions: a limit of 1.5 lets the first hit pass
// and acts on the second. A pending extra hit spares one kind of collision for this call.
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

// Asking has a side effect: a true result clears the flag, so one grant covers one check.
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

// A set playerController decides alone, even when it has no current player. Otherwise the player
// comes from the prediction scene's game logic, and a gap in that chain gives null, which the
// chalk checks take as no extra hit.
const Voru::Core::Rule::PlayerGameData* TrajectoryManager::ShootingPlayer() const {
    if (playerController != nullptr) {
        return playerController->CurrentPlayer();
    }
    auto* root = PhysicsPrediction::IPredictionSceneRoot::Current();
    auto* game = root != nullptr ? root->GetGame() : nullptr;
    const auto* logic = game != nullptr ? game->GetGameLogic() : nullptr;
    return logic != nullptr ? logic->PlayerData.CurrentPlayer() : nullptr;
}

// Acts on the cue ball's first contact. cueBallHitSomeThing is shared with CheckTriggerKickChalk,
// so whichever comes first, ball or cushion, uses up the chance for both. It is set before the
// player is looked up, so a missing player does not leave the chance open.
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
    // Split, combo helps the struck ball and carom the cue ball; unsplit, either chalk gives both
    // of them the extra ball contact.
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

// Serves a cue ball that meets a cushion before a ball. With a limit of 1 the cushion hit already
// reaches it; the flag set here makes CheckCanCollide leave canCollideBall alone once, while
// canCollideBoundary is switched off.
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

// trajectoryPositions[ballId] is a list of polylines, and points go to the last one. A ball with
// no polyline gets one even when none was asked for, so back() is valid below.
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

// Pulls the last point back along its segment: from 0 to 4 with lerp 0.75 it ends at 3.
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
    // A repeated ID would make ScrollTrajectory move that ball's offsets twice in a frame.
    if (std::find(showTrajectoryBallIds.begin(), showTrajectoryBallIds.end(), ballId) == showTrajectoryBallIds.end()) {
        showTrajectoryBallIds.push_back(ballId);
    }
}

// Speed k goes with polyline k, so a call has to be paired with a SetTrajectoryPositions call that
// opens a new list.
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

// Takes the events of a step before its ball positions, so that a contact point lands on the line
// ahead of where the ball ends the step. With fewer than two steps it returns and changes nothing.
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
    // True once the first ball contact was with a ball that FindException picks out; the lines
    // then end at that contact and further steps are dropped.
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
            // The comparison is strict: events in the step where the ink ran out still count,
            // later ones do not.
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
                // The first ball contact alone is judged; later ones still add a ghost but leave
                // findException as it is.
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
            // The contact point closes the current polyline and, further down, opens the next one,
            // so the pieces meet without a gap. On a wrong target the line is closed and no new
            // one begins.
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
                // Balls at 0.1 or slower add no points here, so a ball lying still does not open a
                // line.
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
                // Zero marks the cut as made; a later step then takes the branch above instead of
                // shortening the segment again.
                inkLerp[id] = 0.0f;
            }
        }
    }
    needRefreshTrajectory = true;
}

// Reuses a pooled ghost first and clones the template when the pool is empty; null if the template
// or its parent is missing.
Engine::MeshRenderer* TrajectoryManager::SpawnBallChecker() {
    Engine::MeshRenderer* ghost = nullptr;
    if (!ballCheckerVoru.empty()) {
        ghost = ballCheckerVoru.back();
        ballCheckerVoru.pop_back();
    } else {
        if (ballCheckerPrefab == nullptr || ballCheckerParent == nullptr) {
            return nullptr;
        }
        auto* obj = Engine::GameObject::Instantiate(*ballCheckerPrefab, ballCheckerParent);
        obj->SetActive(true);
        ghost = obj->GetComponent<Engine::MeshRenderer>();
        if (ghost == nullptr) {
            ghost = obj->AddComponent<Engine::MeshRenderer>();
        }
    }
    ghost->material().SetColor("TintColor", ballColors.ballChecker_correct);
    ballCheckersShown.push_back(ghost);
    return ghost;
}

void TrajectoryManager::DespawnBallCheckers() {
    for (auto* ghost : ballCheckersShown) {
        // Ghosts are hidden by distance and stay active, so SpawnBallChecker can hand them out
        // again without switching them on.
        ghost->transform().SetPosition({10000.0f, 10000.0f, 10000.0f});
        ballCheckerVoru.push_back(ghost);
    }
    ballCheckersShown.clear();
}

// Refreshing comes first so that pieces spawned in this frame get their texture offsets in the
// same frame.
void TrajectoryManager::LateUpdate() {
    if (needRefreshTrajectory) {
        RefreshTrajectory();
    }
    ScrollTrajectory(Engine::Time::deltaTime());
}

// Lowering the flag drops a redraw that is still waiting, which would bring the lines back in the
// next LateUpdate.
void TrajectoryManager::HideTrajectory() {
    if (trajectoryVoru) {
        trajectoryVoru->DespawnAll();
    }
    DespawnBallCheckers();
    needRefreshTrajectory = false;
}

void TrajectoryManager::RefreshTrajectory() {
    needRefreshTrajectory = false;
    if (!trajectoryVoru) {
        return;
    }
    DespawnBallCheckers();
    for (int id = 0; id < static_cast<int>(trajectoryPositions.size()); ++id) {
        DrawBall(id);
    }
    ballCheckerAddY = 0.0f;
    const float4 tint = findException ? ballColors.ballChecker_incorrect : ballColors.ballChecker_correct;
    for (const float3& p : ballCheckerPositions) {
        Engine::MeshRenderer* ghost = SpawnBallChecker();
        if (ghost == nullptr) {
            break;
        }
        // Each ghost a little higher than the last, so overlapping ghosts do not flicker.
        ballCheckerAddY += 0.0001f;
        ghost->transform().SetPosition(p + float3{0.0f, 1.0f, 0.0f} * ballCheckerAddY);
        ghost->material().SetColor("TintColor", tint);
    }
}

// In the piece list the permanent piece comes last and the regular ones stand before it, so size -
// 1 is their number. Three polylines need three regular pieces, and the permanent one is then
// emptied.
void TrajectoryManager::DrawBall(int ballId) {
    std::vector<Trajectory*>* used = trajectoryVoru->GetSpawnDic(ballId);
    const auto& lines = trajectoryPositions[static_cast<size_t>(ballId)];
    if (lines.empty()) {
        if (used != nullptr) {
            trajectoryVoru->Despawn(ballId, *used);
        }
        return;
    }
    if (used == nullptr || used->empty()) {
        return; // no permanent piece: a ball beyond the drawing's parents
    }
    // One polyline: the permanent piece draws it. More: one regular piece each.
    const int wanted = lines.size() == 1 ? 0 : static_cast<int>(lines.size());
    // Both loops read the size again each round, so they depend on Spawn and Despawn changing the
    // list that used points to. A failed Spawn ends the loop instead of repeating forever.
    while (static_cast<int>(used->size()) - 1 < wanted) {
        if (trajectoryVoru->Spawn(ballId) == nullptr) {
            break;
        }
    }
    while (static_cast<int>(used->size()) - 1 > wanted) {
        int index = static_cast<int>(used->size()) - 2;
        trajectoryVoru->Despawn(ballId, (*used)[static_cast<size_t>(index)], index);
    }
    Trajectory* permanent = used->back();
    const int regular = static_cast<int>(used->size()) - 1;
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
        Trajectory* piece = wanted == 0 ? permanent : (k < regular ? (*used)[static_cast<size_t>(k)] : nullptr);
        if (piece == nullptr) {
            continue;
        }
        const auto& line = lines[static_cast<size_t>(k)];
        const bool last = k + 1 == static_cast<int>(lines.size());
        if (last && line.size() >= 2 && line.size() <= 5) {
            // A short last piece is drawn straight, with enough points for the texture.
            straight_.resize(6);
            const float3 a = line.front();
            const float3 b = line.back();
            for (int j = 0; j < 6; ++j) {
                // j = 0 gives the start and j = 5 the end; from 0 to 10 the points are 0, 2, 4, 6,
                // 8 and 10.
                straight_[static_cast<size_t>(j)] = a + (b - a) * (static_cast<float>(j) / 5.0f);
            }
            piece->SetPositions(straight_);
        } else {
            piece->SetPositions(line);
        }
    }
    if (wanted != 0) {
        permanent->SetPositionCount(0);
    }
    const int count = static_cast<int>(used->size());
    for (int k = 0; k < count; ++k) {
        Trajectory& piece = *(*used)[static_cast<size_t>(k)];
        SetBallPathColor(ballId, piece);
        piece.SetWidth(ballId, trajectoryWidth);
        // The last regular piece and the permanent one fade out: with 4 pieces, indexes 2 and 3.
        // The cue ball's first piece is excepted, so its single line does not fade.
        const bool fadeOut = k >= count - 2 && !(ballId == 0 && k == 0);
        piece.SetFadeOut(k == 0, fadeOut);
    }
}

void TrajectoryManager::SetBallPathColor(int ballId, Trajectory& piece) {
    const BallColor& c = ballColors;
    const bool cue = ballId == 0;
    const bool wrong = cue ? findException : (FindException ? FindException(ballId) : false);
    piece.SetBgColor(wrong ? (cue ? c.ballPath_bg_incorrect_cueBall : c.ballPath_bg_incorrect_otherBall)
                           : c.ballPath_bg_correct);
    // In nine-ball the other balls keep the correct outline even when wrong; their background
    // still changes.
    if (Voru::Core::Rule::PlayModeController::isNineBall()) {
        piece.SetOutlineColor(cue && wrong ? c.ballPath_outline_incorrect_cueBall : c.ballPath_outline_correct);
    } else {
        piece.SetOutlineColor(
            wrong ? (cue ? c.ballPath_outline_incorrect_cueBall : c.ballPath_outline_incorrect_otherBall)
                  : c.ballPath_outline_correct);
    }
    if (cue && wrong) {
        piece.SetMarkerColor(c.ballPath_marker_incorrect, c.ballPath_marker_incorrect_alphaMulti);
    } else if (ballId < static_cast<int>(c.ballColors.size()) &&
               ballId < static_cast<int>(c.ballColorAlphaMultis.size())) {
        piece.SetMarkerColor(c.ballColors[static_cast<size_t>(ballId)],
                             c.ballColorAlphaMultis[static_cast<size_t>(ballId)]);
    } else {
        piece.SetMarkerColor(c.ballPath_marker_incorrect, c.ballPath_marker_incorrect_alphaMulti);
    }
}

void TrajectoryManager::ScrollTrajectory(float deltaTime) {
    for (int id : showTrajectoryBallIds) {
        auto speeds = trajectorySpeeds.find(id);
        auto offsets = trajectoryOffsets.find(id);
        if (speeds == trajectorySpeeds.end() || offsets == trajectoryOffsets.end()) {
            continue;
        }
        const size_t pieces = std::min(speeds->second.size(), offsets->second.size());
        // An object ball with a single piece scrolls at its own factor; one with two or more
        // pieces shares the cue ball's.
        const float factor = id != 0 && speeds->second.size() < 2 ? trajectorySpeedOther : trajectorySpeedCueBall;
        for (size_t k = 0; k < pieces; ++k) {
            float& offset = offsets->second[k];
            offset -= deltaTime * speeds->second[k] * factor;
            if (trajectoryVoru) {
                // fmod keeps the sign and drops whole turns, so -1.25 is passed on as -0.25; the
                // stored offset itself is not wrapped.
                trajectoryVoru->SetOffset(id, static_cast<int>(k), std::fmod(offset, 1.0f));
            }
        }
    }
}
