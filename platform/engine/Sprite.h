#pragma once

// A rectangle of a texture with a pivot, as a sprite sheet cuts it. The texture
// is held by Ref: once it is released the sprite reads its texture as none.

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Asset.h"
#include "platform/engine/AssetReferences.h"
#include "platform/engine/RectInt.h"
#include "platform/engine/Texture2D.h"
#include "platform/math/Math.h"

namespace Engine {

class Sprite : public Asset {
public:
    Sprite(std::string name_, Ref<Texture2D> texture_, RectInt rect_, float2 pivot_)
        : Asset(std::move(name_)), texture(texture_), rect(rect_), pivot(pivot_) {}

    Ref<Texture2D> texture;
    RectInt rect;
    float2 pivot; // 0..1 in the rect, (0.5, 0.5) the centre

    // A copy cuts the same texture.
    std::unique_ptr<Asset> Clone() const override { return std::make_unique<Sprite>(*this); }
    void ReportReferences(AssetReferences& refs) const override { refs.Add(texture); }
};

} // namespace Engine
