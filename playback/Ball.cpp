/*
 * Shows one ball by copying the simulated state in its listener to the scene transform, and hands
 * the ball to the engine's rigid body while it drops into a pocket. Init comes first, as it sets
 * up the shadows, the collision subscription and the height limits the drop relies on. OnState
 * then switches between the two modes: EnterInPocket starts the drop, LateUpdate advances it frame
 * by frame until OnFinishedPocketAnimation parks the ball or passes it to a script, and
 * ExitFromPocket gives it back to the simulation.
 */
#include "playback/Ball.h"

#include <algorithm>
#include <cmath>

#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ReflectionProbe.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/TemplateProperties.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "playback/IPlaybackMatchManager.h"
#include "playback/IPlaybackSceneRoot.h"
#include "playback/LayerHelper.h"
#include "playback/PhysicsManager.h"
#include "resources/GfxManager.h"
#include "rules/BaseGameLogic.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionBase.h"

namespace BallVoru::Mechanics {

namespace {

using Engine::float3;
using PhysicsPrediction::PhysicsPredictionBase;
using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::PhysicsStaticParams;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;

IPlaybackMatchManager* CurrentMatchManager() {
    return IPlaybackSceneRoot::CurrentGame();
}

IPlaybackMatchManager* MatchManager() {
    return IPlaybackSceneRoot::CurrentModeGame();
}

Voru::Core::Physics::TableDataController* CurrentTable() {
    IPlaybackMatchManager* m = CurrentMatchManager();
    return m ? m->GetTableDataController() : nullptr;
}

// Leaves height out, so it compares a ball with a pocket as seen from above, however deep the ball
// has fallen.
float HorizontalDistance(float3 a, float3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

float3 NormalizeOrZero(float3 v) {
    const float len = Engine::length(v);
    // A vector this short has no usable direction; zero is returned instead of dividing by a
    // length near zero.
    return len <= 0.00001f ? float3{} : v / len;
}

} // namespace

void Ball::CallScript(const char* function) {
    if (ScriptCall)
        ScriptCall(function, *this);
}

// ---- Properties -----------------------------------------------------------------------------

int Ball::pocketId() const {
    // Without a listener the ball reads as being in no pocket; -1 is also what ExitFromPocket
    // writes back, as -2 is for hitShapeId.
    return listener ? listener->pocketId : -1;
}
void Ball::SetPocketId(int value) {
    if (listener)
        listener->pocketId = value;
}
int Ball::hitShapeId() const {
    return listener ? listener->hitShapeId : -2;
}
void Ball::SetHitShapeId(int value) {
    if (listener)
        listener->hitShapeId = value;
}

bool Ball::inSpace() const {
    // Asks the current mode's game, whereas CurrentTable and Playback ask the current game.
    // Without a game or a table the answer is false.
    IPlaybackMatchManager* m = MatchManager();
    Voru::Core::Physics::TableDataController* table = m ? m->GetTableDataController() : nullptr;
    return table &&
           MathHelper::CircleInSpace(*table, transform().position(), Voru::Core::Physics::AreaEnum::PermittedArea);
}

Engine::float3 Ball::localPosition() const {
    return transform().localPosition();
}

void Ball::SetLocalPosition(float3 value) {
    // The value is truncated first and the same result goes to the transform and to both listener
    // positions, so the view and the simulation hold identical numbers.
    const float3 p = MathHelper::FloatTruncation(value, PhysicsStaticParams::PhysicsVersion);
    transform().SetLocalPosition(p);
    if (listener) {
        listener->localPosition = p;
        listener->PhysicsPosition = p;
    }
}

PhysicsManager* Ball::Playback() const {
    IPlaybackMatchManager* m = CurrentMatchManager();
    return m ? m->GetPlayback() : nullptr;
}

// ---- Lifecycle --------------------------------------------------------------------------------

void Ball::Awake() {
    _mainCamera = Engine::Camera::main();
    reflectionProbe = gameObject()->GetComponentInChildren<Engine::ReflectionProbe>(true);
}

void Ball::RegisterTemplate() {
    Engine::Templates::Register("Ball", [](Engine::GameObject& go, const Engine::TemplateAsset::Component& c) {
        const Engine::TemplateProperties p(c, {"ballNumber"});
        p.Read("ballNumber", go.AddComponent<Ball>()->ballNumber);
    });
}

void Ball::OnDestroy() {
    // The collision handler captures this ball, so it must be unsubscribed before the ball is
    // gone.
    if (IPlaybackSceneRoot* root = IPlaybackSceneRoot::Current())
        root->ForgetBallView(*this);
    if (Engine::Rigidbody* body = subscribedBody_.Get())
        body->onCollision.Unsubscribe(collisionToken_);
    GfxManager::Instance().DestroyGfxByID(trailGfxId);
    GfxManager::Instance().DestroyGfxByID(hintGfxId);
}

void Ball::Init() {
    ballCollider = GetComponent<Engine::SphereCollider>();
    rigidbody = GetComponent<Engine::Rigidbody>();
    // A repeated Init with the same body keeps the one subscription; with another body the old one
    // is dropped first, so a collision is not handled twice.
    if (rigidbody && rigidbody != subscribedBody_.Get()) {
        if (Engine::Rigidbody* body = subscribedBody_.Get())
            body->onCollision.Unsubscribe(collisionToken_);
        subscribedBody_ = rigidbody;
        collisionToken_ = rigidbody->onCollision.Subscribe([this](const Engine::Collision& c) { OnCollision(c); });
    }
    const float R = PhysicsStaticParams::BallRadius;
    // A quarter turn about X (pi / 2) lays the upright quad flat on the table.
    const Engine::quaternion flat = Engine::quaternion::AxisX(1.5707964f);
    if (shadowQuad) {
        shadowObj = Engine::GameObject::Instantiate(*shadowQuad, shadowRoot);
        shadowObj->SetName(gameObject()->name() + "_shadow");
        shadowObj->transform().SetRotation(flat);
    }
    if (shadowQuadNotStencil) {
        shadowNotStencilObj = Engine::GameObject::Instantiate(*shadowQuadNotStencil, shadowRoot);
        shadowNotStencilObj->SetName(gameObject()->name() + "_not_stencil_shadow");
        shadowNotStencilObj->transform().SetRotation(flat);
    }
    targetPos = transform().position() - float3{0.0f, 0.9f * R, 0.0f};
    if (shadowObj)
        shadowObj->transform().SetPosition(targetPos);
    if (shadowNotStencilObj)
        shadowNotStencilObj->transform().SetPosition(targetPos);
    IPlaybackSceneRoot* root = IPlaybackSceneRoot::Current();
    const float3 rootPos = root ? root->GetRootPosition() : float3{};
    lightCenterPos = rootPos + float3{0.0f, 1.0f, 0.0f} * Voru::Core::Physics::TableDataController::LightPosY;
    IsPlayingPocketPhy = hasPlayInPocketGfx = false;
    // The height of the ball's centre when it rests on the pocket floor. With the root at 0, a
    // floor depth of 0.2 and a radius of 0.03 this is -0.17.
    pocketBottomY = rootPos.y - Voru::Core::Rule::GameRuleStaticParams::PocketBottomHeight + R;
    DeskY = rootPos.y;
    // The centre height at which the top of the ball is level with the root; OnCollision pushes a
    // ball down to it.
    DownY = rootPos.y - R;
    SetShadowNotStencilObjActive(false);
    SetShadowObjActive(true);
}

// ---- Driven by the match ------------------------------------------------------------------------

void Ball::OnState(BallState s) {
    switch (s) {
    case BallState::EndMove:
        // A ball that is out keeps the place it has in the scene; the others take the final
        // position just as during a move.
        if (listener && listener->ballIsOut)
            return;
        [[fallthrough]];
    case BallState::Move:
        if (listener) {
            // Written straight to the transform, not through SetLocalPosition, so the listener's
            // own values are left untouched.
            transform().SetLocalPosition(listener->PhysicsPosition);
            transform().SetLocalRotation(listener->localRotation);
        }
        break;
    case BallState::EnterInPocket:
        if (listener)
            SetLocalPosition(listener->PhysicsPosition);
        // Set before the drop starts: LateUpdate chooses the shadow's place by it, and
        // OnFinishedPocketAnimation parks a ball for which it is no longer set.
        inPocket_ = true;
        StartPocketDrop();
        SetShadowObjActive(false);
        SetShadowNotStencilObjActive(true);
        break;
    case BallState::ExitFromPocket:
        inPocket_ = false;
        if (listener) {
            listener->pocketId = -1;
            listener->hitShapeId = -2;
            SetLocalPosition(listener->PhysicsPosition);
        }
        // The engine must stop moving the ball here, or its body would work against the positions
        // copied from the simulation. The collider goes off as well, since it is needed only
        // during a drop.
        if (rigidbody)
            rigidbody->isKinematic = true;
        if (ballCollider)
            ballCollider->SetEnabled(false);
        IsPlayingPocketPhy = hasPlayInPocketGfx = false;
        if (listener) {
            listener->IsInHoleing = false;
            listener->ballIsOut = false;
            listener->pocket = nullptr;
        }
        SetTrailActive(true);
        SetShadowObjActive(true);
        SetShadowNotStencilObjActive(false);
        break;
    default:
        break;
    }
}

void Ball::SetBallType(Voru::Core::Physics::BallType t) {
    type = t;
    if (listener)
        listener->Type = t;
}

void Ball::SetShadowObjActive(bool active) {
    if (shadowObj)
        shadowObj->SetActive(active);
}

void Ball::SetShadowNotStencilObjActive(bool active) {
    if (shadowNotStencilObj)
        shadowNotStencilObj->SetActive(active);
}

void Ball::SetTrailActive(bool active) {
    if (trailRenderer && trailRenderer->gameObject())
        trailRenderer->gameObject()->SetActive(active);
}

void Ball::RenderProbe() {
    if (reflectionProbe)
        reflectionProbe->RenderProbe();
}

bool Ball::CheckNeedInReflectionRange() {
    if (!_mainCamera || !reflectionProbe)
        return false;
    const float3 d = reflectionProbe->transform().position() - _mainCamera->transform().position();
    // Both sides are squared distances, which saves a square root; the threshold has to be given
    // squared, so a range of 3 is 9.
    InRenderReflectionRange = Engine::dot(d, d) < sqrReflectThreshold;
    return InRenderReflectionRange;
}

Engine::float3 Ball::CalculateBallShadowPosition() const {
    const float3 p = transform().position();
    const float3 l = lightCenterPos;
    // Follows the ray from the light through the ball's centre until it is one radius lower, then
    // lifts the point by 0.003. With the light 1 above and 0.5 to the left and a radius of 0.03,
    // the shadow moves 0.015 to the right and 0.03 down. The ball and the light must differ in
    // height.
    return p + (p - l) * PhysicsStaticParams::BallRadius / std::fabs(p.y - l.y) + float3{0.0f, 0.003f, 0.0f};
}

Engine::float3 Ball::CalculateBallHighlightPosition() const {
    const float3 p = transform().position();
    const float3 l = lightCenterPos;
    // The same step taken towards the light, so the point ends one radius above the centre, plus
    // 0.002.
    return p - (p - l) * PhysicsStaticParams::BallRadius / std::fabs(p.y - l.y) + float3{0.0f, 0.002f, 0.0f};
}

// ---- After the frame's updates -------------------------------------------------------------------

void Ball::LateUpdate() {
    // In this mode the shadow, the trail and a running pocket drop all stand still.
    if (PlayModeController::playMode == PlayMode::TwoAiBattle)
        return;
    // 1. Shadow.
    const float3 shadow = inPocket_
                              ? transform().position() - float3{0.0f, PhysicsStaticParams::BallRadius - 0.004f, 0.0f}
                              : CalculateBallShadowPosition();
    if (shadowObj)
        shadowObj->transform().SetPosition(shadow);
    if (shadowNotStencilObj)
        shadowNotStencilObj->transform().SetPosition(shadow);
    // 2. Trail.
    PhysicsManager* playback = Playback();
    if (playback && playback->inMove && playback->luaInMove && listener && !listener->IsSleepLastFrameEnd &&
        trailRenderer)
        trailRenderer->material().SetColor("_TintColor", {1.0f, 1.0f, 1.0f, playback->trailAlpha});
    // 3. Pocket drop.
    if (IsPlayingPocketPhy)
        PocketDropStep();
}

void Ball::StartPocketDrop() {
    if (!rigidbody || !listener)
        return;
    // The first drop step casts its ray from here, so it has to be the position before the engine
    // moves the body.
    lastInPocketPos = rigidbody->position();
    IsPlayingPocketPhy = true;
    if (ballCollider)
        ballCollider->SetEnabled(true);
    // From here the engine moves the ball; the spin is carried over from the simulation so that
    // the rotation does not jump.
    rigidbody->isKinematic = false;
    hasMoveDown = false;
    rigidbody->angularVelocity = listener->w;
    Voru::Core::Physics::TableDataController* table = CurrentTable();
    const int pid = listener->pocketId;
    if (!table || pid < 0 || static_cast<size_t>(pid) >= table->PocketListeners.size()) {
        Engine::Debug::LogError("[Ball] pocket drop of ball " + std::to_string(id) + ": pocket " + std::to_string(pid) +
                                " is not a pocket of the table");
        return;
    }
    const Voru::Core::Physics::PocketListener& pocket = table->PocketListeners[static_cast<size_t>(pid)];
    curPocketRadius = pocket.HoleRadius;
    curPocketPos = pocket.HoleCenter;
    // A direction in the table plane: its y stands for world z, as OnCollision uses it.
    curPocketDir = pocket.P3 - pocket.P4;
    // The pocket stored in the listener supplies the corner points when there is one; centre and
    // radius come from the table's entry in either case.
    const Voru::Core::Physics::PocketListener& own = listener->pocket ? *listener->pocket : pocket;
    rigidbody->velocity = Voru::Core::Physics::Physics::Instance().FixInHoleVelocity(
        own.P1, own.P2, own.P3, own.P4, curPocketPos, listener->HitPocketVelocity, listener->PhysicsPosition,
        PhysicsStaticParams::PhyInterval);
    // When the ball entered the hole within the first third of a physics step, automatic
    // simulation is switched off and the frame is marked for manual simulation. For a step of 0.02
    // the limit is 0.0066.
    if (listener->InHoleFrameTime < 0.33f * PhysicsStaticParams::PhyInterval) {
        PhysicsManager::currentFrameIsManualSimulate = true;
        Engine::PhysicsWorld::SetAutoSimulation(false);
    }
}

void Ball::PocketDropStep() {
    if (!rigidbody)
        return;
    const float R = PhysicsStaticParams::BallRadius;
    const float3 c = curPocketPos;
    const float rc = curPocketRadius;
    float3 p = rigidbody->position();
    float3 v = rigidbody->velocity;

    const float3 towardCentre{c.x - p.x, 0.0f, c.z - p.z};
    const float3 n = Engine::normalizesafe(towardCentre);
    const float d = Engine::length(towardCentre);
    // The centre may be at most rc - R from the pocket's centre for the ball to fit in the hole. A
    // negative dot product means it is moving outwards, since n points to the centre. With rc 0.05
    // and R 0.03 the limit is 0.02, and the ball is put back at 0.019.
    if (p.y >= DeskY && d > rc - R && Engine::dot(n, v) < 0.0f) {
        // At table height and leaving the hole's cylinder: back inside, towards the centre.
        p.x = c.x - n.x * (rc - R - 0.001f);
        p.z = c.z - n.z * (rc - R - 0.001f);
        rigidbody->SetPosition(p);
        // Half of the whole speed, its vertical part included, now points horizontally to the
        // centre.
        rigidbody->velocity = n * Engine::length(v) * 0.5f;
    } else {
        const float3 move = p - lastInPocketPos;
        const float moveLength = Engine::length(move);
        const float3 dir = NormalizeOrZero(move);
        // Checks the path since the last step, because a fast ball can pass through a thin surface
        // between two frames without touching it in either.
        if (Engine::PhysicsWorld::Raycast(lastInPocketPos, dir, _hitInfo, moveLength, LayerHelper::DesktopLayer())) {
            // Went through the table surface between two frames: back before the hit, bounced.
            const float3 toHit = _hitInfo.point - lastInPocketPos;
            const float3 u = NormalizeOrZero(toHit);
            p = lastInPocketPos + u * (Engine::length(toHit) - R - 0.00001f);
            rigidbody->SetPosition(p);
            const float3 m = _hitInfo.normal;
            // Mirrors the velocity at the surface and keeps 30 percent. For v (1, -2, 0) and an
            // upward normal the mirrored value is (1, 2, 0), and the result (0.3, 0.6, 0); the
            // upward part is then removed by the clamp further down.
            v = (v - m * (2.0f * Engine::dot(v, m))) * 0.3f;
            rigidbody->velocity = v;
        }
    }
    // The drop ends at the pocket floor once the ball has stopped or lies wholly outside the
    // hole's circle as seen from above. Above the floor neither condition ends it.
    if (p.y <= pocketBottomY && (Engine::length(v) < 0.00001f || HorizontalDistance(p, c) >= rc + R)) {
        OnFinishedPocketAnimation();
        return;
    }
    // A dropping ball may not rise again, so a bounce cannot throw it back out of the pocket.
    if (rigidbody->velocity.y > 0.0f)
        rigidbody->velocity.y = 0.0f;
    // Stores the corrected position, so the next ray starts on the right side of the surface.
    lastInPocketPos = p;
    // True once the whole ball is within the hole's circle seen from above; the flag limits the
    // effect to one call per drop.
    if (!hasPlayInPocketGfx && rc > HorizontalDistance(p, c) + R) {
        hasPlayInPocketGfx = true;
        CallScript("GfxUtils.PlayInPocketGfx");
    }
}

void Ball::OnCollision(const Engine::Collision& /*collision*/) {
    if (!IsPlayingPocketPhy || !rigidbody)
        return;
    const float3 p = rigidbody->position();
    // Negative once the ball is past the pocket's centre in the direction of curPocketDir. With
    // the centre at 0, direction (1, 0) and the ball at x 0.01, side is -0.01, and a ball still
    // above DownY is set down to it, its x and z unchanged.
    const float side = (curPocketPos.x - p.x) * curPocketDir.x + (curPocketPos.z - p.z) * curPocketDir.y;
    if (p.y > DownY && side < 0.0f)
        rigidbody->SetPosition({p.x, DownY, p.z});
}

void Ball::OnFinishedPocketAnimation() {
    const int black = PlayModeController::isNineBall() ? 9 : 8;
    IPlaybackMatchManager* m = CurrentMatchManager();
    PhysicsPredictionBase* sim = m ? m->GetPhysicsPredictionManager() : nullptr;
    // Ball 0 and a ball that has already left its pocket are always parked. The others are parked
    // only when the rules put the black ball back or list the ball as locked in its pocket.
    bool park = id == 0 || !inPocket_;
    if (!park && sim && sim->gameLogic) {
        if (id == black && sim->gameState().ResetBlackBall)
            park = true;
        const auto& locked = sim->gameLogic->ballInLockPocket;
        if (std::find(locked.begin(), locked.end(), id) != locked.end())
            park = true;
    }
    // Ends the calls of PocketDropStep from LateUpdate, so this runs once per drop.
    IsPlayingPocketPhy = hasPlayInPocketGfx = false;
    if (park) {
        if (ballCollider)
            ballCollider->SetEnabled(false);
        if (rigidbody)
            rigidbody->isKinematic = true;
        if (listener) {
            listener->IsInHoleing = false;
            listener->v = {};
            listener->w = {};
        }
    } else {
        // The script takes over a ball whose body is still dynamic and whose collider is still on;
        // this method leaves both as they are.
        CallScript("LSlideRailController.OnBallReachPocketEnd");
    }
    SetTrailActive(false);
}

} // namespace BallVoru::Mechanics
