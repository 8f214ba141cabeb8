#pragma once

// Fades every particle material under its object by one alpha (0..1): each recorded
// colour property keeps its colour with its recorded alpha × alpha, each float property
// its recorded value × alpha. Materials are recorded once (RefreshAllMat records anew).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/math/Math.h"

struct ParticleAlphaMatProperty {
    std::string Name;
    bool IsColor = false;
};

struct ParticleAlphaMatData {
    ParticleAlphaMatProperty Property;
    // The colour at collection; a float property as (1, 1, 1, value).
    Engine::float4 OriColor{};
    std::shared_ptr<Engine::Material> Mat;
};

class ParticleAlphaChange : public Engine::Component {
public:
    ParticleAlphaChange() = default;
    ParticleAlphaChange(const ParticleAlphaChange& other)
        : Component(other), propertys(other.propertys), alpha(other.alpha) {}

    // Empty: "_ColorSTR" as a float and "_TintColor" as a colour.
    std::vector<ParticleAlphaMatProperty> propertys;
    float alpha = 1.0f;
    float lastAlpha = -1.0f;
    std::vector<ParticleAlphaMatData> alphaMatDatas;

    void SetAlpha(float a);
    void RefreshAllMat();

protected:
    void Start() override { Collect(false); }
    void LateUpdate() override;

private:
    void Collect(bool force);
    void Apply();
};
