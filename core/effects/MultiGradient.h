#pragma once

// Recolours a UI graphic's vertices along a list of colours, vertically or
// horizontally; each vertex keeps its alpha. All vertices at one coordinate take
// the first colour.

#include <vector>

#include "core/effects/GradientType.h"
#include "platform/engine/ui/BaseMeshEffect.h"
#include "platform/engine/ui/Color32.h"

namespace ThirdTools {

class MultiGradient : public Engine::BaseMeshEffect {
public:
    std::vector<Engine::Color> colors;
    GradientType gradientType = GradientType::Vertical;
    float _segment = 1.0f;

    void ModifyMesh(Engine::VertexHelper& vh) override;
    // The colour at value (0..1) along the list; needs at least two colours.
    Engine::Color32 GetColor(float value) const;
};

} // namespace ThirdTools
