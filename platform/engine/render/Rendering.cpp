/*
 * Records what rendering would do instead of drawing it, with the pools, hooks and global tables
 * held in statics shared by all callers. ScriptableRenderer::Render drives a camera: features
 * enqueue passes, the passes fill one pooled command buffer, and the context replays it to track
 * temporaries, globals and the current target, which DrawRenderers then stamps on its draws.
 * Immediate-mode GL calls build a separate record of their own. The statics are used without a
 * lock, so calls must come from one thread at a time, and detail::ResetRendering empties them
 * between runs.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Material.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/CommandBuffer.h"
#include "platform/engine/render/GL.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/ScriptableRenderContext.h"
#include "platform/engine/render/ScriptableRenderer.h"
#include "platform/engine/render/SystemInfo.h"
#include "platform/engine/render/UniversalRenderPipeline.h"

namespace Engine {

// Temporary textures ------------------------------------------------------------------

struct RenderTexturePool {
    // Each texture has its own heap allocation, so pointers handed out survive the growth of the
    // vector.
    static std::vector<std::unique_ptr<RenderTexture>>& All() {
        static std::vector<std::unique_ptr<RenderTexture>> all;
        return all;
    }
};

RenderTexture* RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    auto& all = RenderTexturePool::All();
    for (auto& t : all)
        if (!t->inUse_ && t->descriptor == descriptor) {
            t->inUse_ = true;
            return t.get();
        }
    all.push_back(std::make_unique<RenderTexture>(descriptor));
    all.back()->inUse_ = true;
    all.back()->pooled_ = true;
    return all.back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture)
        return;
    // pooled_ is set only by GetTemporary, so a texture constructed directly fails here, as does a
    // second release of the same one.
    if (!texture->pooled_ || !texture->inUse_) {
        Debug::LogError("ReleaseTemporary: the texture is not a temporary texture in use");
        return;
    }
    texture->inUse_ = false;
}

int RenderTexture::activeTemporaryCount() {
    int n = 0;
    for (auto& t : RenderTexturePool::All())
        n += t->inUse_ ? 1 : 0;
    return n;
}

// Command buffers and the context --------------------------------------------------------

namespace {
struct BufferPool {
    std::vector<std::unique_ptr<CommandBuffer>> free;
    std::vector<std::unique_ptr<CommandBuffer>> out;
};
BufferPool& Buffers() {
    static BufferPool pool;
    return pool;
}
} // namespace

// The buffer moves from free to out, which keeps it owned while the caller holds a bare pointer.
// Clearing it here means a reused buffer never replays its last user's commands.
CommandBuffer* CommandBufferPool::Get(const std::string& name) {
    BufferPool& p = Buffers();
    std::unique_ptr<CommandBuffer> b;
    if (p.free.empty()) {
        b = std::make_unique<CommandBuffer>();
    } else {
        b = std::move(p.free.back());
        p.free.pop_back();
    }
    b->name = name;
    b->Clear();
    p.out.push_back(std::move(b));
    return p.out.back().get();
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    BufferPool& p = Buffers();
    auto it = std::find_if(p.out.begin(), p.out.end(), [buffer](auto& b) { return b.get() == buffer; });
    if (it == p.out.end()) {
        if (buffer)
            Debug::LogError("CommandBufferPool.Release: the buffer is not from the pool");
        return;
    }
    // Ownership goes to the free list first; erasing then removes only the emptied slot. The other
    // order would destroy the buffer.
    p.free.push_back(std::move(*it));
    p.out.erase(it);
}

int CommandBufferPool::outstanding() {
    return static_cast<int>(Buffers().out.size());
}

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const RenderCommand& c : buffer.commands) {
        executed.push_back(c);
        switch (c.kind) {
        case RenderCommand::Kind::GetTemporaryRT:
            // Asking for an id already held counts as unbalanced and replaces its descriptor, as
            // one id holds one entry. Get, Get, Release, Release on the same id ends at 2: the
            // second Get adds one, and so does the second Release, which finds nothing left.
            unbalanced += temporaries.count(c.nameID) ? 1 : 0;
            temporaries[c.nameID] = c.descriptor;
            allocations.push_back(c);
            break;
        case RenderCommand::Kind::ReleaseTemporaryRT:
            unbalanced += temporaries.erase(c.nameID) ? 0 : 1;
            break;
        case RenderCommand::Kind::SetRenderTarget:
            currentTarget = c.target;
            break;
        case RenderCommand::Kind::SetGlobalTexture:
            globalTextures[c.nameID] = c.source;
            break;
        case RenderCommand::Kind::SetGlobalFloat:
        case RenderCommand::Kind::SetGlobalVector:
            globalVectors[c.nameID] = c.vector;
            break;
        default:
            break;
        }
    }
}

void ScriptableRenderContext::DrawRenderers(const RenderingData& data, const DrawingSettings& drawing,
                                            const FilteringSettings& filtering) {
    // The target is copied at the time of the call, so a later SetRenderTarget does not alter
    // draws already recorded.
    RendererDraw d{drawing, filtering, currentTarget, {}};
    for (const Renderer* r : data.visibleRenderers)
        if (r && filtering.Accepts(*r))
            d.renderers.push_back(r);
    draws.push_back(std::move(d));
}

// Pipeline -----------------------------------------------------------------------------

namespace {
// The event is allocated once and never deleted, so handlers can still be added or removed while
// other statics are being destroyed at exit.
Event<ScriptableRenderContext&, Camera*>& BeginHook() {
    static auto* e = new Event<ScriptableRenderContext&, Camera*>();
    return *e;
}
Event<ScriptableRenderContext&, Camera*>& EndHook() {
    static auto* e = new Event<ScriptableRenderContext&, Camera*>();
    return *e;
}
} // namespace

Event<ScriptableRenderContext&, Camera*>& RenderPipelineManager::beginCameraRendering() {
    return BeginHook();
}
void RenderPipelineManager::BeginCameraRendering(ScriptableRenderContext& context, Camera* camera) {
    BeginHook().Invoke(context, camera);
}
Event<ScriptableRenderContext&, Camera*>& RenderPipelineManager::endCameraRendering() {
    return EndHook();
}
void RenderPipelineManager::EndCameraRendering(ScriptableRenderContext& context, Camera* camera) {
    EndHook().Invoke(context, camera);
}

// Immediate-mode drawing ------------------------------------------------------------------

namespace {
struct GLState {
    std::vector<GLDraw> draws;
    std::vector<GLClear> clears;
    std::vector<bool> orthoStack; // the projection saved by each PushMatrix
    bool ortho = false;
    bool open = false;
    GLDraw current;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    const Material* material = nullptr;
};
GLState& GLs() {
    static auto* s = new GLState();
    return *s;
}
} // namespace

void GL::PushMatrix() {
    GLs().orthoStack.push_back(GLs().ortho);
}
void GL::PopMatrix() {
    GLState& s = GLs();
    if (s.orthoStack.empty())
        return;
    s.ortho = s.orthoStack.back();
    s.orthoStack.pop_back();
}
void GL::LoadOrtho() {
    GLs().ortho = true;
}
// Material and projection are captured here, so changing either before End affects only the next
// Begin. Colour differs: Vertex reads it each time, and it carries over from one draw to the next.
// A Begin without an End before it drops the vertices gathered so far.
void GL::Begin(int mode) {
    GLState& s = GLs();
    s.open = true;
    s.current = GLDraw{mode, {}, {}, s.material, s.ortho};
}
void GL::Color(Engine::Color c) {
    GLs().color = c;
}
void GL::Vertex(float3 v) {
    GLState& s = GLs();
    if (!s.open)
        return;
    s.current.vertices.push_back(v);
    s.current.colors.push_back(s.color);
}
void GL::End() {
    GLState& s = GLs();
    if (!s.open)
        return;
    s.open = false;
    s.draws.push_back(std::move(s.current));
    s.current = {};
}
void GL::Clear(bool clearDepth, bool clearColor, Engine::Color backgroundColor) {
    GLs().clears.push_back({clearDepth, clearColor, backgroundColor});
}
void GL::SetPassMaterial(const Material* material) {
    GLs().material = material;
}
const std::vector<GLDraw>& GL::draws() {
    return GLs().draws;
}
const std::vector<GLClear>& GL::clears() {
    return GLs().clears;
}
void GL::ClearRecorded() {
    GLs() = GLState();
}

// A pass out of range leaves the previously set material in place, so callers should check the
// result before drawing. The recorded draws keep a bare pointer to the material, which must
// outlive their use.
bool Material::SetPass(int pass) const {
    if (pass < 0 || pass >= passCount)
        return false;
    GL::SetPassMaterial(this);
    return true;
}

UniversalRenderPipelineAsset* UniversalRenderPipeline::asset() {
    if (QualitySettings::renderPipeline)
        return QualitySettings::renderPipeline.get();
    return GraphicsSettings::renderPipelineAsset.get();
}

// Culling, fog and LOD settings are copied into the record, so callers may change them just for
// this call and restore them afterwards.
void UniversalRenderPipeline::RenderSingleCamera(ScriptableRenderContext& context, Camera& camera) {
    context.cameraRenders.push_back(
        {&camera, GL::invertCulling, RenderSettings::fog, QualitySettings::maximumLODLevel, QualitySettings::lodBias});
}

RenderTargetIdentifier ScriptableRenderer::cameraColorTarget() const {
    static const int id = Shader::PropertyToID("_CameraColorTexture");
    return RenderTargetIdentifier::Property(id);
}

// Passes are held as bare pointers and must live until Render returns. No pass may enqueue another
// from its own callbacks, as growing activePasses_ would invalidate the loops below.
void ScriptableRenderer::Render(ScriptableRenderContext& context, RenderingData& data) {
    activePasses_.clear();
    for (auto& f : features)
        if (f && f->isActive)
            f->AddRenderPasses(*this, data);
    // Passes with equal events keep the order in which they were enqueued, hence the order of the
    // features. Events 450, 300, 300 run as the two 300s in their original order, then 450.
    std::stable_sort(activePasses_.begin(), activePasses_.end(),
                     [](auto* a, auto* b) { return a->renderPassEvent < b->renderPassEvent; });
    CommandBuffer* cmd = CommandBufferPool::Get("RenderPasses");
    // The destructor returns the buffer on every way out, including an exception from a pass.
    struct Return {
        CommandBuffer* cmd;
        ~Return() { CommandBufferPool::Release(cmd); }
    } back{cmd};
    for (ScriptableRenderPass* pass : activePasses_) {
        // Without this reset a pass that configures no target would inherit the one left by the
        // pass before it. A configured target is appended after the setup commands, so it
        // overrides any target those set.
        context.currentTarget = RenderTargetIdentifier::CameraTarget();
        pass->OnCameraSetup(*cmd, data);
        pass->Configure(*cmd, data.cameraData.cameraTargetDescriptor);
        // A pass that configured a target renders into it, cleared as it asked.
        if (pass->colorAttachment().kind != RenderTargetIdentifier::Kind::None)
            cmd->SetRenderTarget(pass->colorAttachment(),
                                 pass->clearFlag() != ClearFlag::None ? RenderBufferLoadAction::Clear
                                                                      : RenderBufferLoadAction::Load,
                                 RenderBufferStoreAction::Store);
        // Setup commands must be executed before Execute, which draws into the target they leave
        // current. Clearing afterwards keeps the next pass from replaying them, since all passes
        // share this buffer.
        context.ExecuteCommandBuffer(*cmd);
        cmd->Clear();
        pass->Execute(context, data);
    }
    // Cleanup waits until every pass has executed, so a temporary released in OnCameraCleanup is
    // still held while later passes run.
    for (ScriptableRenderPass* pass : activePasses_)
        pass->OnCameraCleanup(*cmd);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
}

// Shader properties -------------------------------------------------------------------------

namespace {
struct Globals {
    std::unordered_map<std::string, int> ids;
    std::unordered_map<int, const RenderTexture*> textures;
    std::unordered_map<int, float> floats;
};
Globals& G() {
    static Globals g;
    return g;
}
} // namespace

// Ids count up from 1 in order of first use, so 0 is never given out. The first name gets 1, a
// second name 2, and asking for the first again returns 1, because try_emplace ignores the new
// value when the key exists.
int Shader::PropertyToID(std::string_view name) {
    auto& ids = G().ids;
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
    return it->second;
}
// The table does not own the texture; it must stay alive while it can still be looked up. Values
// set by command buffers go to the context's own maps, not here.
void Shader::SetGlobalTexture(int id, const RenderTexture* texture) {
    G().textures[id] = texture;
}
const RenderTexture* Shader::GetGlobalTexture(int id) {
    auto it = G().textures.find(id);
    return it == G().textures.end() ? nullptr : it->second;
}
void Shader::SetGlobalFloat(int id, float value) {
    G().floats[id] = value;
}
float Shader::GetGlobalFloat(int id) {
    auto it = G().floats.find(id);
    return it == G().floats.end() ? 0.0f : it->second;
}

// Camera matrices ------------------------------------------------------------------------

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : Screen::height();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (worldToCameraSet_)
        return worldToCamera_;
    const Transform& t = transform();
    // The inverse takes world space to the camera's local space, where forward is +z; the scale
    // then flips z so that forward is -z. For an unrotated camera at z = 2, a point at z = 5
    // becomes 3, then -3. The transform's own scale is left out.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::TRS(t.position(), t.rotation(), {1.0f, 1.0f, 1.0f}).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projectionSet_)
        return projection_;
    // Clamping both sizes to 1 keeps the aspect finite and above zero for an empty target.
    // orthographicSize is half the height: at 5 and 1920x1080 the view spans -5 to 5 vertically
    // and about -8.89 to 8.89 horizontally.
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    const float aspect = static_cast<float>(std::max(1, pixelWidth())) / h;
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::CalculateObliqueMatrix(float4 clipPlane) const {
    // The near plane is moved onto the clip plane; the far plane tilts to keep depth in range.
    Matrix4x4 p = projectionMatrix();
    const auto sgn = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    // q is the camera-space point that projects to the far-plane corner on the side the clip plane
    // faces, so clipPlane must be in camera space too.
    const float4 q = p.inverse() * float4{sgn(clipPlane.x), sgn(clipPlane.y), 1.0f, 1.0f};
    const float d = dot(clipPlane, q);
    if (d == 0.0f)
        return p;
    // The scale makes dot(c, q) equal 2. At q, where w is 1, the new depth is 2 - 1 = 1, still on
    // the far plane; on the clip plane the dot product is 0, so depth is -w, the near plane. A
    // zero d has no such scale and returns the plain projection above.
    const float4 c = clipPlane * (2.0f / d);
    p.SetRow(2, c - p.GetRow(3));
    return p;
}

// Every pointer obtained from the texture and command buffer pools is invalid after this. Property
// ids are deliberately left alone: cameraColorTarget caches its id in a static, and renumbering
// would let another name take the same id.
void detail::ResetRendering() {
    RenderTexturePool::All().clear();
    Buffers().free.clear();
    Buffers().out.clear();
    G().textures.clear();
    G().floats.clear();
    BeginHook().Clear();
    EndHook().Clear();
    GL::ClearRecorded();
    GraphicsSettings::renderPipelineAsset.reset();
    GL::invertCulling = false;
    RenderSettings::fog = false;
    SystemInfo::ResetFormats();
}

} // namespace Engine
