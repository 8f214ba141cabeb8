#pragma once

// Renders the scene a second time, mirrored in a horizontal plane (the table cloth or the
// floor), into a texture that shaders read as the global texture "_ReflectionTexture".
// While enabled it renders once for every main perspective camera that begins rendering.

#include <cstdint>
#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/Matrix4x4.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/ScriptableRenderContext.h"
#include "ui/render/ResolutionMulltiplier.h"

class PlanarReflections : public Engine::Component {
public:
    PlanarReflections();
    PlanarReflections(const PlanarReflections& other);

    // The reflecting plane; without it nothing is rendered.
    Engine::Ref<Engine::GameObject> plant;
    // Culling mask of the reflection camera.
    int layers = 0;
    ResolutionMulltiplier resolutionMulltiplier = ResolutionMulltiplier::Full;
    // Height of the plane above the plane object, along world up.
    float plantOffset = 0.0f;
    // Extra offset of the clip plane along the plane normal.
    float clipPlantOffset = 0.07f;
    bool renderShadow = false;
    // Made on first use.
    Engine::Ref<Engine::Camera> reflectionCamera;
    Engine::RenderTexture* reflectionTexture = nullptr;
    int reflectionTexturID;

    // Told (context, reflection camera) before each reflection render. Handlers may be
    // added and removed from any thread.
    using Handler = std::function<void(Engine::ScriptableRenderContext&, Engine::Camera*)>;
    static std::uint64_t AddBeginPlanarReflections(Handler handler);
    static void RemoveBeginPlanarReflections(std::uint64_t token);

    // Runs for each camera that begins rendering.
    void ExcutePlannarReflection(Engine::ScriptableRenderContext& context, Engine::Camera* camera);
    // Unhooks; destroys the reflection camera's object and returns the texture to the pool.
    void Release();

    static float GetScaleValue(ResolutionMulltiplier multiplier);
    // The mirror matrix of the plane (a, b, c, d): points are reflected in it.
    static Engine::Matrix4x4 CalculateReflectionMatrix(Engine::float4 plane);

protected:
    void OnEnable() override;
    void OnDisable() override { Release(); }
    void OnDestroy() override { Release(); }

private:
    void CreateReflectionCamera();
    void UpdateReflectionCamera(Engine::Camera& camera);
    Engine::Event<Engine::ScriptableRenderContext&, Engine::Camera*>::Token hook_ = 0;
};
