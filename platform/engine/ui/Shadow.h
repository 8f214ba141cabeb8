#pragma once

// The toolkit's shadow effect on a UI graphic: a copy of the mesh moved by the effect
// distance and drawn in the effect colour behind it (the copy's alpha times the vertex's
// own when useGraphicAlpha). Kinds that draw other outlines override ModifyMesh.

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/ui/BaseMeshEffect.h"
#include "platform/engine/ui/Color32.h"
#include "platform/math/Math.h"

namespace Engine {

class Shadow : public BaseMeshEffect {
public:
    Shadow() = default;
    Shadow(const Shadow&) = default;

    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c) {
        effectColor_ = c;
        Dirty();
    }
    float2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(float2 d) {
        effectDistance_ = d;
        Dirty();
    }
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override {
        if (!isActiveAndEnabled())
            return;
        std::vector<UIVertex> verts = vh.vertices();
        std::vector<UIVertex> out;
        out.reserve(verts.size() * 2);
        const Color32 c = Color32::From(effectColor_);
        for (UIVertex v : verts) {
            v.position.x += effectDistance_.x;
            v.position.y += effectDistance_.y;
            const std::uint8_t a = useGraphicAlpha ? static_cast<std::uint8_t>(c.a * v.color.a / 255) : c.a;
            v.color = {c.r, c.g, c.b, a};
            out.push_back(v);
        }
        out.insert(out.end(), verts.begin(), verts.end());
        vh.Clear();
        for (const UIVertex& v : out)
            vh.AddVert(v);
    }

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    float2 effectDistance_{1.0f, -1.0f};
};

} // namespace Engine
