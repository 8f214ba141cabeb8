#pragma once

// A debug overlay of polylines the scripts build point by point (in normalised screen
// coordinates, 0..1), drawn in red after every camera renders while CanDraw is on.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Material.h"
#include "platform/math/Math.h"

namespace Engine {
class Camera;
class ScriptableRenderContext;
} // namespace Engine

class ReviewLineRender : public Engine::Component {
public:
    ReviewLineRender() = default;
    ReviewLineRender(const ReviewLineRender& other)
        : Component(other), CanDraw(other.CanDraw), AllPointList(other.AllPointList), tempList(other.tempList),
          PointList(other.PointList) {}

    // The engine's built-in unlit coloured shader.
    static constexpr const char* LINE_SHADER = "Hidden/Internal-Colored";

    bool CanDraw = false;
    std::vector<std::vector<Engine::float2>> AllPointList;
    std::vector<Engine::float2> tempList;
    std::vector<Engine::float2> PointList;
    std::shared_ptr<Engine::Material> lineMaterial;

    // Adds the point to the polyline being built; isLast finishes it and starts a new one.
    void AddPointList(Engine::float2 v, bool isLast);
    // Draws PointList now.
    void DrawLine();
    // Stops drawing, clears the current target (red) and its depth, forgets every point.
    void ClearLines();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCameraRendered(Engine::ScriptableRenderContext& context, Engine::Camera* camera);
    void CreateLineMaterial();
    void Draw(const std::vector<Engine::float2>& line);

    Engine::Event<Engine::ScriptableRenderContext&, Engine::Camera*>::Token token_ = 0;
};
