/*
 * Builds a one-triangle mesh from three corner objects and gives its shader the geometry of the
 * edge between the second and third corner. Awake fills in what is unset, the setters move corners
 * or store numbers, and Draw reads the corners afresh and pushes everything out. The mesh takes
 * local positions, while the edge values are computed from world positions.
 */
#include "resources/AttributeShape.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

const Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// The first active descendant with that name, depth-first in sibling order.
Engine::GameObject* FindActiveDescendant(const Engine::Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
        Engine::GameObject* child = t.GetChild(i)->gameObject();
        // An inactive child is skipped together with everything below it.
        if (!child->activeSelf())
            continue;
        if (child->name() == name)
            return child;
        if (Engine::GameObject* deeper = FindActiveDescendant(child->transform(), name))
            return deeper;
    }
    return nullptr;
}

} // namespace

// The mesh is left null for Awake or Draw to create, while the property block's current values are
// carried over into a new object.
AttributeShape::AttributeShape(const AttributeShape& other)
    : Component(other), pt1(other.pt1), pt2(other.pt2), pt3(other.pt3), _mesh(), _filter(other._filter),
      _renderer(other._renderer), _baseColor(other._baseColor), _maskColor(other._maskColor),
      _rimPower(other._rimPower), _ratio(other._ratio), _edgeRimPower(other._edgeRimPower),
      _edgeRatio(other._edgeRatio), _minAlphaMul(other._minAlphaMul), vertexs(other.vertexs), uvs(other.uvs),
      triangle(other.triangle) {
    // A copy draws its own mesh with its own block.
    if (other._props)
        _props = std::make_shared<Engine::MaterialPropertyBlock>(*other._props);
}

// Only the object references go through the clone map; the mesh and property block were already
// separated by the copy constructor.
void AttributeShape::RemapReferences(const Engine::CloneMap& map) {
    pt1 = map.Map(pt1);
    pt2 = map.Map(pt2);
    pt3 = map.Map(pt3);
    _filter = map.Map(_filter);
    _renderer = map.Map(_renderer);
}

// References, mesh and block are filled only when unset, so assigned ones survive. The uvs,
// triangle and both colours are reset regardless, so a colour set before Awake is lost.
void AttributeShape::Awake() {
    if (!_mesh)
        _mesh = std::make_shared<Engine::Mesh>();
    if (!_filter)
        _filter = GetComponent<Engine::MeshFilter>();
    if (!_renderer)
        _renderer = GetComponent<Engine::Renderer>();
    if (!_props)
        _props = std::make_shared<Engine::MaterialPropertyBlock>();
    Engine::Ref<Engine::GameObject>* corners[] = {&pt1, &pt2, &pt3};
    for (int i = 0; i < 3; ++i)
        if (!*corners[i])
            *corners[i] = FindActiveDescendant(transform(), "Pt" + std::to_string(i + 1));
    // A corner that was not found is tolerated here and its vertex keeps its value; Draw and the
    // position setters throw for it.
    for (int i = 0; i < 3; ++i)
        if (Engine::GameObject* c = corners[i]->Get())
            vertexs[static_cast<std::size_t>(i)] = c->transform().localPosition();
    uvs = {};
    triangle = {0, 1, 2};
    _baseColor = White;
    _maskColor = White;
}

// index must be 0 to 2; the message counts from one, so index 0 is reported as Pt1.
Engine::Transform& AttributeShape::Corner(int index) const {
    const Engine::Ref<Engine::GameObject>* corners[] = {&pt1, &pt2, &pt3};
    Engine::GameObject* c = corners[index]->Get();
    if (!c)
        throw std::logic_error("AttributeShape: corner Pt" + std::to_string(index + 1) + " is missing");
    return c->transform();
}

void AttributeShape::SetPt1Pos(float x, float y, float z) {
    Corner(0).SetLocalPosition({x, y, z});
}
void AttributeShape::SetPt2Pos(float x, float y, float z) {
    Corner(1).SetLocalPosition({x, y, z});
}
void AttributeShape::SetPt3Pos(float x, float y, float z) {
    Corner(2).SetLocalPosition({x, y, z});
}

void AttributeShape::SetRimPower(float rim, float edgeRim) {
    _rimPower = rim;
    _edgeRimPower = edgeRim;
}

void AttributeShape::SetRatio(float ratio, float edgeRatio) {
    _ratio = ratio;
    _edgeRatio = edgeRatio;
}

// Turns the edge by a quarter in x-y and picks the direction that points towards p1. For p1 (0, 0,
// 0), p2 (4, -3, 0) and p3 (4, 3, 0), e is (0, 6, 0) and m is (6, 0, 0); the dot product with p2 -
// p1 is 24, so n is flipped to (-6, 0, 0) and scaled to (-1, 0, 0). p2 and p3 must share one z for
// the result to be perpendicular, as e.z is carried over.
Engine::float3 AttributeShape::EdgeNormal(Engine::float3 p1, Engine::float3 p2, Engine::float3 p3) {
    const Engine::float3 e = p3 - p2;
    const Engine::float3 m{e.y, -e.x, e.z};
    const Engine::float3 n = Engine::dot(p2 - p1, m) > 0.0f ? Engine::float3{-e.y, e.x, e.z} : m;
    const float len = Engine::length(n);
    // The threshold keeps a collapsed edge from dividing by zero.
    return len > 0.00001f ? n * (1.0f / len) : Engine::float3{};
}

void AttributeShape::Draw() {
    // The three corners are fetched first, so a missing one throws before the mesh or the block is
    // touched.
    Engine::Transform& c1 = Corner(0);
    Engine::Transform& c2 = Corner(1);
    Engine::Transform& c3 = Corner(2);
    vertexs = {c1.localPosition(), c2.localPosition(), c3.localPosition()};
    // Draw can run on a fresh copy or before Awake, so the mesh and the block are made on demand.
    if (!_mesh)
        _mesh = std::make_shared<Engine::Mesh>();
    if (!_props)
        _props = std::make_shared<Engine::MaterialPropertyBlock>();
    if (Engine::MeshFilter* filter = _filter.Get())
        filter->mesh = _mesh;
    _mesh->SetVertices({vertexs.begin(), vertexs.end()});
    _mesh->SetUVs({uvs.begin(), uvs.end()});
    _mesh->SetTriangles({triangle.begin(), triangle.end()});

    const Engine::float3 p1 = c1.position(), p2 = c2.position(), p3 = c3.position();
    const Engine::float3 e = p3 - p2;
    const Engine::float3 n = EdgeNormal(p1, p2, p3);
    Engine::MaterialPropertyBlock& b = *_props;
    b.SetVector("_EdgePoint", {p2.x, p2.y, p2.z, 1.0f});
    b.SetVector("_OtherEdgePoint", {p3.x, p3.y, p3.z, 1.0f});
    b.SetVector("_EdgeNor", {n.x, n.y, n.z, 1.0f});
    // With the points from EdgeNormal's example this is (-4, 3, 0) · (-1, 0, 0) = 4; a collapsed
    // edge gives 0.
    b.SetFloat("_Len", Engine::dot(p1 - p2, n));
    // Half the edge's length in x-y, 3 in the same example.
    b.SetFloat("_EdgeLen", 0.5f * std::sqrt(e.x * e.x + e.y * e.y));
    b.SetFloat("_RimPower", _rimPower);
    b.SetFloat("_EdgeRimPower", _edgeRimPower);
    b.SetFloat("_Ratio", _ratio);
    b.SetFloat("_EdgeRatio", _edgeRatio);
    b.SetFloat("_MinAlphaMul", _minAlphaMul);
    b.SetColor("_BaseColor", _baseColor);
    b.SetColor("_MaskColor", _maskColor);
    // Handed over last, once the values above are all in the block.
    if (Engine::Renderer* r = _renderer.Get())
        r->SetPropertyBlock(b);
}
