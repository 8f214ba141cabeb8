/*
 * Keeps a list of the living cameras, from which Camera::main picks, and builds primitive objects.
 * Both camera constructors add to the list and the destructor removes, so its raw pointers own
 * nothing and stay valid without further checks.
 */
#include <algorithm>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace Engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
const char* PrimitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Cube:
        return "Cube";
    case PrimitiveType::Quad:
        return "Quad";
    }
    return "Primitive";
}
} // namespace

Camera::Camera() {
    Cameras().push_back(this);
}
// The copy registers itself as well. Members are listed by hand: a new field left out here would
// silently get its default in copies.
Camera::Camera(const Camera& other)
    : Component(other), isMain(other.isMain), fieldOfView(other.fieldOfView), depth(other.depth),
      renderPostProcessing(other.renderPostProcessing), antialiasing(other.antialiasing),
      cameraStack(other.cameraStack), orthographic(other.orthographic), orthographicSize(other.orthographicSize),
      nearClipPlane(other.nearClipPlane), farClipPlane(other.farClipPlane), cullingMask(other.cullingMask),
      useOcclusionCulling(other.useOcclusionCulling), cameraType(other.cameraType), targetTexture(other.targetTexture),
      worldToCamera_(other.worldToCamera_), projection_(other.projection_), worldToCameraSet_(other.worldToCameraSet_),
      projectionSet_(other.projectionSet_) {
    Cameras().push_back(this);
}
Camera::~Camera() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
Camera* Camera::main() {
    // The list is in construction order, so of several matching cameras the one constructed first
    // wins; depth plays no part. The object is checked before the active state is asked for.
    for (Camera* c : Cameras())
        if (c->isMain && c->gameObject() && c->isActiveAndEnabled())
            return c;
    return nullptr;
}

GameObject* CreatePrimitive(PrimitiveType type) {
    GameObject* go = GameObject::Create(PrimitiveName(type));
    go->AddComponent<MeshRenderer>(type);
    return go;
}

} // namespace Engine
