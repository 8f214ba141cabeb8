#pragma once

// Scene helpers of the match flow: where the table root stands and how balls' physics
// positions map to scene positions.

#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "platform/math/Math.h"

namespace Engine {
class Animation;
class Camera;
class GameObject;
class Material;
class Renderer;
class Text;
class Transform;
} // namespace Engine

class PublicFunction {
public:
    // The table glow's two animations, the post-processing volume and the main camera's
    // render data; set by the scripts (the camera: the main camera when unset).
    static inline Engine::Ref<Engine::Animation> TableGlow;
    static inline Engine::Ref<Engine::Animation> TableGlowOff;
    static inline Engine::Ref<Engine::GameObject> GlobalVolume;
    static inline Engine::Ref<Engine::Camera> CameraData;

    // The local x scale of the scene root's transform; 1 without a scene root.
    static float GetRootScale();
    // The scene root's position (the table layout's root position); zero without one.
    static Engine::float3 GetRootPosition();
    // The ball centres' height above the table: (0, BallRadius, 0).
    static Engine::float3 GetBallHeightPos();
    // From physics positions to ball scene positions: root position + ball height. The
    // offset every opponent is made with.
    static Engine::float3 GetBallPhysicsPosOffset();
    // A physics position as a world position: p + root position + ball height.
    static Engine::float3 GetBallWorldPosByPhysicsPos(Engine::float3 p);
    // The scene root's transform and its forward direction; null and +z without one.
    static Engine::Transform* GetRootTransform();
    static Engine::float3 GetRootFoward();
    // A world direction in the root's space (rotation and scale only); unchanged without a root.
    static Engine::float3 RootPosFromWorldPos(Engine::float3 v);
    // The renderer's shared material; null without a renderer.
    static std::shared_ptr<Engine::Material> GetMaterial(const Engine::Renderer* renderer);
    // Gives the renderer that shared material (nothing without a renderer or a material).
    static void SetMaterial(Engine::Renderer* renderer, std::shared_ptr<Engine::Material> material);

    // The width of message in the text's font at its size and style: the characters are
    // requested from the font, then their advances summed. 0 without a text or a font.
    static int GetStringLengthInText(const Engine::Text* text, const std::string& message);

    // While a match runs and the glows and the volume are set. Enable: high dynamic range,
    // both glows active (animName played on TableGlow when not empty), the volume and the
    // camera's post-processing on, all off again after 1.3 s of game time; disable: all off.
    static void SetInHoleTableGfx(bool enable, const std::string& animName);
    // While a match runs and the volume is set: high dynamic range, the volume and the
    // camera's post-processing on (off again after duration seconds when it is above 0), or off.
    static void SetBloomStatus(bool enable, float duration);
};
