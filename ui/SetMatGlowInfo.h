#pragma once

// Sets up the material of its object's image for two UI shaders when it starts: where the
// sprite lies in its atlas ("_BorderData") and the atlas size ("_AtlasWidth",
// "_AtlasHeight"). Other shaders are left alone.

#include "platform/engine/Component.h"

class SetMatGlowInfo : public Engine::Component {
public:
    SetMatGlowInfo() = default;
    SetMatGlowInfo(const SetMatGlowInfo&) = default;

    static constexpr const char* GLOW_WITH_MASK = "UI/GlowWithMask";
    static constexpr const char* TILED_PANNER_WITH_MASK = "UI/TiledPannerWithMask";

protected:
    void Start() override;
};
