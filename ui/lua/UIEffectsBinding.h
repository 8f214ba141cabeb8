#pragma once

// The script side of the visual effects and motion helpers: "PathSpline",
// "AEAnimationCurve" and the effect and widget components scripts drive
// ("VelmoPostProcessingController", "ParticleMove", "ParticleAlphaChange",
// "VelmoCanvasGroup", "FrameAnimation", "GfxLayerTool").

namespace Lua {
class LuaState;
}

struct UIEffectsBinding {
    static void Bind(Lua::LuaState& state);
};
