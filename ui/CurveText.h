#pragma once

// Bends every line of a text along a circle of the given radius: each glyph turns
// by its share of the line's arc, the line centred on the top (or, for a negative
// radius, the bottom) of the circle. Glyphs are spaced by spaceCoff.

#include <string>
#include <vector>

#include "platform/engine/ui/BaseMeshEffect.h"
#include "platform/engine/ui/Text.h"

class CurveText : public Engine::BaseMeshEffect {
public:
    int radius = 50;
    float spaceCoff = 1.0f;

    void ModifyMesh(Engine::VertexHelper& vh) override;

private:
    std::vector<Engine::UIVertex> verts;
    std::vector<std::u32string> textStrArr;
};
