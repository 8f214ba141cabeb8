#pragma once

// A soft-edged triangle drawn with a special material (an attribute chart): three
// corner objects, a mesh over them, and the edge values its shader reads, set on the
// renderer's property block by Draw. Setters change nothing on screen until Draw.

#include <array>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/MaterialPropertyBlock.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"
#include "platform/math/Math.h"

class AttributeShape : public Engine::Component {
public:
    AttributeShape() = default;
    AttributeShape(const AttributeShape& other);

    // Corner objects; unset ones are found at creation among the active descendants
    // named "Pt1", "Pt2", "Pt3".
    Engine::Ref<Engine::GameObject> pt1, pt2, pt3;
    std::shared_ptr<Engine::MaterialPropertyBlock> _props;
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::Ref<Engine::MeshFilter> _filter;
    Engine::Ref<Engine::Renderer> _renderer;
    Engine::Color _baseColor, _maskColor;
    float _rimPower = 0.0f, _ratio = 0.0f, _edgeRimPower = 0.0f, _edgeRatio = 0.0f, _minAlphaMul = 0.0f;
    std::array<Engine::float3, 3> vertexs{};
    std::array<Engine::float2, 3> uvs{};
    std::array<int, 3> triangle{0, 1, 2};

    // Corner local positions. A corner that is missing is a std::logic_error.
    void SetPt1Pos(float x, float y, float z);
    void SetPt2Pos(float x, float y, float z);
    void SetPt3Pos(float x, float y, float z);
    void SetBaseColor(Engine::Color color) { _baseColor = color; }
    void SetMaskColor(Engine::Color color) { _maskColor = color; }
    void SetRimPower(float rim, float edgeRim);
    void SetRatio(float ratio, float edgeRatio);
    void SetMinAlphaMul(float m) { _minAlphaMul = m; }
    // Rebuilds the mesh from the corners and sets the edge values (std::logic_error
    // when a corner is missing).
    void Draw();

    // The unit normal of the triangle's P2–P3 edge in the x-y plane, on P1's side (so
    // "_Len", (P1 − P2)·n, is P1's distance from the edge); (0, 0, 0) when the edge is too
    // short to have one.
    static Engine::float3 EdgeNormal(Engine::float3 p1, Engine::float3 p2, Engine::float3 p3);

protected:
    void Awake() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Transform& Corner(int index) const;
};
