#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"

namespace Engine {

// One live particle. Lifetimes are seconds; rotation3D is Euler degrees.
struct Particle {
    float3 position{};
    float startLifetime = 0.0f;
    float remainingLifetime = 0.0f;
    float startSize = 1.0f;
    float3 rotation3D{};
};

// A particle effect. Headless nothing is drawn; the particles themselves are real: while
// playing, the system emits rateOverTime particles a second at its object's position
// (during its duration, or always when looping), at most maxParticles alive, each living
// startLifetime seconds. A system that does not loop stops playing once its duration is
// over and its last particle died. Its size follows its object's transform scale.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;
        float startLifetime = 5.0f;
        float startSize = 1.0f;
        int maxParticles = 1000;
        bool loop = true;
    };
    struct EmissionModule {
        float rateOverTime = 10.0f;
    };

    float gravityModifier = 0.0f;
    MainModule main;
    EmissionModule emission;

    // Starts from the beginning: this system, or with the systems of its active
    // descendants when withChildren.
    void Play() { Play(false); }
    void Play(bool withChildren);
    void Stop() {
        playing_ = false;
        paused_ = false;
    }
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Plays started on this system (a copy starts at 0).
    int playCount() const { return playCount_; }
    // Runs the effect t seconds at once, from the start (with its descendants' systems),
    // and leaves it paused there: the next Play goes on from that point.
    void Simulate(float t, bool withChildren = true);
    // Seconds run since the last start.
    float time() const { return time_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The live particles into out (resized to their count); returns the count.
    int GetParticles(std::vector<Particle>& out) const {
        out = particles_;
        return particleCount();
    }
    // Replaces the first size live particles (size clamped to both counts).
    void SetParticles(const std::vector<Particle>& in, int size);

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other)
        : Component(other), gravityModifier(other.gravityModifier), main(other.main), emission(other.emission) {}

protected:
    void Update() override;

private:
    void Restart();
    void Advance(float dt);
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::vector<Particle> particles_;
};

} // namespace Engine
