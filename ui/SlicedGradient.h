#pragma once

// Encodes each vertex's place inside the mesh's bounds into its colour (red across,
// green up, 0–255; blue 0, alpha kept), so that a shader knows where in a sliced
// image it draws.

#include "platform/engine/ui/BaseMeshEffect.h"

class SlicedGradient : public Engine::BaseMeshEffect {
public:
    void ModifyMesh(Engine::VertexHelper& vh) override;
};
