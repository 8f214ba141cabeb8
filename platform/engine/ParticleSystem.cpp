/*
 * Ages and emits particles in Advance, the single step driven both by the per-frame Update and by
 * Simulate's loop. Play and Simulate can reach child systems through EachSystem, and each system
 * keeps its own clock, particles and fraction of a particle still owed.
 */
#include "platform/engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {
template <class F>
void EachSystem(ParticleSystem& root, bool withChildren, F f) {
    if (!withChildren || !root.gameObject()) {
        f(root);
        return;
    }
    for (ParticleSystem* s : root.gameObject()->GetComponentsInChildren<ParticleSystem>())
        f(*s);
}
} // namespace

void ParticleSystem::Restart() {
    playing_ = true;
    paused_ = false;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
    EachSystem(*this, withChildren, [](ParticleSystem& s) {
        // A paused system goes on with its particles and clock; any other starts over, even one
        // already playing.
        if (s.paused_) {
            s.paused_ = false;
            s.playing_ = true;
        } else {
            s.Restart();
        }
        ++s.playCount_;
    });
}

void ParticleSystem::Simulate(float t, bool withChildren) {
    EachSystem(*this, withChildren, [t](ParticleSystem& s) {
        s.Restart();
        // Steps of at most 1/30 s, so that emission and deaths interleave as in frames.
        float left = std::isfinite(t) && t > 0.0f ? t : 0.0f;
        // A t of 0.05 runs as about 0.033 and 0.017; a non-looping effect that finishes ends the
        // loop early.
        while (left > 0.0f && s.playing_) {
            const float dt = std::min(left, 1.0f / 30.0f);
            s.Advance(dt);
            left -= dt;
        }
        s.playing_ = false;
        s.paused_ = true;
    });
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int size) {
    // Only existing particles are overwritten, so the live count never changes: size 10 with 4
    // given and 6 alive writes 4.
    const size_t n = std::min({static_cast<size_t>(std::max(size, 0)), in.size(), particles_.size()});
    std::copy(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n), particles_.begin());
}

void ParticleSystem::Advance(float dt) {
    // Ageing precedes emission, so new particles keep their full lifetime this step. It also runs
    // when stopped, letting the remaining particles die out.
    for (Particle& p : particles_)
        p.remainingLifetime -= dt;
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    // The step's start clips emission at the duration: from 4.9 with dt 0.2 and duration 5, only
    // 0.1 s emits.
    const float before = time_;
    time_ += dt;
    if (!playing_)
        return;
    // Emission runs over the part of this step that lies inside the duration.
    const float emitting = main.loop ? dt : std::max(0.0f, std::min(time_, main.duration) - before);
    const float rate = std::isfinite(emission.rateOverTime) ? std::max(0.0f, emission.rateOverTime) : 0.0f;
    // Particles due beyond any system's size are dropped, not carried.
    emitDebt_ = std::min(emitDebt_ + emitting * rate, 1.0e6f);
    const float3 at = gameObject() ? transform().position() : float3{};
    const float due = std::floor(emitDebt_);
    // Only the fraction carries over: 1.2 owed emits 1 and keeps 0.2. Whole particles are taken
    // off even when there is no room, so a full system does not burst later.
    emitDebt_ -= due;
    const float room = static_cast<float>(std::max(0, main.maxParticles - static_cast<int>(particles_.size())));
    const int count = main.startLifetime > 0.0f ? static_cast<int>(std::min(due, room)) : 0;
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = at;
        p.startLifetime = p.remainingLifetime = main.startLifetime;
        p.startSize = main.startSize;
        particles_.push_back(p);
    }
    if (!main.loop && time_ >= main.duration && particles_.empty())
        playing_ = false;
}

void ParticleSystem::Update() {
    if (!paused_ && (playing_ || !particles_.empty()))
        Advance(Time::deltaTime());
}

} // namespace Engine
