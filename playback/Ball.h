#pragma once

// The visible object of one ball on the match table. It mirrors its live physics ball
// onto the scene, keeps a drop shadow under it, tints its trail during playback and
// renders its reflection on request. When the ball drops into a pocket it switches
// from the recorded playback to the engine's rigid-body world for the fall, keeping
// the ball inside the pocket's cylinder until it reaches the pocket floor, and then
// parks it or hands it to the scripts ("LSlideRailController.OnBallReachPocketEnd").
//
// On the table: inPocket false, the rigid body kinematic, the collider off, moved by
// playback through OnState(Move). Dropping: inPocket and IsPlayingPocketPhy. Parked:
// inPocket, drop finished. Positions of the view are scene positions; those of the
// live ball are physics positions (the view's local position under the ball root).

#include <functional>

#include "physics/BallType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/math/Math.h"
#include "playback/BallState.h"

namespace Engine {
class Camera;
class GameObject;
class ReflectionProbe;
class Rigidbody;
class SphereCollider;
class TrailRenderer;
class Transform;
} // namespace Engine
namespace Voru::Core::Physics {
class BallListener;
}
namespace Voru::Core::Rule {
class BallStateData;
}

namespace BallVoru::Mechanics {

class PhysicsManager;

class Ball : public Engine::Component {
public:
    // Calls of script functions by name with this view ("GfxUtils.PlayInPocketGfx",
    // "LSlideRailController.OnBallReachPocketEnd"); the script binding installs it, and
    // without it a view calls nothing.
    static inline std::function<void(const char* function, Ball& view)> ScriptCall;
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using BallListener = Voru::Core::Physics::BallListener;

    Ball() = default;
    Ball(const Ball&) = default;

    // Makes the view known to templates as "Ball" (property ballNumber).
    static void RegisterTemplate();

    // Scene links (set by the scene set-up unless a step sets them).
    Engine::Transform* lightCentre = nullptr;
    float3 lightCenterPos;
    Engine::Transform* ballBlick = nullptr;
    BallListener* listener = nullptr;                 // the live ball (owned by playback)
    Voru::Core::Rule::BallStateData* state = nullptr; // the rule record (the match manager writes it)
    Engine::SphereCollider* ballCollider = nullptr;
    Engine::Rigidbody* rigidbody = nullptr;
    int id = 0;
    int ballNumber = 0;
    Voru::Core::Physics::BallType type = Voru::Core::Physics::BallType::Common;
    float sqrReflectThreshold = 1.0f;
    Engine::Camera* _mainCamera = nullptr;
    Engine::ReflectionProbe* reflectionProbe = nullptr;
    bool InRenderReflectionRange = false;
    bool HasCurrentFrameMoved = false;
    Engine::GameObject* shadowQuad = nullptr;
    Engine::GameObject* shadowQuadNotStencil = nullptr;
    Engine::Transform* shadowRoot = nullptr;
    Engine::GameObject* shadowEdge = nullptr;
    int trailGfxId = 0;
    Engine::TrailRenderer* trailRenderer = nullptr;
    Engine::GameObject* highlightQuad = nullptr;
    Engine::Transform* highlightRoot = nullptr;
    Engine::Transform* hintGfx = nullptr;
    int hintGfxId = 0;
    float3 lastInPocketPos;
    Engine::RaycastHit _hitInfo;
    float pocketBottomY = 0.0f;
    float curPocketRadius = 0.0f;
    float3 curPocketPos;
    float2 curPocketDir;
    Engine::GameObject* shadowObj = nullptr;
    Engine::GameObject* shadowNotStencilObj = nullptr;
    Engine::GameObject* highlightObj = nullptr;
    float3 targetPos;
    bool IsPlayingPocketPhy = false;
    bool hasPlayInPocketGfx = false;
    bool hasMoveDown = false;
    float DeskY = 0.0f;
    float DownY = 0.0f;

    bool inPocket() const { return inPocket_; }
    void SetInPocket(bool value) { inPocket_ = value; }
    int pocketId() const;
    void SetPocketId(int value);
    int hitShapeId() const;
    void SetHitShapeId(int value);
    bool inSpace() const;
    float3 localPosition() const;
    // Truncated (FloatTruncation, PhysicsVersion) into the view and the live ball.
    void SetLocalPosition(float3 value);

    void Init();
    void OnState(BallState state);
    void SetBallType(Voru::Core::Physics::BallType type);
    void SetShadowObjActive(bool active);
    void SetShadowNotStencilObjActive(bool active);
    void RenderProbe();
    bool CheckNeedInReflectionRange();
    float3 CalculateBallShadowPosition() const;
    float3 CalculateBallHighlightPosition() const;

    // The drop's collision rule (the rigid body reports its collisions here).
    void OnCollision(const Engine::Collision& collision);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void CallScript(const char* function);
    void StartPocketDrop();
    void PocketDropStep();
    void OnFinishedPocketAnimation();
    void SetTrailActive(bool active);
    PhysicsManager* Playback() const;

    bool inPocket_ = false;
    Engine::Event<const Engine::Collision&>::Token collisionToken_ = 0;
    Engine::Ref<Engine::Rigidbody> subscribedBody_; // may die before this view
};

} // namespace BallVoru::Mechanics
