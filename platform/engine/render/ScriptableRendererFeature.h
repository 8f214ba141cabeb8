#pragma once

// A feature of a renderer asset: made (Create) when the asset loads or changes, asked each
// camera render to enqueue its passes.

#include <string>

namespace Engine {

class ScriptableRenderer;
struct RenderingData;

class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature() = default;
    std::string name;
    bool isActive = true;
    virtual void Create() = 0;
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& data) = 0;
};

} // namespace Engine
