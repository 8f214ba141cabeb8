/*
 * Collects points into polylines and draws the finished ones from a callback on the end of each
 * camera's rendering. A line under construction stays in tempList and is not drawn until its last
 * point moves it to AllPointList. PointList is a separate line that DrawLine draws on request,
 * whatever CanDraw says.
 */
#include "ui/ReviewLineRender.h"

#include "platform/engine/render/GL.h"
#include "platform/engine/render/RenderPipelineManager.h"

namespace {
// The blend, cull and depth-write switches of the line shader.
constexpr float BLEND_SRC_ALPHA = 5.0f;
constexpr float BLEND_ONE_MINUS_SRC_ALPHA = 10.0f;
constexpr float CULL_OFF = 0.0f;
const Engine::Color RED{1.0f, 0.0f, 0.0f, 1.0f};
} // namespace

void ReviewLineRender::Start() {
    token_ = Engine::RenderPipelineManager::endCameraRendering().Subscribe(
        [this](Engine::ScriptableRenderContext& context, Engine::Camera* camera) {
            OnCameraRendered(context, camera);
        });
}

void ReviewLineRender::OnDestroy() {
    AllPointList.clear();
    tempList.clear();
    PointList.clear();
    // The event outlives this object and its handler captures this, so the subscription has to end
    // here; 0 means there is none.
    if (token_)
        Engine::RenderPipelineManager::endCameraRendering().Unsubscribe(token_);
    token_ = 0;
}

void ReviewLineRender::AddPointList(Engine::float2 v, bool isLast) {
    tempList.push_back(v);
    if (isLast) {
        AllPointList.push_back(std::move(tempList));
        tempList.clear();
    }
}

void ReviewLineRender::CreateLineMaterial() {
    if (lineMaterial)
        return;
    lineMaterial = std::make_shared<Engine::Material>("ReviewLine");
    lineMaterial->shader = LINE_SHADER;
    lineMaterial->SetFloat("_SrcBlend", BLEND_SRC_ALPHA);
    lineMaterial->SetFloat("_DstBlend", BLEND_ONE_MINUS_SRC_ALPHA);
    lineMaterial->SetFloat("_Cull", CULL_OFF);
    lineMaterial->SetFloat("_ZWrite", 0.0f);
}

void ReviewLineRender::OnCameraRendered(Engine::ScriptableRenderContext&, Engine::Camera*) {
    if (!CanDraw || !isActiveAndEnabled())
        return;
    // Draw dereferences the material, so it must exist first; later calls return early and reuse
    // it.
    CreateLineMaterial();
    for (const auto& line : AllPointList)
        Draw(line);
}

void ReviewLineRender::DrawLine() {
    CreateLineMaterial();
    Draw(PointList);
}

void ReviewLineRender::Draw(const std::vector<Engine::float2>& line) {
    using Engine::GL;
    lineMaterial->SetPass(0);
    GL::PushMatrix();
    // Maps 0..1 to the whole target; the push and pop around it restore the matrices for later
    // drawing.
    GL::LoadOrtho();
    GL::Begin(GL::LINES);
    GL::Color(RED);
    // LINES takes vertices in pairs, so inner points are sent twice: 3 points give 4 vertices and
    // 2 segments. Starting at 1 makes an empty or one-point line draw nothing.
    for (size_t i = 1; i < line.size(); ++i) {
        GL::Vertex3(line[i - 1].x, line[i - 1].y, 0.0f);
        GL::Vertex3(line[i].x, line[i].y, 0.0f);
    }
    GL::End();
    GL::PopMatrix();
}

void ReviewLineRender::ClearLines() {
    CanDraw = false;
    Engine::GL::Clear(true, true, RED);
    AllPointList.clear();
    tempList.clear();
    PointList.clear();
}
