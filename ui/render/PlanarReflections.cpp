/*
 * Renders a mirrored view of the scene for the main perspective camera and publishes it as a
 * global texture. OnEnable subscribes to the pipeline's begin-camera event. When it fires for a
 * suitable camera, a hidden camera is mirrored at the plane, the global render settings are
 * changed for the time of the render, registered handlers run, and the hidden camera renders into
 * a pooled texture. Camera and texture are made on first use and kept until Release, which also
 * ends the subscription. The handler list is shared by the whole process.
 */
#include "ui/render/PlanarReflections.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "platform/engine/render/UniversalAdditionalCameraData.h"
#include "platform/engine/render/UniversalRenderPipeline.h"
#include "ui/render/PlanarReflectionSettingData.h"

using namespace Engine;

namespace {

// The handler list is replaced whole under the lock and invoked from a snapshot, so
// handlers may add or remove handlers (or be removed) while it runs.
struct BeginHandlers {
    std::mutex mutex;
    std::shared_ptr<const std::vector<std::pair<std::uint64_t, PlanarReflections::Handler>>> list =
        std::make_shared<std::vector<std::pair<std::uint64_t, PlanarReflections::Handler>>>();
    // Incremented before use, so tokens start at 1 and are not reused after a removal.
    std::uint64_t last = 0;
};
BeginHandlers& Handlers() {
    // Not deleted, so handlers can still be added or removed while static objects are destroyed at
    // exit.
    static auto* h = new BeginHandlers();
    return *h;
}

// The rotation whose forward is f, its up as near world up as it can be.
quaternion LookRotation(float3 f) {
    f = normalizesafe(f);
    if (dot(f, f) == 0.0f)
        return quaternion::identity();
    float3 right = normalizesafe(cross(float3{0.0f, 1.0f, 0.0f}, f));
    // Looking straight up or down makes the cross product zero, so world x serves as right.
    if (dot(right, right) == 0.0f)
        right = {1.0f, 0.0f, 0.0f};
    const float3 up = cross(f, right);
    // Columns right, up, f as a rotation matrix, to a quaternion.
    const float m00 = right.x, m11 = up.y, m22 = f.z;
    // The branches pick a divisor s of 2 or more, up to rounding, so none divides by a value near
    // 0. Forward (0, 0, 1) has trace 3 and s 4 and gives (0, 0, 0, 1); forward (0, 0, -1) has
    // trace -1, takes the m11 branch and gives (0, 1, 0, 0), a half turn about y.
    const float trace = m00 + m11 + m22;
    quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(up.z - f.y) / s, (f.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (up.x + right.y) / s, (f.x + right.z) / s, (up.z - f.y) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(up.x + right.y) / s, 0.25f * s, (f.y + up.z) / s, (f.x - right.z) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(f.x + right.z) / s, (f.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
    }
    return normalize(q);
}

} // namespace

PlanarReflections::PlanarReflections() : reflectionTexturID(Shader::PropertyToID("_ReflectionTexture")) {}

// A copy gets its own camera and texture when it first renders.
PlanarReflections::PlanarReflections(const PlanarReflections& o)
    : Component(o), plant(o.plant), layers(o.layers), resolutionMulltiplier(o.resolutionMulltiplier),
      plantOffset(o.plantOffset), clipPlantOffset(o.clipPlantOffset), renderShadow(o.renderShadow),
      reflectionTexturID(o.reflectionTexturID) {}

std::uint64_t PlanarReflections::AddBeginPlanarReflections(Handler handler) {
    BeginHandlers& h = Handlers();
    std::lock_guard lock(h.mutex);
    auto next = std::make_shared<std::vector<std::pair<std::uint64_t, Handler>>>(*h.list);
    next->emplace_back(++h.last, std::move(handler));
    h.list = std::move(next);
    return h.last;
}

void PlanarReflections::RemoveBeginPlanarReflections(std::uint64_t token) {
    BeginHandlers& h = Handlers();
    std::lock_guard lock(h.mutex);
    auto next = std::make_shared<std::vector<std::pair<std::uint64_t, Handler>>>(*h.list);
    // An unknown token removes nothing. A handler removed during a render is still called if that
    // render's snapshot has yet to reach it.
    std::erase_if(*next, [token](const auto& e) { return e.first == token; });
    h.list = std::move(next);
}

float PlanarReflections::GetScaleValue(ResolutionMulltiplier multiplier) {
    switch (multiplier) {
    case ResolutionMulltiplier::Full:
        return 1.0f;
    case ResolutionMulltiplier::Half:
        return 0.5f;
    case ResolutionMulltiplier::Third:
        return 0.33f;
    case ResolutionMulltiplier::Quarter:
        return 0.25f;
    }
    // Reached for a value outside the enumeration, which counts as Half.
    return 0.5f;
}

// p holds a unit normal n in x, y, z and the offset w of the plane n · x + w = 0; a normal of
// another length would distort the result. For the plane y = 1, p is (0, 1, 0, -1), and a point at
// height 3 goes to -3 + 2 = -1.
Matrix4x4 PlanarReflections::CalculateReflectionMatrix(float4 p) {
    Matrix4x4 r;
    r.SetRow(0, {1.0f - 2.0f * p.x * p.x, -2.0f * p.x * p.y, -2.0f * p.x * p.z, -2.0f * p.x * p.w});
    r.SetRow(1, {-2.0f * p.x * p.y, 1.0f - 2.0f * p.y * p.y, -2.0f * p.y * p.z, -2.0f * p.y * p.w});
    r.SetRow(2, {-2.0f * p.x * p.z, -2.0f * p.y * p.z, 1.0f - 2.0f * p.z * p.z, -2.0f * p.z * p.w});
    r.SetRow(3, {0.0f, 0.0f, 0.0f, 1.0f});
    return r;
}

void PlanarReflections::OnEnable() {
    // The callback captures this, so the object keeps one subscription at a time, and it has to
    // end before the object goes away.
    if (!hook_)
        hook_ = RenderPipelineManager::beginCameraRendering().Subscribe(
            [this](ScriptableRenderContext& context, Camera* camera) { ExcutePlannarReflection(context, camera); });
}

void PlanarReflections::Release() {
    if (hook_) {
        RenderPipelineManager::beginCameraRendering().Unsubscribe(hook_);
        hook_ = 0;
    }
    if (Camera* c = reflectionCamera.Get()) {
        // Detached first, so the camera no longer refers to a texture that goes back to the pool
        // below.
        c->targetTexture = nullptr;
        Object::Destroy(c->gameObject());
    }
    // The texture is back in the pool, where others may take it: it is not used again.
    if (reflectionTexture) {
        RenderTexture::ReleaseTemporary(reflectionTexture);
        reflectionTexture = nullptr;
    }
}

void PlanarReflections::CreateReflectionCamera() {
    GameObject* go = GameObject::Create("RefletionCamera");
    go->SetHideFlags(1 | 2);
    auto* data = go->AddComponent<UniversalAdditionalCameraData>();
    data->requiresDepthTexture = false;
    data->requiresColorTexture = false;
    Camera* camera = go->AddComponent<Camera>();
    go->transform().SetPosition(transform().position());
    go->transform().SetRotation(transform().rotation());
    // Disabled so that the pipeline does not render it on its own; ExcutePlannarReflection renders
    // it explicitly.
    camera->SetEnabled(false);
    reflectionCamera = camera;
}

void PlanarReflections::UpdateReflectionCamera(Camera& camera) {
    if (!reflectionCamera)
        CreateReflectionCamera();
    Camera& r = *reflectionCamera.Get();
    const Transform& planeTransform = plant->transform();
    const float3 p = planeTransform.position() + float3{0.0f, 1.0f, 0.0f} * plantOffset;
    const float3 n = planeTransform.up();

    r.orthographic = camera.orthographic;
    r.orthographicSize = camera.orthographicSize;
    r.nearClipPlane = camera.nearClipPlane;
    r.farClipPlane = camera.farClipPlane;
    // Makes ExcutePlannarReflection turn this camera away if the event fires for it, so a
    // reflection cannot start another one.
    r.isMain = false;
    r.depth = -10.0f;
    r.useOcclusionCulling = false;
    if (auto* data = r.GetComponent<UniversalAdditionalCameraData>()) {
        data->SetRenderer(0);
        data->renderShadows = renderShadow;
    }

    const float4 plane{n.x, n.y, n.z, -dot(n, p) - clipPlantOffset};
    const Matrix4x4 reflection = CalculateReflectionMatrix(plane);
    float3 forward = camera.transform().forward();
    forward.y = -forward.y;
    r.transform().SetRotation(LookRotation(forward));
    // World points are reflected first and then taken through the main camera's view, so the
    // picture lines up with that camera's image. A reflection reverses triangle winding, which is
    // why the render runs with culling inverted.
    r.SetWorldToCameraMatrix(camera.worldToCameraMatrix() * reflection);

    // The clip plane gets the same shift along the normal as the mirror plane but sits 0.1 lower,
    // which leaves a thin margin of geometry at the surface.
    const float3 q = p - float3{0.0f, 0.1f, 0.0f} + n * clipPlantOffset;
    const Matrix4x4 view = r.worldToCameraMatrix();
    const float3 cp = view.MultiplyPoint3x4(q);
    float3 cn = view.MultiplyVector(n);
    const float len = length(cn);
    cn = len > 0.00001f ? cn / len : float3{};
    const float4 clip{cn.x, cn.y, cn.z, -dot(cp, cn)};
    // The oblique projection uses the clip plane as near plane, cutting off what lies beneath the
    // mirror and would otherwise cover the reflection. The plane has to be in camera space for
    // this.
    r.SetProjectionMatrix(camera.CalculateObliqueMatrix(clip));
    r.cullingMask = layers;
    const float3 c = camera.transform().position();
    // Mirrors the height at the plane: 5 over a plane at height 1 becomes -(5 - 2) = -3.
    r.transform().SetPosition({c.x, -(c.y - 2.0f * p.y), c.z});
}

void PlanarReflections::ExcutePlannarReflection(ScriptableRenderContext& context, Camera* camera) {
    if (!camera || !camera->isMain || camera->orthographic || camera->cameraType == CameraType::Reflection ||
        camera->cameraType == CameraType::Preview || !plant)
        return;
    UpdateReflectionCamera(*camera);
    Camera& r = *reflectionCamera.Get();
    // The size is settled at the first render and holds until Release. At 1920 × 1080, render
    // scale 1 and Third it is 633 × 356, fractions dropped.
    if (!reflectionTexture) {
        const float renderScale =
            UniversalRenderPipeline::asset() ? UniversalRenderPipeline::asset()->renderScale : 1.0f;
        const float scale = GetScaleValue(resolutionMulltiplier);
        RenderTextureDescriptor d;
        d.width = static_cast<int>(static_cast<float>(camera->pixelWidth()) * renderScale * scale);
        d.height = static_cast<int>(static_cast<float>(camera->pixelHeight()) * renderScale * scale);
        d.depthBufferBits = 16;
        d.graphicsFormat = GraphicsFormat::B10G11R11_UFloatPack32;
        d.sRGB = true;
        reflectionTexture = RenderTexture::GetTemporary(d);
    }
    r.targetTexture = reflectionTexture;

    // Restored also when a handler throws.
    struct Restore {
        // Reads the current settings on construction, so it has to exist before Set changes them.
        PlanarReflectionSettingData saved;
        ~Restore() { saved.Restore(); }
    } restore;
    restore.saved.Set();
    std::shared_ptr<const std::vector<std::pair<std::uint64_t, Handler>>> handlers;
    {
        // The lock covers just the pointer copy. Held during the calls, it would deadlock a
        // handler that adds or removes handlers, as the mutex is not recursive.
        std::lock_guard lock(Handlers().mutex);
        handlers = Handlers().list;
    }
    for (const auto& [token, handler] : *handlers)
        if (handler)
            handler(context, &r);
    // A handler may have destroyed the reflection camera.
    if (Camera* still = reflectionCamera.Get(); still == &r)
        UniversalRenderPipeline::RenderSingleCamera(context, r);
    // Set while the main camera is about to render, so its materials can sample this reflection.
    Shader::SetGlobalTexture(reflectionTexturID, reflectionTexture);
}
