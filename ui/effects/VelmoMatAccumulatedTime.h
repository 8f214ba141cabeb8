#pragma once

// Feeds an accumulated time to a renderer's material ("_AccumulatedTime"): each frame it
// grows by "_ChangeSpeed" × the frame time, truncated to hundredths.

#include <cmath>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Time.h"

class VelmoMatAccumulatedTime : public Engine::Component {
public:
    VelmoMatAccumulatedTime() = default;
    VelmoMatAccumulatedTime(const VelmoMatAccumulatedTime& other) : Component(other) {}

    float _accumulatedTime = 0.0f;
    std::shared_ptr<Engine::Material> _material;

protected:
    void OnEnable() override {
        if (!_material)
            if (auto* r = GetComponent<Engine::Renderer>()) {
                r->material();
                _material = r->sharedMaterial();
            }
        _accumulatedTime = 0.0f;
    }
    void Update() override {
        if (!_material)
            return;
        _accumulatedTime +=
            std::floor(_material->GetFloat("_ChangeSpeed") * Engine::Time::deltaTime() * 100.0f) / 100.0f;
        _material->SetFloat("_AccumulatedTime", _accumulatedTime);
    }
};
