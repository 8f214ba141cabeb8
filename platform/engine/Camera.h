#pragma once

// A camera. The main camera is the first enabled camera of an active object marked
// isMain, in the order the cameras were created.

#include <vector>

#include "platform/engine/AntialiasingMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {

class Camera : public Component {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;
    bool isMain = false;
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    // Drawing order among cameras: higher depths draw later, on top.
    float depth = 0.0f;
    // The render pipeline's per-camera switches (state only while headless).
    bool renderPostProcessing = false;
    AntialiasingMode antialiasing = AntialiasingMode::None;
    // Overlay cameras drawn on top of this one, in order (state only while headless).
    std::vector<Ref<Camera>> cameraStack;
    // The main camera, or null.
    static Camera* main();
};

} // namespace Engine
