#pragma once

// Hooks of the render pipeline: handlers told before each camera renders. The pipeline
// (or a test standing in for it) raises BeginCameraRendering once per camera and frame.

#include "platform/engine/Event.h"

namespace Engine {

class Camera;
class ScriptableRenderContext;

struct RenderPipelineManager {
    static Event<ScriptableRenderContext&, Camera*>& beginCameraRendering();
    static void BeginCameraRendering(ScriptableRenderContext& context, Camera* camera);
};

} // namespace Engine
