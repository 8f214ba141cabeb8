#pragma once

// Pre-warms the particle systems below it: when started, every active one runs 100
// seconds at once, then plays with its children.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

class ParticleSystemSimulateAndPlay : public Engine::Component {
public:
    ParticleSystemSimulateAndPlay() = default;
    ParticleSystemSimulateAndPlay(const ParticleSystemSimulateAndPlay&) = default;

protected:
    void Start() override {
        for (Engine::ParticleSystem* s : gameObject()->GetComponentsInChildren<Engine::ParticleSystem>()) {
            s->Simulate(100.0f, true);
            s->Play(true);
        }
    }
};
