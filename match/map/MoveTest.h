#pragma once

// The icon fly-in test scene: on the space key the icon flies from the start object to
// the end object along a bent path (a quadratic Bezier through a control point offset
// from the start), eased by the curve, while its fly-in clips play.

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/math/Math.h"

class MoveTest : public Engine::Component {
public:
    Engine::AnimationCurve curve;
    Engine::float3 startPos3{};
    Engine::float3 endPos3{};
    Engine::Ref<Engine::GameObject> startTrans3;
    Engine::Ref<Engine::GameObject> endTrans3;
    Engine::float3 offestPos{};
    float middleTime = 0.5f;
    Engine::Ref<Engine::Animation> anim;

    static constexpr const char* FlyInClip = "IconFlyIn";
    static constexpr const char* FlyInSecondClip = "IconFlyIn2";
    static constexpr float FlyDuration = 0.45f;

    // B(t) of the quadratic Bezier from start through control to end.
    static Engine::float3 Bezier(Engine::float3 start, Engine::float3 control, Engine::float3 end, float t);

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Tween flight_;
};
