#pragma once

#include "platform/engine/Component.h"

namespace Engine {

// A particle effect. Headless it emits nothing; it keeps what the game sets (its main
// module's gravity modifier) and whether it was started, so effects can be inspected.
// Its size follows its object's transform scale.
class ParticleSystem : public Component {
public:
    float gravityModifier = 0.0f;

    void Play() {
        playing_ = true;
        ++playCount_;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Plays started on this system (a copy starts at 0).
    int playCount() const { return playCount_; }

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) : Component(other), gravityModifier(other.gravityModifier) {}

private:
    bool playing_ = false;
    int playCount_ = 0;
};

} // namespace Engine
