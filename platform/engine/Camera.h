#pragma once

// A camera. The main camera is the first enabled camera of an active object marked
// isMain (the "MainCamera" tag), in the order the cameras were created.
//
// View space looks down -z: worldToCameraMatrix is the inverse of the object's
// position and rotation, with z flipped, unless set. The projection follows the field of
// view (or orthographic size), the pixel aspect and the clip planes, unless set.

#include <vector>

#include "platform/engine/AntialiasingMode.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Matrix4x4.h"

namespace Engine {

class RenderTexture;

enum class CameraType { Game = 1, SceneView = 2, Preview = 4, VR = 8, Reflection = 16 };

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
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = -1;
    bool useOcclusionCulling = true;
    CameraType cameraType = CameraType::Game;
    // None: the screen.
    RenderTexture* targetTexture = nullptr;
    // The size rendered to: the target texture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) {
        worldToCamera_ = m;
        worldToCameraSet_ = true;
    }
    void ResetWorldToCameraMatrix() { worldToCameraSet_ = false; }
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) {
        projection_ = m;
        projectionSet_ = true;
    }
    void ResetProjectionMatrix() { projectionSet_ = false; }
    // The projection with its near plane replaced by the plane (camera space: normal xyz,
    // distance w), so that everything behind the plane is clipped.
    Matrix4x4 CalculateObliqueMatrix(float4 clipPlane) const;

    // The main camera, or null.
    static Camera* main();

private:
    Matrix4x4 worldToCamera_;
    Matrix4x4 projection_;
    bool worldToCameraSet_ = false;
    bool projectionSet_ = false;
};

} // namespace Engine
