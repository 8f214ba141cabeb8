#pragma once

// Bends a one-line title along a circle by arc length: a glyph's angle is its
// distance from the title's middle over the radius. The default radius bends the
// title downwards at its ends.

#include <vector>

#include "platform/engine/ui/BaseMeshEffect.h"

class CurveTitleText : public Engine::BaseMeshEffect {
public:
    int radius = -500;
    float spaceCoff = 1.0f;

    void ModifyMesh(Engine::VertexHelper& vh) override;

private:
    std::vector<Engine::UIVertex> verts;
};
