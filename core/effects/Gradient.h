#pragma once

// Recolours a UI graphic's vertices from bottomColor at the lowest vertex to
// topColor at the highest, alpha included. All vertices at one height take the
// bottom colour.

#include "platform/engine/ui/BaseMeshEffect.h"
#include "platform/engine/ui/Color32.h"

namespace ThirdTools {

class Gradient : public Engine::BaseMeshEffect {
public:
    Engine::Color32 topColor{255, 255, 255, 255};
    Engine::Color32 bottomColor{0, 0, 0, 255};

    Engine::Color topColor2() const { return topColor.ToColor(); }
    void SetTopColor2(const Engine::Color& c) { topColor = Engine::Color32::From(c); }
    Engine::Color bottomColor2() const { return bottomColor.ToColor(); }
    void SetBottomColor2(const Engine::Color& c) { bottomColor = Engine::Color32::From(c); }

    void ModifyMesh(Engine::VertexHelper& vh) override;
};

} // namespace ThirdTools
