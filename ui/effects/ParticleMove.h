#pragma once

// Flies a burst of particles from a start point to an end point, each along a cubic Bézier
// path of its own (at most 50 distinct paths; particle k follows path k mod 50), growing
// smaller and turning as it goes. Ring mode (appearType 0) fans the paths out on a ring
// around the start; spread mode (1) starts them at random points around it. When the
// system has finished after a Play, the callback gets 2 and the effect's object is
// destroyed.

#include <array>
#include <functional>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/math/Math.h"

class ParticleMove : public Engine::Component {
public:
    static constexpr int kPaths = 50;

    ParticleMove() = default;
    ParticleMove(const ParticleMove& other);

    // Maps the life fraction to the path progress.
    Engine::AnimationCurve animationCurve;
    float duration = 0.0f;
    float startLifetime = 2.0f;
    float count = 0.0f;
    float minSize = 0.3f;
    float maxSize = 0.6f;
    Engine::float3 endRotation3D{90.0f, 0.0f, 0.0f};
    Engine::float3 Axis{0.0f, 1.0f, 0.0f};
    float maxRot = 0.0f;
    float diffY = 1.7f;
    float yRange = 0.8f;
    float startRandomRadius = 50.0f;
    int appearType = 0;
    Engine::float3 controlDelta1{0.0f, -50.0f, 0.0f};
    Engine::float3 controlDelta2{-50.0f, 0.0f, 0.0f};

    void Play(Engine::float3 startPos, Engine::float3 endPos, std::function<void(int)> callback);

    // The paths of the last Play, by path index.
    const std::array<Engine::float3, kPaths>& randomStartPoints() const { return startPoints_; }
    const std::array<Engine::float3, kPaths>& controlPoints1() const { return control1_; }
    const std::array<Engine::float3, kPaths>& controlPoints2() const { return control2_; }
    // The number of paths a count gives: count truncated, between 0 and 50.
    static int PathCount(float count);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Engine::ParticleSystem* system() const { return GetComponent<Engine::ParticleSystem>(); }

    std::vector<Engine::Particle> particles_;
    Engine::float3 startPos_{};
    Engine::float3 endPos_{};
    std::function<void(int)> callback_;
    bool start_ = false;
    std::array<Engine::float3, kPaths> startPoints_{};
    std::array<Engine::float3, kPaths> ringPoints_{};
    std::array<Engine::float3, kPaths> control1_{};
    std::array<Engine::float3, kPaths> control2_{};
};
