/*
 * Play prepares everything a flight needs: it stores the end points, computes a pair of control
 * points per path, then configures and starts the particle system. LateUpdate takes over each
 * frame, reading the live particles, placing them on their curves by age and writing them back.
 * The two modes share control1_ and control2_ but begin their curves differently, at startPoints_
 * or at startPos_. The start_ flag ties the two methods together, so the finish is handled once
 * per Play.
 */
#include "ui/effects/ParticleMove.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "ui/detail/CompositeFormat.h"

using Engine::float3;

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Draws points in the enclosing cube and rejects those outside the ball, which keeps the result
// uniform. About half the draws are accepted, so the loop is short in practice.
float3 InsideUnitSphere() {
    for (;;) {
        const float3 p{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                       Engine::Random::Range(-1.0f, 1.0f)};
        if (Engine::dot(p, p) <= 1.0f)
            return p;
    }
}

// p = 0 gives a and p = 1 gives d; b and c only pull the curve towards them.
float Bezier(float p, float a, float b, float c, float d) {
    const float u = 1.0f - p;
    return u * u * u * a + 3.0f * u * u * p * b + 3.0f * u * p * p * c + p * p * p * d;
}

Engine::quaternion AngleAxis(float degrees, float3 axis) {
    axis = Engine::normalizesafe(axis);
    const double half = static_cast<double>(degrees) * kDegToRad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {axis.x * s, axis.y * s, axis.z * s, static_cast<float>(std::cos(half))};
}

// fmod keeps the sign of its input, so -450 becomes -90 and then 270.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

} // namespace

// Copies the settings only. End points, callback, start_ and paths begin at their defaults, so a
// copy is idle until its own Play.
ParticleMove::ParticleMove(const ParticleMove& o)
    : Component(o), animationCurve(o.animationCurve), duration(o.duration), startLifetime(o.startLifetime),
      count(o.count), minSize(o.minSize), maxSize(o.maxSize), endRotation3D(o.endRotation3D), Axis(o.Axis),
      maxRot(o.maxRot), diffY(o.diffY), yRange(o.yRange), startRandomRadius(o.startRandomRadius),
      appearType(o.appearType), controlDelta1(o.controlDelta1), controlDelta2(o.controlDelta2) {}

// The upper bound is tested before the cast, so a huge count is never converted to int; NaN fails
// both tests and gives 0.
int ParticleMove::PathCount(float c) {
    return c >= static_cast<float>(kPaths) ? kPaths : (c > 0.0f ? static_cast<int>(c) : 0);
}

void ParticleMove::Awake() {
    if (Engine::ParticleSystem* s = system())
        particles_.reserve(static_cast<size_t>(std::clamp(s->main.maxParticles, 0, 1 << 20)));
}

void ParticleMove::Play(float3 s, float3 e, std::function<void(int)> callback) {
    startPos_ = s;
    endPos_ = e;
    callback_ = std::move(callback);
    start_ = true;
    transform().SetPosition(s - float3{0.0f, 0.0f, 200.0f});
    const int n = PathCount(count);
    if (appearType == 1) {
        for (int i = 0; i < n; ++i)
            startPoints_[static_cast<size_t>(i)] = s + InsideUnitSphere() * startRandomRadius;
        for (int i = 0; i < n; ++i) {
            control1_[static_cast<size_t>(i)] = startPoints_[static_cast<size_t>(i)] + controlDelta1;
            control2_[static_cast<size_t>(i)] = startPoints_[static_cast<size_t>(i)] + controlDelta2;
        }
    } else if (n >= 1) {
        const float step = 360.0f / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            // With n = 4 the step is 90 degrees and the jitter at most 27 either way, so
            // neighbouring paths stay at least 36 degrees apart.
            const float angle =
                180.0f + step * static_cast<float>(i + 1) + Engine::Random::Range(-0.3f * step, 0.3f * step);
            const double rad = static_cast<double>(angle) * kDegToRad;
            const float3 p{s.x + static_cast<float>(std::cos(rad)) * diffY,
                           s.y + diffY + Engine::Random::Range(-yRange, yRange),
                           s.z + static_cast<float>(std::sin(rad)) * diffY};
            const size_t k = static_cast<size_t>(i);
            ringPoints_[k] = p;
            // The first control point lies twice as far out from the start as the ring point, and
            // the second directly above or below the start at the same height, so the path swings
            // out and back in.
            control1_[k] = {2.0f * p.x - s.x, p.y, 2.0f * p.z - s.z};
            control2_[k] = {s.x, p.y, s.z};
        }
    }
    Engine::ParticleSystem* ps = system();
    if (!ps) {
        Engine::Debug::LogWarning("ParticleMove: no particle system on " + gameObject()->name());
        return;
    }
    // The rate below is per second: a count of 30 over 2 seconds gives 15 + 1 = 16.
    ps->main.duration = duration;
    ps->main.startLifetime = startLifetime;
    ps->main.maxParticles = std::max(0, UIDetail::TruncateToInt(count));
    // A zero duration would divide by zero: the rate saturates.
    ps->emission.rateOverTime =
        static_cast<float>(UIDetail::TruncateToInt(static_cast<double>(count) / static_cast<double>(duration)) + 1LL);
    ps->Play();
}

void ParticleMove::LateUpdate() {
    Engine::ParticleSystem* ps = system();
    if (!ps)
        return;
    if (ps->isPlaying()) {
        const int live = ps->GetParticles(particles_);
        const Engine::quaternion base = Engine::EulerDegreesToQuaternion(endRotation3D);
        for (int k = 0; k < live; ++k) {
            Engine::Particle& p = particles_[static_cast<size_t>(k)];
            const float f = (p.startLifetime - p.remainingLifetime) / startLifetime;
            const float t = animationCurve.Evaluate(f);
            // With the default sizes t = 0.5 gives 0.6 - 0.15 = 0.45. From t = 1 the size is zero,
            // which hides a particle that has arrived.
            p.startSize = t >= 1.0f ? 0.0f : maxSize + std::clamp(t, 0.0f, 1.0f) * (minSize - maxSize);
            const size_t j = static_cast<size_t>(k % kPaths);
            const float3 c1 = control1_[j], c2 = control2_[j];
            if (appearType == 1) {
                const float3 a = startPoints_[j];
                p.position = {Bezier(t, a.x, c1.x, c2.x, endPos_.x), Bezier(t, a.y, c1.y, c2.y, endPos_.y),
                              Bezier(t, a.z, c1.z, c2.z, endPos_.z)};
            } else {
                const float3 a = startPos_;
                p.position = {Bezier(t, a.x, c1.x, c2.x, endPos_.x), Bezier(f, a.y, c1.y, c2.y, endPos_.y),
                              Bezier(f, a.z, c1.z, c2.z, endPos_.z)};
            }
            const float3 e = Engine::QuaternionToEulerDegrees(base * AngleAxis(maxRot * f, Axis));
            p.rotation3D = {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
        }
        ps->SetParticles(particles_, live);
    }
    if (start_ && !ps->IsAlive()) {
        // Cleared first, so later frames don't finish the same flight again.
        start_ = false;
        // Destroyed even when the callback fails.
        Object::Destroy(gameObject());
        // Runs a local copy, because a callback that calls Play would otherwise replace the
        // function while it is executing.
        if (auto cb = callback_)
            cb(2);
    }
}
