#pragma once

// A UI picture that shows a whole texture (no sprite, no atlas).

#include "platform/engine/AssetReferences.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/ui/MaskableGraphic.h"

namespace Engine {

class RawImage : public MaskableGraphic {
public:
    RawImage() = default;
    RawImage(const RawImage& other) : MaskableGraphic(other), texture(other.texture) {}
    Ref<Texture2D> texture; // none: nothing shown

protected:
    void ReportAssets(AssetReferences& refs) const override { refs.Add(texture); }
};

} // namespace Engine
