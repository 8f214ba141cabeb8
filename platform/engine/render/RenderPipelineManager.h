#pragma once

// Hooks of the render pipeline: handlers told before and after each camera renders. The
// pipeline (or a test standing in for it) raises BeginCameraRendering and
// EndCameraRendering once per camera and frame.

#include "platform/engine/Event.h"

namespace Engine {

class Camera;
class ScriptableRenderContext;

struct RenderPipelineManager {
    static Event<ScriptableRenderContext&, Camera*>& beginCameraRendering();
    static void BeginCameraRendering(ScriptableRenderContext& context, Camera* camera);
    static Event<ScriptableRenderContext&, Camera*>& endCameraRendering();
    static void EndCameraRendering(ScriptableRenderContext& context, Camera* camera);
};

} // namespace Engine
