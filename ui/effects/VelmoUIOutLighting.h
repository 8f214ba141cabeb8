#pragma once

// An outer glow around a UI image: the generic tool plus the image's position on the 2D
// canvas ("_ImagePos") and the sample count's keyword.

#include <functional>

#include "platform/math/Math.h"
#include "ui/effects/VelmoUIMaterialChangeToolBase.h"

class VelmoUIOutLighting : public VelmoUIMaterialChangeToolBase {
public:
    void Init(VelmoUIMaterialChangeTool& tool, const std::string& name) override;
    void Update() override;
    void OnValidate() override;

    // Whether the device's texture quality is the low grade; installed by the game layer.
    static inline std::function<bool()> IsLowTextureQuality;

private:
    void ApplyPosition(bool force);
    Engine::float2 _lastPosition{};
};
