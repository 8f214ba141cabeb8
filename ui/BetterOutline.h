#pragma once

// An outline drawn from offset copies of a text's glyphs in the effect colour, the
// glyphs on top: eight copies (the four diagonals at 0.707 of the distance, then the
// four sides), or four diagonal ones on low-tier devices while LowSwitch is on. For
// the "Text Effects/Fancy Text" shader the copies carry no second texture
// coordinates, so only the glyphs get the shader's fancy part.

#include "platform/engine/Color.h"
#include "platform/engine/ui/BaseMeshEffect.h"

class BetterOutline : public Engine::BaseMeshEffect {
public:
    Engine::Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Engine::float2 effectDistance{1.0f, -1.0f};
    // The copies' alpha is the effect colour's times the glyph's.
    bool useGraphicAlpha = true;

    inline static bool LowSwitch = true;
    // The device tier, read once per process.
    inline static bool _isLowLevel = false;
    inline static bool _hasInit = false;

    void ModifyMesh(Engine::VertexHelper& vh) override;
};
